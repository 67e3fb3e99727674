#pragma once

#include <string>

namespace fair {

/// The state of an attraction's decoration. No state locks the attraction.
enum WahanaState {
    WAHANA_FOR_SALE = 1,
    /// Bought, and switched off.
    WAHANA_OWNED = 2,
    WAHANA_IN_USE = 3,
};

/// The child's progress. Every call goes straight to the encrypted store.
class TolmiDB {
public:
    TolmiDB() = delete;

    /// The star total.
    static int getUserXP();
    /// Negative to spend.
    static void incrementUserXP(int stars);

    /// A `WahanaState`.
    static int getWahanaState(int wahanaIndex);
    static void setWahanState(int wahanaIndex, int state);

    // Statistics for each module.

    /// Records today as the first start, unless there is one.
    static void setStartModule(int module);
    /// "05-03-2024", or "-".
    static std::string getStartModule(int module);
    /// Adds playing time.
    static void setLengthModule(int module, int seconds);
    /// "01:02:03". The fields are summed apart, so minutes and seconds may exceed 59.
    static std::string getLengthModule(int module);
    /// Counts one use.
    static void setUsedModule(int module);
    /// "3 X".
    static std::string getUsedModule(int module);
    /// True, and stored, when the score is a new best.
    static bool setHighScoresModule(int module, int score);
    static int getHighScores(int module);
    static std::string getHighScoresModule(int module);

    /// A counter under any name, which stops at 999.
    static void incrementUsing(const std::string& key);
    static int getUsing(const std::string& key);
};

} // namespace fair
