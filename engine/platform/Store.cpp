/*
 * Keeps typed values in a map in memory and mirrors them to one JSON object on disk. `open` loads
 * a whole file or sets it aside, setting a value touches only the map and the changed mark, and
 * `flush` rewrites the whole file through `replaceFile`. With an empty path nothing is saved, but
 * the map goes on working.
 */
#include "engine/platform/Store.h"

#include "engine/base/Log.h"
#include "engine/platform/Files.h"

#include <rapidjson/document.h>
#include <rapidjson/writer.h>

namespace engine {
namespace {

using Entries = std::map<std::string, Store::Value>;
using Writer = rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>, rapidjson::CrtAllocator,
                                 rapidjson::kWriteNanAndInfFlag>;

std::string textOf(const rapidjson::Value& value)
{
    return {value.GetString(), value.GetStringLength()};
}

// All or nothing: a null, an array or a nested object as a value rejects the whole text, and so
// does empty text.
std::optional<Entries> parse(const std::string& text)
{
    rapidjson::Document document;
    // Iterative parsing keeps deep nesting off the call stack. NaN and infinity are accepted
    // because `Writer` writes them.
    document.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseNanAndInfFlag>(text.c_str());
    if (document.HasParseError() || !document.IsObject())
        return std::nullopt;

    Entries entries;
    for (const auto& [key, value] : document.GetObject()) {
        Store::Value& entry = entries[textOf(key)];
        // `IsNumber` holds for integers too, so `IsInt` is asked first: 5 loads as an int, 5.0 and
        // 3000000000 as floats.
        if (value.IsBool())
            entry = value.GetBool();
        else if (value.IsInt())
            entry = value.GetInt();
        else if (value.IsNumber())
            entry = value.GetFloat();
        else if (value.IsString())
            entry = textOf(value);
        else
            return std::nullopt;
    }
    return entries;
}

void write(Writer& writer, bool value)
{
    writer.Bool(value);
}
void write(Writer& writer, int value)
{
    writer.Int(value);
}
// A whole number keeps its decimal point, as in 2.0, so it loads as a float again.
void write(Writer& writer, float value)
{
    writer.Double(value);
}
void write(Writer& writer, const std::string& value)
{
    writer.String(value.data(), value.size());
}

std::string serialise(const Entries& entries)
{
    rapidjson::StringBuffer text;
    Writer writer(text);
    writer.StartObject();
    for (const auto& [key, entry] : entries) {
        write(writer, key);
        std::visit([&](const auto& value) { write(writer, value); }, entry);
    }
    writer.EndObject();
    return text.GetString();
}

} // namespace

Store& store()
{
    static Store instance;
    return instance;
}

void Store::open(const std::string& path)
{
    // Pending changes must reach the old path before it is replaced.
    close();
    path_ = path;
    if (!fileExists(path))
        return;
    if (auto entries = parse(readFile(path).value_or("")))
        entries_ = std::move(*entries);
    else
        setFileAside();
}

void Store::setFileAside()
{
    std::string aside = path_ + ".damaged";
    // Renaming onto an earlier damaged file would replace it, so a free name is sought first.
    for (int number = 2; fileExists(aside); ++number)
        aside = format("%s.damaged%d", path_.c_str(), number);

    if (renameFile(path_, aside)) {
        logLine("The store cannot be read and was set aside as %s", aside.c_str());
    } else {
        logLine("The store %s cannot be read or set aside; nothing will be saved", path_.c_str());
        // Without a path `flush` returns early and leaves the unreadable file as it is.
        path_.clear();
    }
}

void Store::flush()
{
    if (!changed_ || path_.empty())
        return;
    // After a failure the changes stay due, so the next step tries again.
    changed_ = !replaceFile(path_, serialise(entries_));
    // Logged once per run of failures; a successful write rearms it.
    if (changed_ && !failing_)
        logLine("The store %s cannot be written", path_.c_str());
    failing_ = changed_;
}

void Store::close()
{
    flush();
    *this = {};
}

template <class T>
T Store::get(const std::string& key, const T& fallback) const
{
    const auto entry = entries_.find(key);
    // Nothing is converted: an int 3 asked for as a float gives the fallback.
    const T* value = entry == entries_.end() ? nullptr : std::get_if<T>(&entry->second);
    return value ? *value : fallback;
}

bool Store::getBool(const std::string& key, bool fallback) const
{
    return get(key, fallback);
}

int Store::getInt(const std::string& key, int fallback) const
{
    return get(key, fallback);
}

float Store::getFloat(const std::string& key, float fallback) const
{
    return get(key, fallback);
}

std::string Store::getString(const std::string& key, const std::string& fallback) const
{
    return get(key, fallback);
}

void Store::set(const std::string& key, const Value& value)
{
    const auto [entry, added] = entries_.try_emplace(key, value);
    // Storing an equal value causes no write. The type counts too, so going from int 1 to float 1
    // is a change.
    changed_ = changed_ || added || entry->second != value;
    entry->second = value;
}

} // namespace engine
