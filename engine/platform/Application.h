#pragma once

#include <functional>
#include <string>

struct JNIEnv_;

/// The game defines it and creates its `Application` there. The load hook calls it, or else the host, with null.
extern "C" void nativeEntry(JNIEnv_* environment);

namespace engine {

/// The bits that the drawing surface needs for each pixel.
struct SurfaceAttributes {
    int red, green, blue, alpha, depth, stencil;
};

/// The game as the host sees it.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The one made last; null before the native entry has run.
    static Application* current();

    /// Asked before the surface is created.
    virtual SurfaceAttributes surfaceAttributes() const = 0;
    /// The folders, the store and the screen's size are set. False when the game cannot run.
    virtual bool launch() = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    /// The last step has run: whatever works in the background has to stop.
    virtual void shutDown() = 0;
};

/// What only the host can do. Where it leaves a function empty, the request is logged.
struct Desktop {
    std::function<bool(const std::string& url)> openLink{};
    std::function<void(const std::string& title, const std::string& text)> showMessage{};
};

Desktop& desktop();

/// The content of the package's "version" file.
std::string applicationVersion();

/// Opens an http, https or mailto address outside the app; anything else is refused.
bool openLink(const std::string& url);

/// Returns when the player has closed the box.
void showMessageBox(const std::string& title, const std::string& text);

} // namespace engine
