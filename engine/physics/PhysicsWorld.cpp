/*
 * Wraps a Chipmunk space in which point masses tied by slide joints move scene nodes. Between
 * steps the nodes' places count: each step reads them into the bodies, damps the speeds, runs the
 * solver, and writes the result back to the nodes of dynamic bodies. Joints keep plain pointers to
 * bodies, which stay valid because the world holds each body by its own pointer until it is
 * destroyed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <chipmunk/chipmunk.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace engine {
namespace {

/// Under strong gravity a body crosses much of a short line in one step of the game.
constexpr int substeps = 4;

/// Discards what is written to standard output for as long as it lives.
class MutedOutput {
public:
    MutedOutput() : saved_(dup(STDOUT_FILENO)), sink_(open("/dev/null", O_WRONLY | O_CLOEXEC)) { redirectTo(sink_); }
    MutedOutput(const MutedOutput&) = delete;
    ~MutedOutput()
    {
        redirectTo(saved_);
        close(saved_);
        close(sink_);
    }

private:
    void redirectTo(int descriptor) const
    {
        // Text still buffered goes to the target it was written for; without this the banner could
        // sit in the buffer and come out after the restoring.
        std::fflush(stdout);
        // Without a saved copy, standard output could not be restored, so it is left alone.
        if (saved_ >= 0)
            dup2(descriptor, STDOUT_FILENO);
    }

    int saved_;
    int sink_;
};

/// Chipmunk, as Debian builds it, prints a banner with its first space. Standard output belongs to the program.
cpSpace* newSpaceQuietly()
{
    const MutedOutput muted;
    return cpSpaceNew();
}

} // namespace

PhysicsBody::PhysicsBody(cpBody* body, Node& node, float damping)
    : body_(body, cpBodyFree), node_(&node), damping_(damping)
{
    setPosition(nodeCentre());
}

Vec2 PhysicsBody::position() const
{
    const cpVect position = cpBodyGetPosition(body_.get());
    return {position.x, position.y};
}

void PhysicsBody::setPosition(Vec2 position)
{
    cpBodySetPosition(body_.get(), {position.x, position.y});
}

bool PhysicsBody::isDynamic() const
{
    return cpBodyGetType(body_.get()) == CP_BODY_TYPE_DYNAMIC;
}

Vec2 PhysicsBody::nodeCentre() const
{
    return node_->toWorld(node_->size().centre());
}

void PhysicsBody::moveNode()
{
    // The shift is a distance in the parent's space, so both points are converted first; under a
    // parent scaled by 2, 10 in the world become 5.
    const Transform toParent = node_->parent() ? node_->parent()->worldTransform().inverse() : Transform{};
    node_->shift(toParent(position()) - toParent(nodeCentre()));
}

// The solver would let a jerked line stretch, and then fling the body back.
void PhysicsWorld::Joint::pullTaut() const
{
    const Vec2 line = hanging->position() - anchor->position();
    // Only shortens: at a limit of 100, a line of 125 is scaled by 0.8. The least length is left
    // to the solver.
    if (line.length() > maxLength)
        hanging->setPosition(anchor->position() + line * (maxLength / line.length()));
}

PhysicsWorld::PhysicsWorld() : space_(newSpaceQuietly(), cpSpaceFree) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setGravity(Vec2 gravity)
{
    cpSpaceSetGravity(space_.get(), {gravity.x, gravity.y});
}

PhysicsBody* PhysicsWorld::addDynamicBody(Node& node, float damping)
{
    return addBody(cpBodyNew(1, INFINITY), node, damping);
}

PhysicsBody* PhysicsWorld::addAnchorBody(Node& node)
{
    return addBody(cpBodyNewKinematic(), node, 0);
}

PhysicsBody* PhysicsWorld::addBody(cpBody* body, Node& node, float damping)
{
    bodies_.emplace_back(new PhysicsBody(body, node, damping));
    cpSpaceAddBody(space_.get(), body);
    return bodies_.back().get();
}

void PhysicsWorld::addLimitJoint(PhysicsBody* hanging, PhysicsBody* anchor, float minLength, float maxLength)
{
    cpConstraint* joint =
        cpSlideJointNew(hanging->body_.get(), anchor->body_.get(), cpvzero, cpvzero, minLength, maxLength);
    joints_.push_back({{joint, cpConstraintFree}, hanging, anchor, maxLength});
    cpSpaceAddConstraint(space_.get(), joint);
}

void PhysicsWorld::step(float seconds)
{
    for (const auto& body : bodies_) {
        body->setPosition(body->nodeCentre());
        cpBody* handle = body->body_.get();
        // Exponential, so that the loss does not depend on how time is cut into steps: a damping
        // of 2 over 0.5 s leaves e^-1, about 37%, in one step or in ten.
        cpBodySetVelocity(handle, cpvmult(cpBodyGetVelocity(handle), std::exp(-body->damping_ * seconds)));
    }

    const auto pullLinesTaut = [this] {
        for (const Joint& joint : joints_)
            joint.pullTaut();
    };
    pullLinesTaut();
    for (int i = 0; i < substeps; ++i)
        cpSpaceStep(space_.get(), seconds / substeps);
    // The solver may leave a line slightly too long, and this corrects it before the nodes move.
    pullLinesTaut();

    for (const auto& body : bodies_)
        if (body->isDynamic())
            body->moveNode();
}

} // namespace engine
