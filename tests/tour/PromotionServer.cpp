/*
 * Stands up a loopback server that answers the game's requests for the list, the pictures and the
 * view reports. The list is either the folder's own `list.json`, passed on as it is, or one
 * written here for six fixed units. It is read before the server is made, which needs the sites of
 * the pictures. The static questions go through `serving_`, which is set while a server lives.
 */
#include "tests/tour/PromotionServer.h"

#include "Settings.h"
#include "engine/platform/Files.h"
#include "host/JavaSide.h"
#include "library/ads/TolmiCrossAds.h"
#include "tests/tour/Tour.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <filesystem>

namespace fair::tour {
namespace {

const PromotionServer::Unit sixUnits[] = {{21, "icon_ads1"}, {22, "icon_ads2"},   {23, "icon_ads3"},
                                          {24, "icon_ads4"}, {31, "exit_ads_id"}, {32, "exit_ads_en"}};

constexpr char picturesPath[] = "/cross/v2/pictures/";

std::string unitPath(const char* event, int id)
{
    return format("/cross/v2/ads_%s/%d/%s/android", event, id, JavaSide::packageName);
}

std::string folderOf(const std::string& folder)
{
    return folder.empty() ? BUILD_FOLDER "/tour-promotion" : folder;
}

std::string textOf(const rapidjson::Value& unit, const char* key)
{
    const auto member = unit.FindMember(key);
    return member != unit.MemberEnd() && member->value.IsString() ? member->value.GetString() : "";
}

} // namespace

// A list that does not parse, or has no "ads" array, gives no units, but the promotion server
// stays among the sites.
PromotionServer::Listed PromotionServer::read(const std::optional<std::string>& list)
{
    Listed listed{.units = {}, .sites = {settings::promotionServer}};
    if (!list) {
        listed.units.assign(std::begin(sixUnits), std::end(sixUnits));
        return listed;
    }
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(list->c_str());
    if (document.HasParseError() || !document.IsObject() || !document.HasMember("ads") || !document["ads"].IsArray())
        return listed;
    for (const rapidjson::Value& element : document["ads"].GetArray()) {
        // Added before the element is looked at, so that one that is no object still counts, with
        // id 0 and no name: `hasBeenFetched` compares the counts.
        PromotionServer::Unit& unit = listed.units.emplace_back();
        if (!element.IsObject())
            continue;
        if (const auto id = element.FindMember("id_unit"); id != element.MemberEnd() && id->value.IsInt())
            unit.id = id->value.GetInt();
        unit.name = textOf(element, "name_unit");
        // The certificate must name the host of every picture.
        const std::string url = textOf(element, "url_image");
        // The site ends before the first slash after the host. With a host of four letters the
        // search starts at 8, finds the slash at 12 and keeps 12 characters. An address without a
        // path adds no site.
        if (const auto path = url.find('/', url.find("://") + 3); url.starts_with("https://") && path != url.npos)
            listed.sites.push_back(url.substr(0, path));
    }
    return listed;
}

PromotionServer::PromotionServer(const std::string& folder)
    : PromotionServer(folderOf(folder), readFile(folderOf(folder) + "/list.json"))
{
}

// `listed_` is declared before `server_` in the class, and must stay so: its sites have to be
// filled when the server is made from them.
PromotionServer::PromotionServer(const std::string& pictures, const std::optional<std::string>& given)
    : listed_(read(given)), server_(listed_.sites)
{
    std::string list;
    if (given) {
        // The list names the pictures itself.
        list = *given;
        // With the error code, a folder that cannot be opened gives an empty loop and not an
        // exception.
        std::error_code unreadable;
        for (const auto& entry : std::filesystem::directory_iterator(pictures, unreadable))
            if (entry.is_regular_file() && entry.path().filename() != "list.json")
                server_.serve(picturesPath + entry.path().filename().string(),
                              {.contentType = "image/png", .file = entry.path()});
    } else {
        for (const Unit& unit : sixUnits) {
            const std::string file = format("%s/%s.png", pictures.c_str(), unit.name.c_str());
            const std::optional<std::string> picture = readFile(file);
            if (!picture)
                throw Failure("the promotion server has no " + file);
            const std::string path = picturesPath + unit.name + ".png";
            server_.serve(path, {.body = *picture, .contentType = "image/png"});
            list += format(R"(%s{"id_unit": %d, "name_unit": "%s", "url_image": "%s%s"})", list.empty() ? "" : ", ",
                           unit.id, unit.name.c_str(), settings::promotionServer, path.c_str());
        }
        list = R"({"ads": [)" + list + "]}";
    }
    for (const Unit& unit : listed_.units)
        server_.serve(unitPath("view", unit.id), {});
    server_.serve(format("/cross/v2/ads_request/%s/android", JavaSide::packageName),
                  {.body = list, .contentType = "application/json"});
    // Set last, since a missing picture throws above and must not leave a pointer to a server that
    // never came up.
    serving_ = this;
}

PromotionServer::~PromotionServer()
{
    serving_ = nullptr;
}

// Searched from the back: of two units with one name and the ids 3 and 7, the address carries 7.
// An unknown name, or no living server, gives id 0.
std::string PromotionServer::clickAddress(const std::string& unit)
{
    // The game reports the last unit of a name.
    const std::vector<Unit>& units = serving_ ? serving_->listed_.units : std::vector<Unit>{};
    const auto found = std::ranges::find(units.rbegin(), units.rend(), unit, &Unit::name);
    return settings::promotionServer + unitPath("click", found == units.rend() ? 0 : found->id);
}

bool PromotionServer::hasBeenFetched()
{
    // The list can be in while pictures are still under way, so both are asked.
    return serving_ && TolmiCrossAds::adsVector.size() == serving_->listed_.units.size() &&
           std::ranges::none_of(TolmiCrossAds::_isDownloading, std::identity{});
}

std::vector<std::string> PromotionServer::keptUnits()
{
    // A name that the list repeats is given once, at its first place.
    std::vector<std::string> kept;
    if (serving_)
        for (const Unit& unit : serving_->listed_.units)
            if (std::ranges::count(kept, unit.name) == 0 && TolmiCrossAds::isKept(unit.name))
                kept.push_back(unit.name);
    return kept;
}

} // namespace fair::tour
