#pragma once

#include "engine/java/Table.h"

namespace fair {

/// What a phone's Java part would answer, for as long as this object lives: the package name, facts about the
/// device, the rating page and mail, which are opened as links. No ad network is ever ready, and analytics go nowhere.
class JavaSide {
public:
    using Listener = std::function<void(const std::string&)>;

    struct Options {
        /// Reports capability code 1.
        bool lowEnd = false;
        /// Hears each screen that is logged to analytics.
        Listener onScreen = [](const std::string&) {};
    };

    static constexpr char packageName[] = "com.tolmiworks.fendorimas";

    explicit JavaSide(const Options& options);

private:
    void answerForDevice(bool lowEnd);
    void answerForAnalytics(const Listener& onScreen);
    void answerForAds();

    engine::java::Table table_;
};

} // namespace fair
