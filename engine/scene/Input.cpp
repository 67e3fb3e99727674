/*
 * Queues what the host reports and plays it back to a scene's layers. The public event functions
 * change only the queue; deliver later empties it in order, choosing a handle overload by event
 * type. A press looks for one holder, which alone gets the moves and the end, while keys and
 * accelerations go to every layer on stage.
 */
#include "engine/scene/Input.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<Layer*> layersFromTheTop(Scene& scene)
{
    std::vector<Layer*> layers;
    scene.forEachInTree([&](Node& node) {
        if (auto* layer = dynamic_cast<Layer*>(&node))
            layers.push_back(layer);
    });
    // Equal globalZ keeps tree order, so after the reversal the later layer comes first: A 0, B 0,
    // C -1 sorts to C, A, B and ends as B, A, C.
    std::ranges::stable_sort(layers, {}, &Node::globalZ);
    std::ranges::reverse(layers);
    return layers;
}

template <class Event>
void tellEveryLayer(Scene& scene, void (Layer::*handler)(Event), std::type_identity_t<Event> event)
{
    for (Layer* layer : layersFromTheTop(scene))
        if (layer->isOnStage())
            (layer->*handler)(event);
}

} // namespace

void Input::pressTouch(Vec2 location)
{
    events_.emplace_back(Finger{Finger::Pressed, location});
}

void Input::moveTouch(Vec2 location)
{
    // Only a move at the very back is overwritten, so a move never jumps ahead of a press, release
    // or key queued before it.
    Finger* last = events_.empty() ? nullptr : std::get_if<Finger>(&events_.back());
    if (last && last->change == Finger::Moved)
        last->location = location;
    else
        events_.emplace_back(Finger{Finger::Moved, location});
}

void Input::releaseTouch(Vec2 location)
{
    events_.emplace_back(Finger{Finger::Released, location});
}

void Input::cancelTouch()
{
    events_.emplace_back(Finger{Finger::Cancelled, {}});
}

void Input::pressKey(Key key)
{
    events_.emplace_back(key);
}

void Input::accelerate(Acceleration acceleration)
{
    events_.emplace_back(acceleration);
}

void Input::deliver(Scene& scene)
{
    bool moved = false;
    while (!events_.empty()) {
        const auto event = events_.front();
        const Finger* finger = std::get_if<Finger>(&event);
        // A second move stays in front for the next call and holds back all behind it, which keeps
        // the order: of move, key, move, the first two are delivered.
        if (finger && finger->change == Finger::Moved && std::exchange(moved, true))
            return;
        events_.pop_front();
        std::visit([&](const auto& what) { handle(scene, what); }, event);
    }
}

void Input::endTouch()
{
    // The holder is given up even when it has left the stage; otherwise no later press could begin
    // a touch.
    if (const Ref<Layer> holder = std::move(holder_); holder && holder->isOnStage())
        holder->touchEnded(touch_);
}

void Input::handle(Scene& scene, const Finger& finger)
{
    if (finger.change == Finger::Pressed) {
        if (!holder_)
            beginTouch(scene, finger.location);
        return;
    }
    if (finger.change != Finger::Cancelled)
        touch_.previous = std::exchange(touch_.location, finger.location);
    if (finger.change != Finger::Moved)
        endTouch();
    else if (holder_ && holder_->isOnStage())
        holder_->touchMoved(touch_);
}

void Input::handle(Scene& scene, Key key)
{
    tellEveryLayer(scene, &Layer::keyPressed, key);
}

void Input::handle(Scene& scene, const Acceleration& acceleration)
{
    tellEveryLayer(scene, &Layer::accelerated, acceleration);
}

void Input::beginTouch(Scene& scene, Vec2 location)
{
    touch_ = {location, location, location};
    for (Layer* layer : layersFromTheTop(scene)) {
        // The list was made beforehand, and an earlier layer's touchBegan may have taken this one
        // off stage.
        if (layer->isOnStage() && layer->touchBegan(touch_)) {
            holder_ = layer;
            return;
        }
    }
}

} // namespace engine
