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
#include <deque>
#include <list>
#include <map>
#include <set>
#include <variant>

namespace fair {
namespace {

constexpr unsigned retryMilliseconds = 25'000;
constexpr std::size_t maxListBytes = 256 << 10;
constexpr std::size_t maxPictureBytes = 4 << 20;
/// What the pictures' bodies come to together, on their way or waiting to be judged: two as large as a download may be.
constexpr std::size_t maxPicturesBytes = 2 * maxPictureBytes;

constexpr std::string_view listFile = "TLMAds.json";

// The picture of a unit NAME is kept as "unit_NAME_ads.png".
constexpr std::string_view pictureHead = "unit_";
constexpr std::string_view pictureTail = "_ads.png";

std::string pictureFile(const std::string& name)
{
    return std::string(pictureHead) + name + std::string(pictureTail);
}

/// What the picture's texture is known by.
std::string picturePath(const std::string& name)
{
    return writableFolder() + "internal/" + pictureFile(name);
}

/// The folder that the list and the pictures are stored in, opened once and shared with the worker's jobs, which may
/// outlive the client. Made on first use and let go with the client.
std::shared_ptr<const Folder> storage;

const std::shared_ptr<const Folder>& storedFolder()
{
    if (!storage) {
        const Folder game(writableFolder());
        Folder folder = game.inner("internal");
        // Anything but a folder at its name, a link above all, may lead out of the game's folder: the pictures are
        // then stored afresh in a folder of the game's that nothing else uses, and whatever stands at that name goes.
        if (!folder.isOpen())
            folder = game.inner("promotion", Folder::Replace);
        storage = std::make_shared<const Folder>(std::move(folder));
    }
    return storage;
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

/// The pictures that were judged fit and stored, by unit. Each is decoded once, and its texture serves every sprite of
/// it; the exit picture of the other language has none, and is made again if the language changes.
struct KeptPicture {
    std::shared_ptr<const Texture> texture;
    Size size;
};
std::map<std::string, KeptPicture, std::less<>> keptPictures;
/// The units whose textures are being made on the worker.
std::set<std::string, std::less<>> making;
/// The exit unit of the language that the textures were last made for.
std::string followedExit;
/// Whether this run's list has come; until then the units that the displays show count as named.
bool listArrived = false;

/// What the pictures' downloads share. A picture that finds no room is asked for again once no other is on its way,
/// one at a time, when all of it is free.
SharedBytes picturesRoom;
struct Waiting {
    std::string name;
    std::string url;
};
std::deque<Waiting> waitingForRoom;
int picturesUnderWay = 0;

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

/// Has the picture judged on the worker, and `then` told on the main thread, unless the client has ended by then.
void judgeThen(std::function<JudgedPicture()> job, std::function<void(std::optional<JudgedPicture>)> then)
{
    Worker& worker = judgingWorker();
    runThen<JudgedPicture>(worker, listening, std::move(job), std::move(then));
}

/// What the displays of a unit are given, read on the main thread for the worker.
struct Room {
    Size largest;
    Size needed;
    /// Of an exit picture, or of an icon.
    std::variant<promotion::ExitDisplays, promotion::IconDisplays> displays;
};

Room roomFor(const std::string& name)
{
    using Displays = decltype(Room::displays);
    return {promotion::largestPicture(name), promotion::neededPixels(name),
            promotion::isExitUnit(name) ? Displays(promotion::exitDisplays()) : Displays(promotion::iconDisplays())};
}

/// A picture from outside, decoded by the reader that measures it, or an empty image when it is refused: damaged, cut
/// short, larger than the unit's displays are given, or of a shape that they would show as nothing. Safe on any
/// thread.
JudgedPicture judgePicture(std::string_view bytes, const Room& room)
{
    std::optional<ForeignPicture> picture = judgeForeign(bytes, {.largest = room.largest}, room.needed);
    if (!picture || !std::visit([&](const auto& displays) { return promotion::showsWhole(picture->size, displays); },
                                room.displays))
        return {};
    return {std::move(picture->image), picture->size};
}

/// Whether a kept picture of the unit is a texture now: all are but the exit picture of the other language.
bool isDrawnNow(std::string_view name)
{
    return !promotion::isExitUnit(name) || name == promotion::exitUnit();
}

/// The pixels go to GL once they are first drawn, and are let go here.
std::shared_ptr<const Texture> textureOf(const std::string& name, JudgedPicture& picture)
{
    return Texture::fromImageOnce(picturePath(name), std::move(picture.image));
}

void keepPicture(const std::string& name, JudgedPicture picture)
{
    keptPictures.insert_or_assign(name,
                                  KeptPicture{isDrawnNow(name) ? textureOf(name, picture) : nullptr, picture.size});
}

/// A stored picture, read no further than a download may go. One past that, or that is no plain file of its own (a
/// link is not followed, nor a hard link read), is deleted unread.
std::string readStored(const Folder& folder, const std::string& file)
{
    PlainFile stored = folder.read(file, maxPictureBytes);
    if (stored.outcome == PlainFile::Refused)
        folder.remove(file);
    return std::move(stored.bytes);
}

/// Judges a stored picture on the worker, and deletes it there when it is refused, so that it cannot take a newer
/// download with it.
JudgedPicture judgeStored(const Folder& folder, const std::string& file, const Room& room)
{
    JudgedPicture picture = judgePicture(readStored(folder, file), room);
    if (picture.image.isEmpty())
        folder.remove(file);
    return picture;
}

/// Removes the file on the worker, behind any store of a download that waits there.
void removeStored(const std::string& file)
{
    judgingWorker().post([folder = storedFolder(), file] { folder->remove(file); });
}

void deleteStored(const std::string& name)
{
    keptPictures.erase(name);
    removeStored(pictureFile(name));
}

/// Whether a picture of the unit is worth storing: a display shows it, and the list names it, or has not come yet.
bool isNamed(std::string_view name)
{
    const auto& units = TolmiCrossAds::adsVector;
    return promotion::isDisplayed(name) &&
           (!listArrived || std::ranges::find(units, name, &TolmiCrossAds::AdsStruct::name_unit) != units.end());
}

/// Makes the texture of a kept picture that has none, from its stored file, on the worker.
void makeTexture(const std::string& name)
{
    const auto kept = keptPictures.find(name);
    if (kept == keptPictures.end() || kept->second.texture || !making.insert(name).second)
        return;
    judgeThen([folder = storedFolder(), file = pictureFile(name),
               room = roomFor(name)] { return judgeStored(*folder, file, room); },
              [name](std::optional<JudgedPicture> picture) {
                  making.erase(name);
                  const auto kept = keptPictures.find(name);
                  if (kept == keptPictures.end() || kept->second.texture)
                      return;
                  if (!picture || picture->image.isEmpty())
                      keptPictures.erase(kept);
                  else if (isDrawnNow(name))
                      kept->second.texture = textureOf(name, *picture);
              });
}

/// Lets the exit picture of the language left go, and makes that of the language in use.
void followLanguage()
{
    const std::string present = promotion::exitUnit();
    if (std::exchange(followedExit, present) == present)
        return;
    for (auto& [name, kept] : keptPictures)
        if (!isDrawnNow(name))
            kept.texture.reset();
    makeTexture(present);
}

/// Told whether the file was stored, and else whether it found no room in what it shares.
using Done = std::function<void(bool stored, bool lackedRoom)>;

/// Everything is stored on the worker, whose syncs take no frame's time.
void download(
    const std::string& url, const std::string& file, std::size_t maxBytes, Done onDone,
    Downloader::Check accept = [](std::string_view) { return true; }, SharedBytes shared = nullptr)
{
    const int slot = TolmiCrossAds::getIdleDownloader();
    auto done = [slot, onDone](bool stored) {
        TolmiCrossAds::_isDownloading[slot] = false;
        onDone(stored, !stored && TolmiCrossAds::_downloader[slot]->lackedRoom());
    };
    auto store = [folder = storedFolder(), file](std::string_view body) { return folder->replace(file, body); };
    TolmiCrossAds::_downloader[slot] = std::make_unique<Downloader>(url, std::move(store), maxBytes, std::move(done),
                                                                    judgingWorker(), std::move(accept), shared);
    TolmiCrossAds::_isDownloading[slot] = true;
}

void fetchPicture(const std::string& name, const std::string& url, bool again);

/// Once no picture is on its way, so that the one asked for again has all the room.
void askAgainForWaiting()
{
    if (picturesUnderWay > 0 || waitingForRoom.empty())
        return;
    const Waiting next = std::move(waitingForRoom.front());
    waitingForRoom.pop_front();
    fetchPicture(next.name, next.url, true);
}

void fetchPicture(const std::string& name, const std::string& url, bool again)
{
    // The worker leaves the picture here; the main thread reads it only once the verdict has come.
    auto judged = std::make_shared<JudgedPicture>();
    ++picturesUnderWay;
    download(
        url, pictureFile(name), maxPictureBytes,
        [name, url, again, judged](bool stored, bool lackedRoom) {
            --picturesUnderWay;
            if (stored)
                keepPicture(name, std::move(*judged));
            else if (lackedRoom && !again)
                waitingForRoom.push_back({name, url});
            judged->image = {};
            askAgainForWaiting();
        },
        [judged, room = roomFor(name)](std::string_view bytes) {
            *judged = judgePicture(bytes, room);
            return !judged->image.isEmpty();
        },
        picturesRoom);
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
    followedExit = promotion::exitUnit();
    picturesRoom = std::make_shared<std::atomic<std::size_t>>(maxPicturesBytes);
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
    storage.reset();
    keptPictures.clear();
    making.clear();
    waitingForRoom.clear();
    picturesUnderWay = 0;
    listArrived = false;
    _isDownloading = {};
    _isFailedDownload = false;
    _jsonData.clear();
    adsVector.clear();
}

bool TolmiCrossAds::isKept(const std::string& name)
{
    return keptPictures.contains(name) && storedFolder()->holdsPlainFile(pictureFile(name));
}

bool TolmiCrossAds::isLoaded(const std::string& name)
{
    followLanguage();
    return isKept(name) && keptPictures.find(name)->second.texture;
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
    download(_requestURL, std::string(listFile), maxListBytes, [](bool stored, bool) {
        if (!stored) {
            _isFailedDownload = true;
            return;
        }
        _jsonData = storedFolder()->read(listFile, maxListBytes).bytes;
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
    if (!promotion::isDisplayed(name) || !isWebAddress(url))
        return;
    fetchPicture(name, url, false);
}

void TolmiCrossAds::judgeStoredPictures()
{
    for (const std::string& file : storedFolder()->names()) {
        // A storing that was cut short is never finished, and what an earlier removal set aside goes on going.
        if ((file.starts_with(pictureHead) && file.ends_with(std::string(pictureTail) + ".new")) ||
            file == std::string(listFile) + ".new" || Folder::isSetAside(file)) {
            removeStored(file);
            continue;
        }
        if (!file.starts_with(pictureHead) || !file.ends_with(pictureTail) ||
            file.size() < pictureHead.size() + pictureTail.size())
            continue;
        const std::string name = file.substr(pictureHead.size(), file.size() - pictureHead.size() - pictureTail.size());
        if (!isNamed(name)) {
            deleteStored(name);
            continue;
        }
        judgeThen([folder = storedFolder(), file, room = roomFor(name)] { return judgeStored(*folder, file, room); },
                  [name](std::optional<JudgedPicture> picture) {
                      // The list may have come meanwhile.
                      if (picture && !picture->image.isEmpty() && !isNamed(name))
                          deleteStored(name);
                      else if (picture && !picture->image.isEmpty())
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
    listArrived = true;
    for (const rapidjson::Value& element : ads->GetArray())
        adsVector.push_back(readUnit(element));
    // Only what a display shows is fetched, so that a list of any length costs what the displays' pictures cost. Of
    // a name that comes more than once, the last is shown, as it is the one reported.
    for (const std::string_view name : promotion::displayedUnits) {
        const auto last = std::ranges::find(adsVector.rbegin(), adsVector.rend(), name, &AdsStruct::name_unit);
        if (last != adsVector.rend())
            downloadImage(last->name_unit, last->url_image);
    }
    std::vector<std::string> unnamed;
    for (const auto& [name, kept] : keptPictures)
        if (!isNamed(name))
            unnamed.push_back(name);
    std::ranges::for_each(unnamed, deleteStored);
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
