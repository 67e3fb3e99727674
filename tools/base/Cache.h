#pragma once

#include "tools/base/Files.h"

#include <functional>

namespace packer {

/// The hash of everything that a result is made from.
class Key {
public:
    /// This key with one more ingredient.
    [[nodiscard]] Key with(std::string_view ingredient) const;
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

/// Results kept on disk under their keys. Any number of threads and builds may use one folder at once.
class Cache {
public:
    explicit Cache(Path folder) : folder_(std::move(folder)) {}

    bool has(const Key& key) const;
    /// The kept result; `make` is called only when there is none.
    Bytes get(const Key& key, const std::function<Bytes()>& make) const;

private:
    Path fileOf(const Key& key) const;

    Path folder_;
};

} // namespace packer
