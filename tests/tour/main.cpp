// Plays the game from end to end by touch, and prints one line of JSON for each visit.

#include "host/Runtime.h"
#include "library/TolmiDB.h"
#include "tests/tour/Bench.h"
#include "tests/tour/Monkey.h"
#include "tests/tour/PromotionServer.h"
#include "tests/tour/WebPages.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdio>

namespace fair::tour {
namespace {

// Keeps the order of allVisits whatever order the names came in, so a name given twice adds
// nothing. Without names, the visits marked onlyWhenNamed are dropped.
std::vector<Visit> visitsNamed(const std::vector<std::string>& names)
{
    std::vector<Visit> visits = allVisits();
    // Checked before a stage exists, so a misspelt name ends the run before anything is played.
    for (const std::string& name : names)
        if (std::ranges::count(visits, name, &Visit::name) == 0)
            throw std::invalid_argument("unknown visit: " + name);
    std::erase_if(visits, [&](const Visit& visit) {
        return names.empty() ? visit.onlyWhenNamed : std::ranges::count(names, visit.name) == 0;
    });
    return visits;
}

// An empty promotionPages leaves out both promotion keys, and empty figures add no keys at all.
void printLine(const GameStage& stage, bool ok, int stars, std::optional<int> promotionPages,
               const std::map<std::string, double>& figures)
{
    rapidjson::StringBuffer line;
    rapidjson::Writer json(line);
    const auto list = [&](const char* key, const auto& texts) {
        json.Key(key);
        json.StartArray();
        for (const std::string& text : texts)
            json.String(text.c_str());
        json.EndArray();
    };
    const GameStage::Record& record = stage.record();
    json.StartObject();
    json.Key("name");
    json.String(record.name.c_str());
    json.Key("ok");
    json.Bool(ok);
    json.Key("frames");
    json.Int64(record.frames);
    json.Key("stars");
    json.Int(stars);
    // The stage's list covers the whole run, so the screens of earlier visits are skipped.
    list("screens", std::span(stage.screens()).subspan(record.firstScreen));
    list("missing", record.missing);
    if (promotionPages) {
        json.Key("promotion_pages");
        json.Int(*promotionPages);
        list("promotion_kept", PromotionServer::keptUnits());
    }
    json.SetMaxDecimalPlaces(3);
    for (const auto& [key, figure] : figures) {
        json.Key(key.c_str());
        json.Double(figure);
    }
    json.EndObject();
    std::puts(line.GetString());
    // Flushed at once, so that a later crash does not lose this line when the output goes to a
    // pipe or a file.
    std::fflush(stdout);
}

// A Failure ends this visit but not the run: it is reported on stderr, and the JSON line is still
// printed.
bool play(const Visit& visit, GameStage& stage, const Options& options, long monkeyFrames)
{
    Tour tour(stage, options.seed, options.english, options.promotion);
    stage.beginVisit(visit.name);
    const int starsBefore = TolmiDB::getUserXP();
    std::map<std::string, double> figures;
    bool played = true;
    try {
        if (options.monkey > 0) {
            Monkey(stage, tour).pester(visit, monkeyFrames);
        } else if (options.bench) {
            // The bench is set up before the visit and read while it still exists. When the visit
            // throws, figures stays empty and the line carries no readings.
            Bench bench(stage);
            visit.playThrough(tour);
            figures = bench.results();
        } else {
            visit.playThrough(tour);
        }
    } catch (const Failure& failure) {
        std::fprintf(stderr, "%s: %s, in %s\n", visit.name.c_str(), failure.what(), tour.screen().c_str());
        tour.shot("failed");
        played = false;
    }
    // A visit played to its end still counts as failed when its record lists anything missing.
    const bool ok = played && stage.record().missing.empty();
    const auto promotionPages = options.promotion ? std::optional(tour.promotionPages()) : std::nullopt;
    printLine(stage, ok, TolmiDB::getUserXP() - starsBefore, promotionPages, figures);
    // A failed visit may have stopped on any screen, so the next one gets a fresh start. Unwinding
    // has by now released the nodes that the visit held in local variables, which a restart
    // requires.
    if (!played)
        stage.restart();
    return ok;
}

bool playAll(const Options& options)
{
    const std::vector<Visit> visits = visitsNamed(options.names);
    GameStage stage(options);
    bool ok = true;
    // The call stands before the &&, so an earlier failure does not keep later visits from being
    // played. The monkey's frames are shared out evenly with the remainder dropped: 10000 over 3
    // visits gives 3333 each. Dividing inside the loop means an empty list never divides by zero.
    for (const Visit& visit : visits)
        ok = play(visit, stage, options, options.monkey / std::ssize(visits)) && ok;
    return ok;
}

} // namespace
} // namespace fair::tour

int main(int count, char** arguments)
{
    using namespace fair::tour;
    try {
        const Options options = Options::parse(std::span(arguments, count).subspan(1));
        return fair::finish((options.webPages.empty() ? playAll(options) : visitWebPages(options)) ? 0 : 1);
    } catch (const std::invalid_argument& error) {
        // Refused arguments, unknown visit names among them, end with 2, so a caller can tell them
        // from a failed run.
        std::fprintf(stderr, "%s\n%s\n", error.what(), Options::usage());
        return 2;
    } catch (const Failure& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
}
