#include "engine/base/Ref.h"

#include <vector>

namespace engine {
namespace {

int objectsAlive = 0;

// Never destroyed: at exit, objects left in it would outlive the caches that they point into.
auto& frameObjects = *new std::vector<Ref<Object>>;

} // namespace

Object::Object()
{
    ++objectsAlive;
}

Object::~Object()
{
    --objectsAlive;
}

int Object::liveCount()
{
    return objectsAlive;
}

void Object::letGo() const
{
    if (--holders_ == 0)
        delete this;
}

void keepUntilFrameEnds(Object* object)
{
    frameObjects.emplace_back(object);
}

void releaseFrameObjects()
{
    // A destructor may hand in further objects.
    while (!frameObjects.empty())
        std::exchange(frameObjects, {});
}

} // namespace engine
