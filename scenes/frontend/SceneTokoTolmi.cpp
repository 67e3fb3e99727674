/*
 * Shows a web page for this app's package in a WebFrame and lets the user browse within one
 * domain. Each load that is about to start is either let through behind the loader or refused and
 * passed to jniShowUrl. Both buttons first pass frame.shut(), so whichever comes first wins;
 * closing leads to the menu, refreshing to a new copy of the scene.
 */
#include "scenes/frontend/SceneTokoTolmi.h"

#include "Settings.h"
#include "engine/web/Address.h"
#include "library/GlobalVar.h"
#include "scenes/common/Convention.h"

#include <cmath>

namespace fair {

Scene* SceneTokoTolmi::scene()
{
    return Convention::sceneOf(make<SceneTokoTolmi>(), noTag);
}

SceneTokoTolmi::SceneTokoTolmi()
{
    Convention::announce("SceneTokoTolmi", Banner::Hidden);
    const char* language = GlobalVar::language == GlobalVar::English ? "EN" : "ID";
    frame.build(*this, format("internal/TolmiStore/%s_HeaderStore.png", language),
                std::bind_front(&SceneTokoTolmi::buttonCloseCallback, this),
                std::bind_front(&SceneTokoTolmi::buttonRefreshCallback, this));
    frame.loader->setColour({128, 128, 128});
    every(WebFrame::loaderTick, [this] { loader(); });
    frame.webView->load(format("%s/%s/android", settings::storeServer, GlobalVar::jniGetPackageName().c_str()));
}

void SceneTokoTolmi::loader()
{
    // Wrapped so that the angle stays below a full turn: 330 + 30 becomes 0.
    frame.loader->setRotation(std::fmod(frame.loader->rotation() + WebFrame::loaderTurn, 360.f));
}

bool SceneTokoTolmi::onWebViewShouldStartLoading(WebView*, const std::string& address)
{
    const bool ours = isWithinDomain(address, settings::makerDomain);
    if (ours)
        frame.showLoader();
    else
        GlobalVar::jniShowUrl(address);
    // False keeps the web view on its current page while the address opens elsewhere.
    return ours;
}

void SceneTokoTolmi::onWebViewDidFinishLoading(WebView*, const std::string&)
{
    firstLoad = false;
    frame.showPage();
}

void SceneTokoTolmi::keyPressed(Key key)
{
    // A disabled menu means that shut() has already taken the web view off the screen.
    if (key != Key::Back || !frame.buttonMenu->isEnabled())
        return;
    // Until a first page has finished there is nothing to go back to, so the key closes the scene.
    if (!firstLoad && frame.webView->canGoBack())
        frame.webView->goBack();
    else
        buttonCloseCallback(frame.closeButton);
}

void SceneTokoTolmi::buttonRefreshCallback(Node*)
{
    if (frame.shut())
        director().replaceScene(scene());
}

void SceneTokoTolmi::buttonCloseCallback(Node*)
{
    if (frame.shut())
        finish();
}

void SceneTokoTolmi::finish()
{
    director().replaceScene(routes::menu(), Transition::fade());
}

} // namespace fair
