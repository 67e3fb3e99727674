#pragma once

#include "engine/net/Downloader.h"

#include <array>
#include <vector>

namespace engine {
class Sprite;
}

namespace fair {

/// The client of the server that promotes our other apps. It fetches the list of promotion units, and the pictures of
/// the units that a display shows (the side panel's four icons, and the exit pictures of both languages) into the
/// writable folder, where they stay between runs; a unit of another name is reported and opened, but its picture is
/// never fetched. Of the exit pictures, only that of the language in use is decoded and kept in memory; the other
/// waits in its file for the language to change. Main thread only; the pictures are judged on a worker of its own.
class TolmiCrossAds {
public:
    TolmiCrossAds() = delete;

    /// One promotion unit of the list.
    struct AdsStruct {
        int id_unit = 0;
        std::string name_unit;
        std::string url_image;
    };

    /// Starts the client and returns at once. A list that fails to arrive is asked for again every 25 s.
    static void initWithPackageName(const std::string& packageName);
    /// For the end of the application: stops the retry timer, abandons the downloads and forgets the list.
    static void end();

    // For the displays. A unit is known by its name.

    /// Whether the unit's picture is there, was judged fit for its displays, from this run or an earlier one, and is
    /// ready to draw. The exit picture of the other language is made ready on the worker once the language changes,
    /// which this and `getSprite` notice.
    static bool isLoaded(const std::string& name);
    /// Whether the unit's picture is there and was judged fit for its displays, ready to draw or not.
    static bool isKept(const std::string& name);
    /// The picture as it was last judged; an empty sprite when there is none. Each call counts as an impression.
    static engine::Sprite* getSprite(const std::string& name);
    /// Opens the unit's click address outside the app.
    static void open(const std::string& name);
    static void registerImpression(const std::string& name);
    /// The id of the last unit of that name, or 0.
    static int getAdIdByName(const std::string& name);

    // Fetching.

    static void downloadAds();
    /// Downloads the list again if its last download failed.
    static void retryDownload();
    /// Does nothing for a unit that no display shows, or an address that is not http or https. The picture is judged
    /// away from the frames, and stored only when its displays can show it.
    static void downloadImage(const std::string& name, const std::string& url);
    /// Judges the pictures that earlier runs stored the same way, and deletes those that are refused, larger than a
    /// download may be, or of units that the list does not name (before it has come: that the displays do not show).
    static void judgeStoredPictures();
    /// Appends the units of `_jsonData` to `adsVector`, starts the downloads of the pictures that the displays show
    /// (of a name listed more than once, the last unit's) and deletes the pictures of units that it does not name.
    static void parseAds();
    /// The first free slot; when all are busy 0, whose download then gives way.
    static int getIdleDownloader();
    /// Has `function` called on the main thread at once and after every period, until `end`.
    static void downloadFailScheduler(std::function<void()> function, unsigned milliseconds);

    static constexpr int slotCount = 25;

    static inline std::string _packageName;
    static inline std::string _platform;
    static inline std::string _requestURL;
    static inline std::string _jsonData;
    static inline std::vector<AdsStruct> adsVector;
    static inline std::array<std::unique_ptr<engine::Downloader>, slotCount> _downloader;
    static inline std::array<bool, slotCount> _isDownloading{};
    static inline bool _isFailedDownload = false;
};

} // namespace fair
