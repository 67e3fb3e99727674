#pragma once

#include <map>
#include <string>
#include <variant>

namespace engine {

/// The key/value store. It is read from memory, and what one step writes reaches the disk together.
/// An entry that is absent or of another type reads as the fallback. Main thread only.
class Store {
public:
    using Value = std::variant<bool, int, float, std::string>;

    /// Starts over with the entries of a file. One that cannot be understood is set aside, never overwritten.
    void open(const std::string& path);
    /// Writes the file if anything has changed. The director calls it after each step.
    void flush();
    /// Flushes and forgets everything. Without a file the store lives in memory alone.
    void close();

    bool getBool(const std::string& key, bool fallback = false) const;
    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = {}) const;

    void setBool(const std::string& key, bool value) { set(key, value); }
    void setInt(const std::string& key, int value) { set(key, value); }
    void setFloat(const std::string& key, float value) { set(key, value); }
    void setString(const std::string& key, const std::string& value) { set(key, value); }

    const std::map<std::string, Value>& entries() const { return entries_; }

private:
    template <class T>
    T get(const std::string& key, const T& fallback) const;
    void set(const std::string& key, const Value& value);
    void setFileAside();

    std::string path_;
    std::map<std::string, Value> entries_;
    bool changed_ = false;
    bool failing_ = false;
};

Store& store();

} // namespace engine
