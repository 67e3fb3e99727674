/*
 * Drags a node by the distance between it and the finger, measured once when it is taken.
 */
#include "scenes/common/Hold.h"

namespace fair {

void Hold::grab(Node* thing, Vec2 finger)
{
    thing_ = thing;
    home_ = thing->position();
    // A thing at (100, 100) taken at (110, 95) gives (10, -5); when the finger is at (210, 195),
    // it stands at (200, 200).
    dragOffset_ = finger - home_;
}

void Hold::pull(Node* thing, Action glide)
{
    grab(thing, thing->position());
    glide_ = thing->run(std::move(glide));
}

void Hold::follow(Vec2 finger)
{
    if (!thing_)
        return;
    thing_->stop(glide_);
    thing_->setPosition(finger - dragOffset_);
}

Node* Hold::letGo()
{
    if (!thing_)
        return nullptr;
    thing_->stop(glide_);
    // Clearing `thing_` drops its reference, so the node is kept alive until the frame ends for
    // the caller to use.
    keepUntilFrameEnds(thing_);
    return std::exchange(thing_, nullptr);
}

} // namespace fair
