#pragma once

#include "engine/web/WebView.h"
#include "library/Engine.h"

namespace fair {

/// What the two web pages look like: a header between a close and a reload button, and under it the page or, until
/// that has arrived, a loader.
struct WebFrame {
    /// The loader turns in jerks, from one of its dots to the next.
    static constexpr float loaderTick = 0.075f;
    static constexpr float loaderTurn = 30;

    /// Builds the nodes on `screen`, and binds the web view to its three `onWebView...` functions.
    template <class Screen>
    void build(Screen& screen, const std::string& header, Callback onClose, Callback onReload)
    {
        addNodes(screen, header, std::move(onClose), std::move(onReload));
        webView->onShouldStartLoading = std::bind_front(&Screen::onWebViewShouldStartLoading, &screen);
        webView->onDidFinishLoading = std::bind_front(&Screen::onWebViewDidFinishLoading, &screen);
        webView->onDidFailLoading = std::bind_front(&Screen::onWebViewDidFailLoading, &screen);
    }

    void showLoader();
    void showPage();
    /// The loader turns on behind a message box.
    void showFailure();
    /// Takes the page and the buttons out of use. False when that has been done already.
    bool shut();

    Menu* buttonMenu = nullptr;
    Button* closeButton = nullptr;
    Sprite* loader = nullptr;
    Ref<WebView> webView;

private:
    void addNodes(Layer& screen, const std::string& header, Callback onClose, Callback onReload);
};

} // namespace fair
