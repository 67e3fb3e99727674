#pragma once

#include "engine/action/Action.h"
#include "engine/base/Colour.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Canvas;

/// How a node is set up as it is added. What is left out stays as it is.
struct Placement {
    std::optional<Vec2> at{};
    std::optional<int> z{};
    std::optional<Scale> scale{};
    std::optional<float> rotation{};
    std::optional<Vec2> anchor{};
    std::optional<int> opacity{};
    std::optional<bool> visible{};
    std::optional<int> tag{};
    std::optional<std::string> name{};
};

/// Names one run of an action, for stopping it. The default names none.
enum class ActionId : std::uint64_t {};

/// A member of the scene tree. y is up, angles are degrees clockwise, and a child's position counts from the
/// lower-left corner of its parent's content box.
class Node : public Object {
public:
    static constexpr int noTag = -1;

    Node();
    ~Node() override;

    // Place and shape.

    Vec2 position() const { return position_; }
    float x() const { return position_.x; }
    float y() const { return position_.y; }
    void setPosition(Vec2 position) { position_ = position; }
    void setX(float x) { position_.x = x; }
    void setY(float y) { position_.y = y; }
    void shift(Vec2 offset) { position_ += offset; }

    Vec2 scale() const { return scale_; }
    void setScale(Scale scale) { scale_ = scale; }
    void setScaleX(float x) { scale_.x = x; }
    void setScaleY(float y) { scale_.y = y; }

    float rotation() const { return rotation_; }
    void setRotation(float angle) { rotation_ = angle; }
    Vec2 skew() const { return skew_; }
    void setSkew(Vec2 angles) { skew_ = angles; }

    /// The pivot, in fractions of the content box.
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 anchor) { anchor_ = anchor; }

    /// The content box, before any scaling.
    Size size() const { return size_; }
    float width() const { return size_.width; }
    float height() const { return size_.height; }
    void setSize(Size size) { size_ = size; }

    /// From this node's space to its parent's.
    Transform transform() const;
    Transform worldTransform() const;
    Vec2 toWorld(Vec2 local) const { return worldTransform()(local); }
    Vec2 toLocal(Vec2 world) const { return worldTransform().inverse()(world); }
    Vec2 worldPosition() const { return parent_ ? parent_->toWorld(position_) : position_; }

    /// In the parent's space, with scale, skew and rotation.
    virtual Rect boundingBox() const;
    Rect worldBox() const;

    // Look.

    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    /// Visible, like every ancestor, and not scaled to nothing.
    bool isShown() const;

    /// From 0 to 255.
    int opacity() const { return opacity_; }
    void setOpacity(int opacity);
    /// The tint; its alpha is not used.
    Colour colour() const { return colour_; }
    void setColour(Colour colour) { colour_ = colour; }

    /// Whether the children fade, or are tinted, with this node.
    bool cascadesOpacity() const { return cascadesOpacity_; }
    bool cascadesColour() const { return cascadesColour_; }
    void setCascadesOpacity(bool on) { cascadesOpacity_ = on; }
    void setCascadesColour(bool on) { cascadesColour_ = on; }

    /// Order among the siblings; below 0 is behind the parent. A change counts as adding again.
    int z() const { return z_; }
    void setZ(int z);
    /// Overrides the order of the tree, for this node alone.
    float globalZ() const { return globalZ_; }
    void setGlobalZ(float z) { globalZ_ = z; }

    /// The cameras that see this node, a bit each. Setting it reaches the present children too.
    unsigned cameraMask() const { return cameraMask_; }
    void setCameraMask(unsigned mask);

    /// Draws the node itself, not its children.
    virtual void draw(Canvas&) const {}

    // The tree.

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    /// Adds a child and returns it. A child that has a parent is moved, and keeps its actions.
    template <std::derived_from<Node> T>
    T* add(T* child, const Placement& placement = {})
    {
        adopt(*child, placement);
        return child;
    }
    template <std::derived_from<Node> T>
    T* add(T* child, int z)
    {
        return add(child, {.z = z});
    }
    template <class T, class Where = Placement>
    T* add(const Ref<T>& child, const Where& where = {})
    {
        return add(child.get(), where);
    }

    /// Ends the actions of the node and all below it. The node stays usable to the end of the frame.
    void removeFromParent();
    void removeAllChildren();

    Node* parent() const { return parent_; }
    /// In drawing order. Use `children` to change the tree while going through them.
    const std::vector<Ref<Node>>& childRefs() const { return children_; }
    std::vector<Node*> children() const { return {children_.begin(), children_.end()}; }

    /// The first direct child of that name, or null; null too when it is not a `T`.
    template <class T = Node>
    T* childNamed(std::string_view name) const
    {
        return dynamic_cast<T*>(firstChild([name](const Node& child) { return child.name_ == name; }));
    }
    template <class T = Node>
    T* childTagged(int tag) const
    {
        return dynamic_cast<T*>(firstChild([tag](const Node& child) { return child.tag_ == tag; }));
    }

    /// Visits this node and all below it in the order of the tree. `visit` must not change the tree.
    void forEachInTree(const std::function<void(Node&)>& visit);

    // Time. Actions and updates run only while the node is on stage.

    bool isOnStage() const { return onStage_; }

    /// The action reads its start values at the next step.
    ActionId run(Action action);
    /// Calls `function` once, or again and again. Both are actions of this node.
    ActionId after(float seconds, std::function<void()> function);
    ActionId every(float seconds, std::function<void()> function);
    void stop(ActionId id);
    void stopAllActions();
    int actionCount() const;

    /// Has `update` called every step, after the actions.
    void startUpdates() { updating_ = true; }
    void stopUpdates() { updating_ = false; }

protected:
    virtual void update(float /*seconds*/) {}
    /// Called when the node comes on stage, and when it leaves it or its scene is covered.
    virtual void onEnter() {}
    virtual void onExit() {}

    /// Makes the position that of the lower-left corner, while the node still scales and turns about its anchor.
    void placeByCorner() { placedByCorner_ = true; }

private:
    friend class Director;
    struct RunningAction;

    void adopt(Node& child, const Placement& placement);
    void insertChild(Node& child);
    void eraseChild(Node& child);
    Node* firstChild(const std::function<bool(const Node&)>& matches) const;
    void setOnStage(bool onStage);
    void stopActionsInTree();
    /// One step for the whole tree: first every action, then every update.
    void advanceTree(double seconds);

    Vec2 position_;
    Vec2 scale_{1, 1};
    Vec2 skew_;
    Vec2 anchor_;
    Size size_;
    float rotation_ = 0;
    float globalZ_ = 0;
    int z_ = 0;
    int opacity_ = 255;
    int tag_ = noTag;
    unsigned cameraMask_ = 1;
    Colour colour_;
    bool visible_ = true;
    bool cascadesOpacity_ = false;
    bool cascadesColour_ = false;
    bool placedByCorner_ = false;
    bool onStage_ = false;
    bool updating_ = false;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<Ref<Node>> children_;
    std::vector<std::shared_ptr<RunningAction>> actions_;
};

} // namespace engine
