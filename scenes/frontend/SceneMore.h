#pragma once

#include "scenes/frontend/WebFrame.h"

namespace fair {

/// The web page that lists our other apps. Every link on it opens outside the app.
class SceneMore : public Layer {
public:
    static Scene* scene();
    SceneMore();

    void keyPressed(Key key) override;

private:
    friend WebFrame;

    bool onWebViewShouldStartLoading(WebView*, const std::string& address);
    void onWebViewDidFinishLoading(WebView*, const std::string&);
    void onWebViewDidFailLoading(WebView*, const std::string&) { frame.showFailure(); }
    void buttonCloseCb(Node*);
    void buttonReloadCb(Node*);
    void finish();

    WebFrame frame;
    std::string pageAddress;
    /// While the page is shown, whatever starts loading is a tapped link.
    bool loaded = false;
};

} // namespace fair
