#pragma once

#include "scenes/frontend/WebFrame.h"

namespace fair {

/// Our store's web page for this app. Links within our domain load inside it; all others open outside the app.
class SceneTokoTolmi : public Layer {
public:
    static Scene* scene();
    SceneTokoTolmi();

    /// The back key goes back through the pages, and closes the first.
    void keyPressed(Key key) override;

private:
    friend WebFrame;

    virtual void buttonCloseCallback(Node*);
    virtual void buttonRefreshCallback(Node*);
    bool onWebViewShouldStartLoading(WebView*, const std::string& address);
    void onWebViewDidFinishLoading(WebView*, const std::string&);
    void onWebViewDidFailLoading(WebView*, const std::string&) { frame.showFailure(); }
    /// Turns the loader on by one dot.
    void loader();
    void finish();

    WebFrame frame;
    bool firstLoad = true;
};

} // namespace fair
