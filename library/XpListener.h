#pragma once

namespace fair {

/// A screen's layer that wants to hear how a rewarded video ended: the menu and the star shop.
class XpListener {
public:
    /// When the video was watched to its end, its star is in the total already.
    virtual void getXpListnener(bool watched) = 0;

protected:
    ~XpListener() = default;
};

} // namespace fair
