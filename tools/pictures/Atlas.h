#pragma once

#include "tools/pictures/Image.h"

namespace packer {

/// Transparent room to the left, top, right and bottom of a picture.
struct Room {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const Room&) const = default;
};

/// One picture of an atlas, trimmed to what is drawn.
struct Frame {
    Frame() = default;
    /// The frame is larger than the picture by `room`, in pixels; what is drawn is trimmed as it would be without it.
    Frame(std::string name, const Image& picture, const Room& room = {});

    std::string name;
    Image image;
    int left = 0; ///< pixels trimmed away
    int top = 0;
    int fullWidth = 0;
    int fullHeight = 0;
    int page = 0; ///< which of a pack's atlases it is in
    int x = 0;    ///< its place in the atlas
    int y = 0;
};

struct Pack {
    std::vector<Frame> frames;
    std::vector<Image> pages;
};

constexpr int maxAtlasSide = 4096;

/// Gives the frames their places in as small an image as holds them, padded so that nothing bleeds, and draws it.
/// Throws, naming `source` and a frame, when they do not fit.
Image packAtlas(std::vector<Frame>& frames, const std::string& source);

/// The same for a texture pack, from the frames of each of its sheets. A large frame has a page to itself, and so have
/// the other frames of a well-filled sheet; the rest share page 0. The game then decodes little that it does not show.
Pack packPages(std::vector<std::vector<Frame>> sheets, const std::string& source);

/// The ".plist" of placed frames.
Bytes frameList(const std::vector<Frame>& frames);

} // namespace packer
