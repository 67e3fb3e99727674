#pragma once

#include "engine/scene/Node.h"

#include <memory>

struct cpBody;
struct cpConstraint;
struct cpSpace;

namespace engine {

/// A point mass at the middle of a node's content box. It never turns, and collides with nothing.
class PhysicsBody {
public:
    /// In world space.
    Vec2 position() const;

private:
    friend class PhysicsWorld;

    PhysicsBody(cpBody* body, Node& node, float damping);
    bool isDynamic() const;
    Vec2 nodeCentre() const;
    void setPosition(Vec2 position);
    void moveNode();

    std::unique_ptr<cpBody, void (*)(cpBody*)> body_;
    Ref<Node> node_;
    float damping_;
};

/// Bodies under gravity, tied together by joints. A screen steps it at the start of its update, so that what it then
/// draws between the bodies fits this frame. Bodies live as long as their world.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();

    void setGravity(Vec2 gravity);

    /// A body that falls and moves its node. Its speed dies away at the rate `damping`, per second.
    PhysicsBody* addDynamicBody(Node& node, float damping = 0);
    /// A body that only follows its node.
    PhysicsBody* addAnchorBody(Node& node);
    /// Keeps a dynamic body between two distances from another.
    void addLimitJoint(PhysicsBody* hanging, PhysicsBody* anchor, float minLength, float maxLength);

    void step(float seconds);

private:
    struct Joint {
        std::unique_ptr<cpConstraint, void (*)(cpConstraint*)> constraint;
        PhysicsBody* hanging;
        PhysicsBody* anchor;
        float maxLength;

        void pullTaut() const;
    };

    PhysicsBody* addBody(cpBody* body, Node& node, float damping);

    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    std::vector<Joint> joints_;
    // Last, because freeing the space still reads its bodies.
    std::unique_ptr<cpSpace, void (*)(cpSpace*)> space_;
};

} // namespace engine
