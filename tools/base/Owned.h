#pragma once

#include <memory>

namespace packer {

template <auto release>
struct Releaser {
    template <class T>
    void operator()(T* handle) const
    {
        release(handle);
    }
};

/// A C handle with the function that frees it.
template <class T, auto release>
using Owned = std::unique_ptr<T, Releaser<release>>;

} // namespace packer
