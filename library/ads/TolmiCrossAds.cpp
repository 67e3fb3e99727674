#include "library/ads/TolmiCrossAds.h"

#include "Settings.h"
#include "engine/base/StoppableThread.h"
#include "engine/base/Worker.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/render/Decoder.h"
#include "engine/render/Texture.h"
#include "library/Engine.h"
#include "library/ads/Promotion.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <filesystem>
#include <list>
#include <map>

namespace fair {
namespace {

constexpr unsigned retryMilliseconds = 25'000;
constexpr std::size_t maxListBytes = 256 << 10;
constexpr std::size_t maxPictureBytes = 4 << 20;

std::string listPath()
{
    return writableFolder() + "internal/TLMAds.json";
}

// The picture of a unit NAME is kept as "unit_NAME_ads.png".
constexpr std::string_view pictureHead = "unit_";
constexpr std::string_view pictureTail = "_ads.png";

std::string picturePath(const std::string& name)
{
    return writableFolder() + "internal/" + std::string(pictureHead) + name + std::string(pictureTail);
}

/// Where a view or a click of the unit is reported.
std::string unitAddress(const char* event, const std::string& name)
{
    return format("%s/cross/v2/ads_%s/%d/%s/android", settings::promotionServer, event,
                  TolmiCrossAds::getAdIdByName(name), TolmiCrossAds::_packageName.c_str());
}

/// A picture that was judged fit for its displays, kept at no more pixels than they need.
struct JudgedPicture {
    Image image;
    /// As the picture came, in pixels.
    Size size;
};

/// The pictures that were judged fit, by unit. Each is decoded once, and its texture serves every sprite of it.
struct KeptPicture {
    std::shared_ptr<const Texture> texture;
    Size size;
};
std::map<std::string, KeptPicture, std::less<>> keptPictures;

/// Judges the pictures, away from the frames. Made on first use and ended with the client.
std::unique_ptr<Worker> judge;
/// Lets the verdicts that arrive after `end` go unheard.
std::shared_ptr<int> listening;

Worker& judgingWorker()
{
    if (!judge) {
        judge = std::make_unique<Worker>("promotion pictures");
        listening = std::make_shared<int>();
    }
    return *judge;
}

/// What the displays of a unit are given, read on the main thread for the worker.
struct Room {
    Size largest;
    Size needed;
};

Room roomFor(const std::string& name)
{
    return {promotion::largestPicture(name), promotion::neededPixels(name)};
}

/// A picture from outside, decoded by the reader that measures it, or an empty image when it is refused: damaged, cut
/// short, or larger than the unit's displays are given. Safe on any thread.
JudgedPicture judgePicture(std::string_view bytes, const Room& room)
{
    std::optional<ForeignPicture> picture = judgeForeign(bytes, {.largest = room.largest}, room.needed);
    if (!picture)
        return {};
    return {std::move(picture->image), picture->size};
}

void keepPicture(const std::string& name, JudgedPicture picture)
{
    const Size size = picture.size;
    keptPictures.insert_or_assign(name,
                                  KeptPicture{Texture::fromImage(picturePath(name), std::move(picture.image)), size});
}

void download(const std::string& url, const std::string& path, std::size_t maxBytes, Downloader::Handler onDone,
              Downloader::Check accept = {})
{
    const int slot = TolmiCrossAds::getIdleDownloader();
    auto done = [slot, onDone](bool stored) {
        TolmiCrossAds::_isDownloading[slot] = false;
        onDone(stored);
    };
    TolmiCrossAds::_downloader[slot] =
        accept ? std::make_unique<Downloader>(url, path, maxBytes, std::move(done), judgingWorker(), std::move(accept))
               : std::make_unique<Downloader>(url, path, maxBytes, std::move(done));
    TolmiCrossAds::_isDownloading[slot] = true;
}

const rapidjson::Value* member(const rapidjson::Value& object, const char* name)
{
    if (!object.IsObject())
        return nullptr;
    const auto found = object.FindMember(name);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

std::string textMember(const rapidjson::Value& object, const char* name)
{
    const rapidjson::Value* value = member(object, name);
    return value && value->IsString() ? value->GetString() : "";
}

TolmiCrossAds::AdsStruct readUnit(const rapidjson::Value& element)
{
    const rapidjson::Value* id = member(element, "id_unit");
    return {id && id->IsInt() ? id->GetInt() : 0, textMember(element, "name_unit"), textMember(element, "url_image")};
}

/// Made on first use, so that at exit the threads are stopped and joined while the director's queue still exists.
std::list<StoppableThread>& timers()
{
    static std::list<StoppableThread> threads;
    return threads;
}

void runTimer(const StopFlag& stop, const std::function<void()>& function, std::chrono::milliseconds period)
{
    while (!stop.requested()) {
        director().post(function);
        stop.sleepFor(period);
    }
}

} // namespace

void TolmiCrossAds::initWithPackageName(const std::string& packageName)
{
    end();
    _packageName = packageName;
    _platform = "android";
    _requestURL =
        format("%s/cross/v2/ads_request/%s/%s", settings::promotionServer, _packageName.c_str(), _platform.c_str());
    downloadFailScheduler(retryDownload, retryMilliseconds);
    judgeStoredPictures();
    downloadAds();
}

void TolmiCrossAds::end()
{
    timers().clear();
    _downloader = {};
    // After the downloaders, which hand their answers to it.
    judge.reset();
    listening.reset();
    keptPictures.clear();
    _isDownloading = {};
    _isFailedDownload = false;
    _jsonData.clear();
    adsVector.clear();
}

bool TolmiCrossAds::isLoaded(const std::string& name)
{
    std::error_code absent;
    return keptPictures.contains(name) && std::filesystem::file_size(picturePath(name), absent) > 0 && !absent;
}

Sprite* TolmiCrossAds::getSprite(const std::string& name)
{
    Picture picture;
    if (isLoaded(name)) {
        // At the size it came in, however few pixels were kept of it.
        const auto& [texture, pixels] = keptPictures.find(name)->second;
        const Size size = pixels * (1 / director().view().contentScale());
        picture = {texture->name(), texture, {{}, texture->size()}, size, {{}, size}};
    }
    registerImpression(name);
    return make<Sprite>(std::move(picture));
}

void TolmiCrossAds::open(const std::string& name)
{
    openLink(unitAddress("click", name));
}

void TolmiCrossAds::registerImpression(const std::string& name)
{
    HttpRequest::send(unitAddress("view", name));
}

int TolmiCrossAds::getAdIdByName(const std::string& name)
{
    const auto last = std::ranges::find(adsVector.rbegin(), adsVector.rend(), name, &AdsStruct::name_unit);
    return last == adsVector.rend() ? 0 : last->id_unit;
}

void TolmiCrossAds::downloadAds()
{
    download(_requestURL, listPath(), maxListBytes, [](bool stored) {
        if (!stored) {
            _isFailedDownload = true;
            return;
        }
        _jsonData = readFile(listPath()).value_or("");
        parseAds();
    });
}

void TolmiCrossAds::retryDownload()
{
    if (std::exchange(_isFailedDownload, false))
        downloadAds();
}

void TolmiCrossAds::downloadImage(const std::string& name, const std::string& url)
{
    if (name.find_first_of("/\\") != std::string::npos || !isWebAddress(url))
        return;
    // The worker leaves the picture here; the main thread reads it only once the verdict has come.
    auto judged = std::make_shared<JudgedPicture>();
    download(
        url, picturePath(name), maxPictureBytes,
        [name, judged](bool stored) {
            if (stored)
                keepPicture(name, std::move(*judged));
        },
        [judged, room = roomFor(name)](std::string_view bytes) {
            *judged = judgePicture(bytes, room);
            return !judged->image.isEmpty();
        });
}

void TolmiCrossAds::judgeStoredPictures()
{
    std::error_code unreadable;
    for (const auto& entry : std::filesystem::directory_iterator(writableFolder() + "internal", unreadable)) {
        const std::string file = entry.path().filename();
        if (!file.starts_with(pictureHead) || !file.ends_with(pictureTail) ||
            file.size() < pictureHead.size() + pictureTail.size())
            continue;
        const std::string name = file.substr(pictureHead.size(), file.size() - pictureHead.size() - pictureTail.size());
        const std::string path = picturePath(name);
        Worker& worker = judgingWorker();
        runThen<JudgedPicture>(
            worker, listening, [path, room = roomFor(name)] { return judgePicture(readFile(path).value_or(""), room); },
            [name, path](std::optional<JudgedPicture> picture) {
                // The worker judges in order, so no download of this run can have stored a newer picture yet.
                if (!picture || picture->image.isEmpty())
                    removeFile(path);
                else
                    keepPicture(name, std::move(*picture));
            });
    }
}

void TolmiCrossAds::parseAds()
{
    // Iteratively, or a deeply nested list would overflow the stack.
    rapidjson::Document list;
    list.Parse<rapidjson::kParseIterativeFlag>(_jsonData.c_str());
    const rapidjson::Value* ads = list.HasParseError() ? nullptr : member(list, "ads");
    if (!ads || !ads->IsArray())
        return;
    for (const rapidjson::Value& element : ads->GetArray()) {
        const AdsStruct& unit = adsVector.emplace_back(readUnit(element));
        downloadImage(unit.name_unit, unit.url_image);
    }
}

int TolmiCrossAds::getIdleDownloader()
{
    const auto idle = std::ranges::find(_isDownloading, false);
    return idle == _isDownloading.end() ? 0 : static_cast<int>(idle - _isDownloading.begin());
}

void TolmiCrossAds::downloadFailScheduler(std::function<void()> function, unsigned milliseconds)
{
    timers().emplace_back(runTimer, std::move(function), std::chrono::milliseconds(milliseconds));
}

} // namespace fair
