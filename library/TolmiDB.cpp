/*
 * Keeps progress as separate integers, each under its own text key in `TolmiUserData`. The public
 * methods build a short-lived `Entry` for a key, read or write through it and drop it, so nothing
 * is cached between calls. Statistics of a module share its number as the suffix of their keys.
 */
#include "library/TolmiDB.h"

#include "library/Engine.h"
#include "library/TolmiUserData.h"

#include <algorithm>
#include <ctime>

namespace fair {
namespace {

/// One stored number.
struct Entry {
    std::string key;
    int fallback = 0;

    int get() const { return TolmiUserData::LoadIntData(key, fallback); }
    void set(int value) const { TolmiUserData::SaveIntData(key, value); }
    // A read followed by a write, with no lower or upper limit, so a negative amount subtracts.
    void add(int amount) const { set(get() + amount); }
};

Entry numbered(const char* name, int number, int fallback = 0)
{
    // `numbered("used", 3)` gives the key "used3". Saved progress is found by these names, so a
    // changed prefix loses sight of it.
    return {name + std::to_string(number), fallback};
}

Entry starTotal()
{
    return {"UserXP"};
}
Entry decoration(int wahanaIndex)
{
    // The fallback is a real state, since 0 is not a `WahanaState`.
    return numbered("wahanaState", wahanaIndex, WAHANA_FOR_SALE);
}
Entry uses(int module)
{
    return numbered("used", module);
}
Entry bestScore(int module)
{
    return numbered("highscore", module);
}

struct StartDate {
    explicit StartDate(int module)
        : day(numbered("start_d", module)), month(numbered("start_m", module)), year(numbered("start_y", module))
    {
    }
    bool isSet() const { return day.get() != 0 || month.get() != 0 || year.get() != 0; }

    Entry day, month, year;
};

struct PlayingTime {
    explicit PlayingTime(int module)
        : hours(numbered("length_h", module)), minutes(numbered("length_m", module)),
          seconds(numbered("length_s", module))
    {
    }

    Entry hours, minutes, seconds;
};

} // namespace

int TolmiDB::getUserXP()
{
    return starTotal().get();
}

void TolmiDB::incrementUserXP(int stars)
{
    starTotal().add(stars);
}

int TolmiDB::getWahanaState(int wahanaIndex)
{
    return decoration(wahanaIndex).get();
}

void TolmiDB::setWahanState(int wahanaIndex, int state)
{
    decoration(wahanaIndex).set(state);
}

void TolmiDB::setStartModule(int module)
{
    const StartDate start(module);
    if (start.isSet())
        return;
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    // `tm_mon` counts from 0 and `tm_year` from 1900: 5 March 2024 arrives as 5, 2, 124 and is
    // stored as 5, 3, 2024.
    start.day.set(today.tm_mday);
    start.month.set(today.tm_mon + 1);
    start.year.set(today.tm_year + 1900);
}

std::string TolmiDB::getStartModule(int module)
{
    const StartDate start(module);
    return start.isSet() ? format("%02d-%02d-%d", start.day.get(), start.month.get(), start.year.get()) : "-";
}

void TolmiDB::setLengthModule(int module, int seconds)
{
    // 3725 seconds make 62 minutes, and so add 1 hour, 2 minutes and 5 seconds.
    const int minutes = seconds / 60;
    // Exactly 60 minutes are kept as minutes.
    const int hours = minutes > 60 ? minutes / 60 : 0;
    const PlayingTime played(module);
    played.hours.add(hours);
    played.minutes.add(minutes - hours * 60);
    played.seconds.add(seconds % 60);
}

std::string TolmiDB::getLengthModule(int module)
{
    const PlayingTime played(module);
    // `%02d` is a minimum width: 100 summed seconds print as "00:00:100".
    return format("%02d:%02d:%02d", played.hours.get(), played.minutes.get(), played.seconds.get());
}

void TolmiDB::setUsedModule(int module)
{
    uses(module).add(1);
}

std::string TolmiDB::getUsedModule(int module)
{
    return format("%d X", uses(module).get());
}

bool TolmiDB::setHighScoresModule(int module, int score)
{
    // An equal score is no new best, and neither is a first score of 0, the fallback.
    if (score <= getHighScores(module))
        return false;
    bestScore(module).set(score);
    return true;
}

int TolmiDB::getHighScores(int module)
{
    return bestScore(module).get();
}

std::string TolmiDB::getHighScoresModule(int module)
{
    return format("%d", getHighScores(module));
}

void TolmiDB::incrementUsing(const std::string& key)
{
    // Limiting to 998 before adding turns 998 into 999 and leaves 999 where it is. The key gets no
    // prefix, so it must differ from the keys built above.
    Entry{key}.set(std::min(getUsing(key), 998) + 1);
}

int TolmiDB::getUsing(const std::string& key)
{
    return Entry{key}.get();
}

} // namespace fair
