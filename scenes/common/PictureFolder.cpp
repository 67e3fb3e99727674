/*
 * Turns short picture names into full paths, and makes and places sprites from them, each method
 * building on the one before.
 */
#include "scenes/common/PictureFolder.h"

#include "library/Layout.h"
#include "library/TolmiRes.h"

namespace fair {

std::string PictureFolder::operator()(const std::string& picture) const
{
    // The inner brackets make a std::string first, since two plain C strings can't be joined with
    // +.
    return folder_ + ("/" + picture) + ".png";
}

Sprite* PictureFolder::sprite(const std::string& picture) const
{
    return TolmiRes::createSprite((*this)(picture));
}

Sprite* PictureFolder::addTo(Node& parent, const std::string& picture, Vec2 at, int z) const
{
    return parent.add(sprite(picture), {.at = inLayout(at), .z = z});
}

void PictureFolder::addTo(Node& parent, std::initializer_list<Prop> props) const
{
    for (const Prop& prop : props)
        addTo(parent, prop.picture, prop.at, prop.z);
}

} // namespace fair
