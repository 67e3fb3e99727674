#include "tests/tour/PromotionServer.h"

#include "Settings.h"
#include "engine/platform/Files.h"
#include "host/JavaSide.h"
#include "library/ads/TolmiCrossAds.h"
#include "tests/tour/Tour.h"

#include <algorithm>

namespace fair::tour {
namespace {

struct Unit {
    int id;
    const char* name;
};

constexpr Unit units[] = {{21, "icon_ads1"}, {22, "icon_ads2"},   {23, "icon_ads3"},
                          {24, "icon_ads4"}, {31, "exit_ads_id"}, {32, "exit_ads_en"}};

std::string unitPath(const char* event, int id)
{
    return format("/cross/v2/ads_%s/%d/%s/android", event, id, JavaSide::packageName);
}

std::string picturePath(const Unit& unit)
{
    return format("/cross/v2/pictures/%s.png", unit.name);
}

} // namespace

PromotionServer::PromotionServer(const std::string& folder) : server_({settings::promotionServer})
{
    const std::string pictures = folder.empty() ? BUILD_FOLDER "/tour-promotion" : folder;
    std::string list;
    for (const Unit& unit : units) {
        const std::string file = format("%s/%s.png", pictures.c_str(), unit.name);
        const std::optional<std::string> picture = readFile(file);
        if (!picture)
            throw Failure("the promotion server has no " + file);
        server_.serve(picturePath(unit), {.body = *picture, .contentType = "image/png"});
        server_.serve(unitPath("view", unit.id), {});
        list += format(R"(%s{"id_unit": %d, "name_unit": "%s", "url_image": "%s%s"})", list.empty() ? "" : ", ",
                       unit.id, unit.name, settings::promotionServer, picturePath(unit).c_str());
    }
    server_.serve(format("/cross/v2/ads_request/%s/android", JavaSide::packageName),
                  {.body = R"({"ads": [)" + list + "]}", .contentType = "application/json"});
}

std::string PromotionServer::clickAddress(const std::string& unit)
{
    const auto found = std::ranges::find(units, unit, &Unit::name);
    return settings::promotionServer + unitPath("click", found == std::end(units) ? 0 : found->id);
}

bool PromotionServer::hasBeenFetched()
{
    return TolmiCrossAds::adsVector.size() == std::size(units) &&
           std::ranges::none_of(TolmiCrossAds::_isDownloading, std::identity{});
}

std::vector<std::string> PromotionServer::keptUnits()
{
    std::vector<std::string> kept;
    for (const Unit& unit : units)
        if (TolmiCrossAds::isKept(unit.name))
            kept.emplace_back(unit.name);
    return kept;
}

} // namespace fair::tour
