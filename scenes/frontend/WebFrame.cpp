/*
 * Builds and switches the nodes that the web screens share. Page and loader take turns:
 * showLoader() and showPage() each hide one and show the other, and the page starts hidden. The
 * screen's callbacks drive these switches, and shut() ends them when the screen is about to be
 * left.
 */
#include "scenes/frontend/WebFrame.h"

#include "engine/platform/Application.h"
#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"

namespace fair {

void WebFrame::addNodes(Layer& screen, const std::string& header, Callback onClose, Callback onReload)
{
    screen.add(make<ColourLayer>(colours::white));
    screen.add(TolmiRes::createSprite(header, true), {.at = inLayout(512, 698), .z = 4});
    loader = screen.add(TolmiRes::createSprite("internal/Loader.png", true), {.at = inLayout(512, 324), .z = 10});

    // The page is as wide as the window and stands on its lower edge, 643 high, which leaves the
    // strip above it for the header and the buttons.
    const Size page{GlobalVar::winSize.x, 643};
    webView = screen.add(make<WebView>(page, TolmiRes::getResourcesPath() + "fonts/Tulisora.ttf"),
                         {.at = page.centre(), .visible = false});
    webView->setScalesPageToFit(true);

    buttonMenu = screen.add(make<Menu>(), 5);
    const auto addButton = [this](const char* picture, Callback callback, float x) {
        Button* button = TolmiRes::createButton(picture, std::move(callback), TolmiRes::Centre, true);
        button->run(forever(scaleTo(1, 1), scaleTo(1, 0.8f)));
        return buttonMenu->add(button, {.at = Vec2{x, 726}});
    };
    // Kept because the back key passes it as the sender; the reload button isn't needed again.
    closeButton = addButton("internal/ButtonClose.png", std::move(onClose), 44);
    addButton("internal/ButtonReload.png", std::move(onReload), page.width - 44);
}

void WebFrame::showLoader()
{
    webView->setVisible(false);
    loader->setVisible(true);
}

void WebFrame::showPage()
{
    loader->setVisible(false);
    webView->setVisible(true);
}

void WebFrame::showFailure()
{
    showLoader();
    // The box holds the picture still, and a load can fail while the page is still fading in.
    loader->run(sequence(delay(0.3f), call([] {
                             showMessageBox("Connection Failed",
                                            "Could not connect to server.\nCheck your internet connection");
                         })));
}

bool WebFrame::shut()
{
    // The menu's enabled state doubles as the mark that leaving has begun. A second tap or back
    // key gets false, and the caller then starts no second scene change.
    if (!buttonMenu->isEnabled())
        return false;
    buttonMenu->setEnabled(false);
    playEffect("sfx/touch");
    webView->removeFromParent();
    return true;
}

} // namespace fair
