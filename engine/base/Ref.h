#pragma once

#include <concepts>
#include <utility>

namespace engine {

/// The base of everything that is reference counted. Main thread only.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// How many objects exist, for finding leaks.
    static int liveCount();

private:
    template <class T>
    friend class Ref;

    void hold() const { ++holders_; }
    void letGo() const;

    mutable int holders_ = 0;
};

/// Keeps an object alive, and is used like a pointer to it.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* object) : object_(object)
    {
        if (object_)
            object_->hold();
    }
    Ref(const Ref& other) : Ref(other.object_) {}
    Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~Ref()
    {
        if (object_)
            object_->letGo();
    }
    Ref& operator=(Ref other) noexcept
    {
        std::swap(object_, other.object_);
        return *this;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    operator T*() const { return object_; }

private:
    T* object_ = nullptr;
};

void keepUntilFrameEnds(Object* object);

/// Lets go of what was kept for this frame. The director calls it after each step.
void releaseFrameObjects();

/// A new object. It lives to the end of the frame unless a parent or a `Ref` holds it.
template <std::derived_from<Object> T, class... Arguments>
T* make(Arguments&&... arguments)
{
    T* object = new T(std::forward<Arguments>(arguments)...);
    keepUntilFrameEnds(object);
    return object;
}

} // namespace engine
