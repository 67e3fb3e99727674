#include "tests/tour/Visit.h"

#include <algorithm>

namespace fair::tour {
namespace {

std::vector<Visit>& registered()
{
    static std::vector<Visit> visits;
    return visits;
}

} // namespace

Registration::Registration(Visit visit)
{
    registered().push_back(std::move(visit));
}

std::vector<Visit> allVisits()
{
    std::vector<Visit> visits = registered();
    std::ranges::sort(visits, {}, [](const Visit& visit) { return std::tie(visit.attraction, visit.name); });
    return visits;
}

} // namespace fair::tour
