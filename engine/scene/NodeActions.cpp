/*
 * Runs the actions and updates of a tree of nodes, step by step. Each run is shared between its
 * node's list and the list that advanceTree gathers, so it can be stopped in the middle of a step.
 * The stopped flag tells the gathered list what the node has already dropped.
 */
#include "engine/action/Actions.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

struct Node::RunningAction {
    ActionId id;
    Action action;
    Run run;
    std::unique_ptr<Playback> playback{};
    double elapsed = 0;

    void advance(double seconds)
    {
        // Started on the first step rather than in run. That step counts in full: under steps of
        // 1/60, an action of 0.04 seconds seeks twice and finishes on the third.
        if (!playback)
            playback = action.start(run.node);
        elapsed += seconds;
        if (hasReached(elapsed, action.duration())) {
            playback->finish(run);
            run.node.stop(id);
        } else {
            playback->seek(run, elapsed);
        }
    }
};

ActionId Node::run(Action action)
{
    // One counter serves all nodes and the first id is 1, so 0, the default ActionId, never names
    // a run.
    static std::uint64_t lastId = 0;
    const ActionId id{++lastId};
    actions_.push_back(std::make_shared<RunningAction>(RunningAction{id, std::move(action), Run{*this}}));
    return id;
}

ActionId Node::after(float seconds, std::function<void()> function)
{
    return run(sequence(delay(seconds), call(std::move(function))));
}

ActionId Node::every(float seconds, std::function<void()> function)
{
    return run(forever(delay(seconds), call(std::move(function))));
}

void Node::stop(ActionId id)
{
    const auto found = std::ranges::find(actions_, id, &RunningAction::id);
    if (found == actions_.end())
        return;
    // Holds the run past the erase, so that what its functions captured is destroyed only once the
    // list is whole again.
    const auto stopped = *found;
    stopped->run.stopped = true;
    actions_.erase(found);
}

void Node::stopAllActions()
{
    // The list is emptied before the flags are set, and the exchanged copy keeps the runs alive
    // through the loop.
    for (const auto& running : std::exchange(actions_, {}))
        running->run.stopped = true;
}

int Node::actionCount() const
{
    return static_cast<int>(actions_.size());
}

void Node::stopActionsInTree()
{
    forEachInTree(&Node::stopAllActions);
}

void Node::advanceTree(double seconds)
{
    // Gathered first, because callbacks change the tree. A node that they remove lives to the end of the frame.
    std::vector<std::shared_ptr<RunningAction>> actions;
    std::vector<Node*> updated;
    forEachInTree([&](Node& node) {
        actions.insert(actions.end(), node.actions_.begin(), node.actions_.end());
        if (node.updating_)
            updated.push_back(&node);
    });
    // An action started by a callback is not in this list and waits for the next step.
    for (const auto& running : actions)
        if (!running->run.stopped && running->run.node.onStage_)
            running->advance(seconds);
    // Both conditions are tested again, since an action or an earlier update may have changed
    // them.
    for (Node* node : updated)
        if (node->updating_ && node->onStage_)
            node->update(static_cast<float>(seconds));
}

} // namespace engine
