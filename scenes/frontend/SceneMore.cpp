/*
 * Shows a web page inside a WebFrame, with its header picture and address picked by language. The
 * `loaded` flag tells the page's own loading from a tapped link: a finished load sets it, and the
 * next load to start is then passed to jniShowUrl while a fresh scene replaces this one. Closing
 * goes through the frame's one-time shut() and ends at the menu.
 */
#include "scenes/frontend/SceneMore.h"

#include "Settings.h"
#include "library/GlobalVar.h"
#include "library/TolmiAudio.h"
#include "scenes/common/Convention.h"

namespace fair {

Scene* SceneMore::scene()
{
    return Convention::sceneOf(make<SceneMore>(), noTag);
}

SceneMore::SceneMore()
{
    Convention::announce("SceneMore", Banner::Hidden);
    const bool english = GlobalVar::language == GlobalVar::English;
    frame.build(*this, english ? "internal/MoreApps/EN_HeaderMore.png" : "internal/MoreApps/ID_HeaderMore.png",
                std::bind_front(&SceneMore::buttonCloseCb, this), std::bind_front(&SceneMore::buttonReloadCb, this));
    frame.loader->setColour({255, 102, 0});
    frame.loader->setScale(0.75f);
    frame.loader->run(forever(delay(WebFrame::loaderTick), rotateBy(0, WebFrame::loaderTurn)));

    pageAddress = format("%s/brand/vodurudidozivavi?lang=%s", settings::appsServer, english ? "en" : "id");
    // Comes after build(), which binds the web view's callbacks that this load reports to.
    frame.webView->load(pageAddress);
}

bool SceneMore::onWebViewShouldStartLoading(WebView*, const std::string& address)
{
    if (std::exchange(loaded, false)) {
        GlobalVar::jniShowUrl(address);
        director().replaceScene(scene());
    } else {
        frame.showLoader();
    }
    return true;
}

void SceneMore::onWebViewDidFinishLoading(WebView*, const std::string&)
{
    frame.showPage();
    loaded = true;
}

void SceneMore::keyPressed(Key key)
{
    if (key == Key::Back)
        buttonCloseCb(frame.closeButton);
}

void SceneMore::buttonReloadCb(Node*)
{
    // Cleared before the load, or the reload itself would be taken for a tapped link.
    loaded = false;
    playEffect("sfx/touch");
    frame.webView->load(pageAddress);
}

void SceneMore::buttonCloseCb(Node*)
{
    if (frame.shut())
        finish();
}

void SceneMore::finish()
{
    director().replaceScene(routes::menu(), Transition::fade());
}

} // namespace fair
