#pragma once

namespace fair {

/// What the screens pass to rewarded video.
class VideoVar {
public:
    VideoVar() = delete;

    /// The key of the video that earns a star.
    static inline int REWARD1 = 0;
};

} // namespace fair
