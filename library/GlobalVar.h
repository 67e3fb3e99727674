#pragma once

#include "library/Engine.h"

#include <span>
#include <string>

namespace fair {

/// The language and the screen's geometry, small helpers for building screens, and the game's questions to the
/// device. Main thread only.
class GlobalVar {
public:
    GlobalVar() = delete;

    enum Language { Indonesian = 0, English = 1 };

    /// The stored language as last read or set.
    static inline int language = Indonesian;
    /// The visible size in design units; set at launch.
    static inline Vec2 winSize;
    /// Where the centred 1024 x 768 layout area lies in the visible area; set at launch.
    static inline Vec2 relativeSize;

    /// Reads the stored language, and refreshes `language`.
    static int getLanguage();
    static void setLanguage(int language);

    // Labels

    /// Pads with zeros to 1 to 4 digits. Any other number of digits leaves the label as it is.
    static void setLabelWithValue(Label* label, int value, int digits = 1);
    /// Minutes and seconds: "01:05".
    static void setLabelTimer(Label* label, int seconds);

    // Nodes

    /// Moves the anchor and leaves the (unturned) node where it is drawn.
    static void setAnchor(Node* node, Vec2 anchor);
    /// With `fromCentre` the child's position counts from the parent's centre. Without, it is in the same space as
    /// the parent's, and the child keeps its place on screen.
    static void addChildFromParent(Node* child, Node* parent, bool fromCentre);
    /// From the parent's centre, at that z.
    static void addChildFromParent(Node* child, Node* parent, int z);
    /// From the parent's centre, moved by (dx, dy).
    static void addChildFromParent(Node* child, Node* parent, float dx, float dy);

    /// Puts one node on each of the button's three pictures: at the centre moved by (dx, dy), or with `keepPlace`
    /// where it stood beside the button.
    static void addChildNodeToButton(Node* normal, Node* pressed, Node* disabled, Button* button, bool keepPlace,
                                     float dx = 0, float dy = 0);
    /// The same with a node and two copies of it.
    static void addChildNodeToButton(Label* label, Button* button, bool keepPlace, float dx = 0, float dy = 0);
    static void addChildNodeToButton(Sprite* sprite, Button* button, bool keepPlace, float dx = 0, float dy = 0);

    /// The bounding box, resized from its lower-left corner.
    static Rect cloneBoundingBoxWithScale(const Node* node, float scale);
    static Rect cloneBoundingBoxWithScale(const Node* node, float scaleX, float scaleY, float dx, float dy);

    /// Stops the actions and updates of the layer and of its direct children.
    static void layerCleanup(Node* layer);

    // Chance

    /// Draws from the C library's generator, not from the engine's.
    static void shuffle(int* values, unsigned count);
    static void shuffle(std::span<int> values) { shuffle(values.data(), static_cast<unsigned>(values.size())); }
    /// From `min` to `max`, both included.
    static int getRandom(int min, int max);
    /// One letter; 0 is "A" and 25 is "Z".
    static std::string getRandomHuruf(int min, int max);

    // Requests to the device

    /// Silences the game and ends the director.
    static void jniExitApp();
    /// Opens the address outside the app.
    static void jniShowUrl(const std::string& address);
    static void jniShowInstagram();
    static void jniShowTwitter();
    static void jniShowGooglePlus();
    static void jniShowFB();
    static void jniShowMail();
    static void jniShowRate();
    static void jniShowMore();
    static void jniOpenOtherApps(const std::string& package);
    /// Hands over the file of that name in the writable folder.
    static void jniCopyScreenshot(const std::string& name);
    static void jniDisplayToast(const std::string& message, int duration);
    static void jniShowLoadingDialog(const std::string& title, const std::string& message);
    static void jniHideLoadingDialog();

    // Questions to the device

    static bool jniIsTablet();
    static bool jniIsAppInstalled(const std::string& package);
    static bool jniHasInternet();
    /// 1 on a low-capability device.
    static int jniGetDeviceCapabilityCode();
    static int jniGetSDKVersionInt();
    static int jniGetAndroidSDKVersion();
    static std::string jniGetUUID();
    static std::string jniGetCountry();
    static std::string jniGetStringFromURL(const std::string& address);
    /// Always empty.
    static std::string jniGetName();
    static std::string jniGetPackageName();
    static std::string jniGetVersion();
};

} // namespace fair
