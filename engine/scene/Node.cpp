/*
 * Keeps the scene tree: the order of siblings, the transforms between spaces, and which nodes are
 * on stage. A parent owns its children through children_, sorted by z, while parent_ is a plain
 * pointer back. Adding, moving and removing go through insertChild and eraseChild, and setOnStage
 * then carries the stage state down the subtree.
 */
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

Node::Node() = default;

Node::~Node()
{
    // A child may outlive its parent through another reference, and must not point back to it.
    for (const auto& child : children_)
        child->parent_ = nullptr;
}

Transform Node::transform() const
{
    Transform result = Transform::scaling(scale_);
    if (rotation_ != 0)
        result = Transform::rotation(rotation_) * result;
    if (skew_ != Vec2{})
        result = result * Transform::skewing(skew_);
    const Vec2 pivot{anchor_.x * size_.width, anchor_.y * size_.height};
    // Chooses the origin so that the pivot lands on the position, or on position plus pivot when
    // placed by corner. With size 100 by 50, anchor 0.5, scale 2 and position (10, 10), the pivot
    // (50, 25) scales to (100, 50), so the origin is (-90, -40), or (-40, -15) by corner.
    result.origin = position_ + ((placedByCorner_ ? pivot : Vec2{}) - result(pivot));
    return result;
}

Transform Node::worldTransform() const
{
    return parent_ ? parent_->worldTransform() * transform() : transform();
}

Rect Node::boundingBox() const
{
    return transform()(Rect{{}, size_});
}

Rect Node::worldBox() const
{
    // Goes through boundingBox so that an override counts here too.
    return parent_ ? parent_->worldTransform()(boundingBox()) : boundingBox();
}

bool Node::isShown() const
{
    return visible_ && scale_.x != 0 && scale_.y != 0 && (!parent_ || parent_->isShown());
}

void Node::setOpacity(int opacity)
{
    opacity_ = std::clamp(opacity, 0, 255);
}

void Node::setZ(int z)
{
    if (z == z_)
        return;
    z_ = z;
    if (parent_) {
        // Reinserting puts the node after siblings of equal z. Its parent_ stays set, so it
        // neither leaves the stage nor loses actions.
        parent_->eraseChild(*this);
        parent_->insertChild(*this);
    }
}

void Node::setCameraMask(unsigned mask)
{
    forEachInTree([mask](Node& node) { node.cameraMask_ = mask; });
}

void Node::adopt(Node& child, const Placement& placement)
{
    if (child.parent_)
        child.parent_->eraseChild(child);
    child.position_ = placement.at.value_or(child.position_);
    child.z_ = placement.z.value_or(child.z_);
    child.scale_ = placement.scale.value_or(child.scale_);
    child.rotation_ = placement.rotation.value_or(child.rotation_);
    child.anchor_ = placement.anchor.value_or(child.anchor_);
    child.setOpacity(placement.opacity.value_or(child.opacity_));
    child.visible_ = placement.visible.value_or(child.visible_);
    child.tag_ = placement.tag.value_or(child.tag_);
    child.name_ = placement.name.value_or(child.name_);
    child.parent_ = this;
    // Needs z_ to be final, because the insertion point is searched by it.
    insertChild(child);
    // A node moved between two parents on stage sees no change here, so neither onExit nor onEnter
    // runs.
    child.setOnStage(onStage_);
}

void Node::insertChild(Node& child)
{
    children_.emplace(std::ranges::upper_bound(children_, child.z_, {}, [](const auto& other) { return other->z_; }),
                      &child);
}

void Node::eraseChild(Node& child)
{
    // The list may hold the last reference, and callers go on using the child after the erase.
    keepUntilFrameEnds(&child);
    std::erase(children_, &child);
}

void Node::removeFromParent()
{
    if (!parent_)
        return;
    // Runs onExit while the parent is still reachable, and before the actions are stopped, so that
    // any started there end too.
    setOnStage(false);
    stopActionsInTree();
    // Checked again because onExit may itself have removed the node.
    if (parent_)
        std::exchange(parent_, nullptr)->eraseChild(*this);
}

void Node::removeAllChildren()
{
    for (Node* child : children())
        child->removeFromParent();
}

Node* Node::firstChild(const std::function<bool(const Node&)>& matches) const
{
    const auto found = std::ranges::find_if(children_, [&](const auto& child) { return matches(*child); });
    return found == children_.end() ? nullptr : found->get();
}

void Node::forEachInTree(const std::function<void(Node&)>& visit)
{
    auto child = children_.begin();
    // Children with z -1, 0 and 2 are visited as -1, this node, 0, 2.
    for (; child != children_.end() && (*child)->z_ < 0; ++child)
        (*child)->forEachInTree(visit);
    visit(*this);
    for (; child != children_.end(); ++child)
        (*child)->forEachInTree(visit);
}

void Node::setOnStage(bool onStage)
{
    if (onStage_ == onStage)
        return;
    // Set before any callback, so that a child added by one takes the new state from adopt; the
    // copied list below would miss it.
    onStage_ = onStage;
    for (Node* child : children())
        if (child->parent_ == this)
            child->setOnStage(onStage_);
    if (onStage)
        onEnter();
    else
        onExit();
}

} // namespace engine
