#pragma once

#include "engine/base/Geometry.h"

#include <span>
#include <string>
#include <vector>

namespace fair::tour {

/// The tour's command line.
struct Options {
    /// Throws `std::invalid_argument` at what it does not understand.
    static Options parse(std::span<char* const> arguments);
    static const char* usage();

    unsigned seed = 1;
    bool english = false;
    engine::Size size{1366, 768};
    bool lowEnd = false;
    /// Where the pictures go; empty for none.
    std::string shots;
    /// The frames that the monkey spends on all visits together; 0 for no monkey.
    long monkey = 0;
    bool bench = false;
    /// The maker's promotion server answers, and every visit meets what it promotes.
    bool promotion = false;
    /// Where the server's pictures come from, with `promotion`; empty for those drawn with the build.
    std::string promotionPictures;
    /// A folder of folders, each of which the store server serves as the store page; empty for the visits.
    std::string webPages;
    /// With `webPages`, the folders are dealt into `parts` parts, and only the `part`-th of them, from 1, is opened.
    int part = 1;
    int parts = 1;
    /// Of the visits, or with `webPages` of the folders, in the order in which they are opened. None means all.
    std::vector<std::string> names;
};

} // namespace fair::tour
