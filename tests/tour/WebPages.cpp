#include "tests/tour/WebPages.h"

#include "Settings.h"
#include "engine/platform/Files.h"
#include "engine/web/WebView.h"
#include "host/JavaSide.h"
#include "tests/loopback/LoopbackServer.h"
#include "tests/tour/Bench.h"
#include "tests/tour/GameStage.h"
#include "tests/tour/Navigation.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fair::tour {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// Files that end in one of these are served under the rest of their name, slowly or never. One that then ends in
/// ".gz" is served, under the rest of its name, as a body compressed so.
constexpr std::pair<const char*, std::chrono::milliseconds> paces[] = {{".slow", 300ms}, {".silent", 24h}};

/// The store's web server, serving one folder on loopback: "index.html" is the store page of the game, and the other
/// files lie beside it, where the page's relative references lead.
class StoreServer {
public:
    explicit StoreServer(const fs::path& folder) : server_({settings::storeServer})
    {
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file())
                continue;
            std::string name = entry.path().lexically_relative(folder).generic_string();
            // Read as it is sent, so that the server's copy is not counted as the game's memory; what trickles is
            // small, and sent from memory.
            engine::LoopbackServer::Answer answer{.file = entry.path()};
            for (const auto& [ending, pace] : paces)
                if (name.ends_with(ending)) {
                    name.resize(name.size() - std::string_view(ending).size());
                    answer = {.body = readFile(entry.path()).value_or(""), .pace = pace};
                }
            if (name.ends_with(".gz")) {
                name.resize(name.size() - 3);
                answer.contentEncoding = "gzip";
            }
            answer.contentType = typeOf(name);
            server_.serve(format("/%s/%s", JavaSide::packageName, name == "index.html" ? "android" : name.c_str()),
                          std::move(answer));
        }
    }

private:
    static std::string typeOf(const fs::path& name)
    {
        const std::string extension = name.extension();
        return extension == ".html" ? "text/html" : extension == ".css" ? "text/css" : "application/octet-stream";
    }

    engine::LoopbackServer server_;
};

/// The most memory that the game has held since the last call, in MiB.
double peakResidentMiBSinceLast()
{
    std::ifstream status("/proc/self/status");
    double peak = 0;
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            peak = std::stod(line.substr(6)) / 1024;
    // The kernel starts the peak afresh from what is held now.
    std::ofstream("/proc/self/clear_refs") << "5";
    return peak;
}

bool seesPage(Tour& tour)
{
    return !tour.findAll([](Node& node) { return dynamic_cast<WebView*>(&node) != nullptr; }).empty();
}

struct Outcome {
    bool shown = false;
    bool failed = false;
    /// Wall-clock seconds from opening the page to its showing or failing, or to its closing before either.
    double seconds = 0;
    double frameMsMax = 0;
    std::map<std::string, double> bench;
    double peakMiB = 0;
};

/// Opens the store page, waits for it, scrolls it, closes it and returns on the menu. With `closeAfter`, the page is
/// closed that many seconds after it was opened, if it has not shown or failed by then.
Outcome visitStorePage(GameStage& stage, Tour& tour, std::optional<double> closeAfter)
{
    const std::size_t messages = stage.messages().size();
    Outcome outcome;
    peakResidentMiBSinceLast();
    {
        Bench bench(stage);
        // The bench draws and times each frame after its step. The page is read and fetched in real time, and so is
        // its deadline kept: the steps keep to it too.
        const auto timeFrame = std::move(stage.afterStep);
        const auto start = std::chrono::steady_clock::now();
        long frames = 0;
        stage.afterStep = [&] {
            timeFrame();
            std::this_thread::sleep_until(start + ++frames * std::chrono::microseconds(16'667));
        };
        const auto opened = std::chrono::steady_clock::now();
        const auto secondsSinceOpened = [&] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count();
        };
        leaveBy(tour, "ButtonQuenloStore");
        tour.waitForScreen("SceneTokoTolmi");
        // A page shows within seconds of its body; what the body takes to come, and a machine that is busy with
        // other work, are no part of that.
        tour.waitUntil(
            "the page or its failure",
            [&] {
                outcome.shown = seesPage(tour);
                outcome.failed = stage.messages().size() > messages;
                return outcome.shown || outcome.failed || secondsSinceOpened() >= closeAfter.value_or(HUGE_VAL);
            },
            120);
        outcome.seconds = secondsSinceOpened();
        if (!outcome.shown && !outcome.failed)
            tour.shot("closed");
        else
            tour.wait(0.5f);
        tour.shot("page");
        if (outcome.shown) {
            const Vec2 low{683, 100};
            const Vec2 high{683, 550};
            for (int i = 0; i < 3; ++i)
                tour.drag(low, high);
            tour.wait(1);
            tour.shot("scrolled");
            tour.drag(high, low);
            tour.wait(1);
        }
        leaveBy(tour, "ButtonClose");
        tour.waitForScreen("SceneMenu");
        tour.wait(1);
        stage.afterStep = timeFrame;
        outcome.bench = bench.results();
        // Opening and closing the store page count as much as the frames in between.
        outcome.frameMsMax = std::max(outcome.bench.at("frame_ms_max"), outcome.bench.at("scene_change_ms_max"));
    }
    outcome.peakMiB = peakResidentMiBSinceLast();
    return outcome;
}

void printLine(const std::string& page, const Outcome& outcome)
{
    rapidjson::StringBuffer line;
    rapidjson::Writer json(line);
    json.StartObject();
    json.Key("page");
    json.String(page.c_str());
    json.Key("shown");
    json.Bool(outcome.shown);
    json.Key("failed");
    json.Bool(outcome.failed);
    json.SetMaxDecimalPlaces(3);
    for (const auto& [key, figure] : {std::pair{"outcome_s", outcome.seconds},
                                      {"frame_ms_max", outcome.frameMsMax},
                                      {"fill_ms", outcome.bench.at("fill_ms")},
                                      {"peak_rss_mb", outcome.peakMiB}}) {
        json.Key(key);
        json.Double(figure);
    }
    json.EndObject();
    std::puts(line.GetString());
    std::fflush(stdout);
}

/// The page that the others are measured against: a store page as the maker writes it.
constexpr char plainPage[] = "plain";
/// What a page may peak at over the plain page, and what the plain page may peak at over itself after the others.
constexpr double pagePeakMiB = 64;
constexpr double plainAfterPagesMiB = 16;

#if defined(__SANITIZE_ADDRESS__)
#define FUNFAIR_SANITIZED_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FUNFAIR_SANITIZED_ALLOCATOR 1
#endif
#endif
/// Under the address sanitizer, its allocation functions come before the game's, so no reading is charged its memory,
/// and what the sanitizer keeps for itself swells every peak: a page must then only show or fail, whichever it does.
#ifdef FUNFAIR_SANITIZED_ALLOCATOR
constexpr bool readingsAreBudgeted = false;
#else
constexpr bool readingsAreBudgeted = true;
#endif

std::vector<fs::path> foldersOf(const std::string& folder)
{
    std::vector<fs::path> folders;
    // The game's files take a relative path to lie in its package.
    for (const auto& entry : fs::directory_iterator(fs::absolute(folder)))
        if (entry.is_directory())
            folders.push_back(entry.path());
    std::ranges::sort(folders);
    if (folders.empty())
        throw std::invalid_argument("no page in " + folder);
    return folders;
}

/// The folders to open, but for the plain page: those named, in their order, or all in the order of their names, and
/// of those the part asked for. A page that is closed before it ends is dealt together with the one after it, which
/// it must not hold up.
std::vector<fs::path> pagesToOpen(const std::vector<fs::path>& folders, const Options& options)
{
    std::vector<fs::path> pages;
    for (const std::string& name : options.names) {
        const auto folder =
            std::ranges::find_if(folders, [&](const fs::path& path) { return path.filename() == name; });
        if (folder == folders.end())
            throw std::invalid_argument("no page " + name + " in " + options.webPages);
        pages.push_back(*folder);
    }
    if (options.names.empty())
        pages = folders;
    std::erase_if(pages, [](const fs::path& folder) { return folder.filename() == plainPage; });

    std::vector<fs::path> part;
    int unit = 0;
    for (std::size_t i = 0; i < pages.size(); ++unit) {
        for (bool isClosed = true; isClosed && i < pages.size(); ++i) {
            isClosed = fs::exists(pages[i] / "close_after");
            if (unit % options.parts == options.part - 1)
                part.push_back(pages[i]);
        }
    }
    return part;
}

} // namespace

bool visitWebPages(const Options& options)
{
    const std::vector<fs::path> folders = foldersOf(options.webPages);
    std::vector<fs::path> pages = pagesToOpen(folders, options);
    // Every page is measured against the plain page, opened first; opened again last, it shows what the others left.
    const auto plain =
        std::ranges::find_if(folders, [](const fs::path& folder) { return folder.filename() == plainPage; });
    if (plain != folders.end()) {
        pages.insert(pages.begin(), *plain);
        pages.push_back(*plain);
    }
    GameStage stage(options);
    Tour tour(stage, options.seed, options.english);
    bool ok = true;
    std::optional<double> plainPeakMiB;
    try {
        stage.beginVisit("web-pages");
        reachMenu(tour);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const fs::path& folder = pages[i];
            const std::string page = folder.filename();
            const StoreServer server(folder);
            const std::optional<std::string> stored = readFile(writableFolder() + "store.json");
            stage.beginVisit(page);
            const std::optional<std::string> closeAfter = readFile(folder / "close_after");
            const Outcome outcome =
                visitStorePage(stage, tour, closeAfter ? std::optional(std::stod(*closeAfter)) : std::nullopt);
            printLine(page, outcome);

            std::string expected = readFile(folder / "outcome").value_or("");
            expected.erase(expected.find_last_not_of(" \n") + 1);
            const auto complain = [&](const std::string& what) {
                std::fprintf(stderr, "%s: %s\n", page.c_str(), what.c_str());
                ok = false;
            };
            const std::string got = outcome.shown ? "shown" : outcome.failed ? "failed" : "closed";
            if (!expected.empty() && expected != got &&
                (readingsAreBudgeted || expected == "closed" || got == "closed"))
                complain("the page was not " + expected);
            if (readFile(writableFolder() + "store.json") != stored)
                complain("the page has stored something");

            const bool isPlain = plain != folders.end() && (i == 0 || i + 1 == pages.size());
            const double allowedMiB = isPlain ? plainAfterPagesMiB : pagePeakMiB;
            if (isPlain && i == 0)
                plainPeakMiB = outcome.peakMiB;
            else if (readingsAreBudgeted && plainPeakMiB && outcome.peakMiB > *plainPeakMiB + allowedMiB)
                complain(format("it peaked at %.1f MiB, past the first plain page's %.1f MiB + %.0f", outcome.peakMiB,
                                *plainPeakMiB, allowedMiB));
        }
    } catch (const Failure& failure) {
        std::fprintf(stderr, "%s, in %s\n", failure.what(), tour.screen().c_str());
        tour.shot("failed");
        return false;
    }
    return ok;
}

} // namespace fair::tour
