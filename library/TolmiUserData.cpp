/*
 * Stores settings with names and values encoded: each byte is combined with a key byte by
 * exclusive or and written as a decimal number with a separator after it. `init` sets the key
 * `_raw`, from an archive or else from a fixed fallback, and has to run before the first save or
 * load. Saving turns a value into text and encodes it; loading looks for the encoded entry first
 * and takes over a plain one when there is none. Since names and values both depend on the key, it
 * has to stay the same from one start to the next.
 */
#include "library/TolmiUserData.h"

#include "Settings.h"
#include "engine/platform/Files.h"
#include "engine/platform/Store.h"
#include "engine/platform/Zip.h"
#include "library/Engine.h"

#include <stdexcept>

namespace fair {
namespace {

constexpr char keySeparator = 'O';
constexpr int lastSeparator = 40;

char randomSeparator()
{
    return TolmiUserData::_alphabets[randomInt(0, lastSeparator)];
}

/// The key repeats under a text that is longer than it.
unsigned char keyByte(std::size_t position)
{
    return TolmiUserData::_raw[position % TolmiUserData::_raw.size()];
}

std::optional<std::string> keyFromArchive()
{
    const auto firstHalf = readFile("internal/data/aadt.tolmi");
    const auto secondHalf = readFile("internal/data/abdt.tolmi");
    const std::string path = writableFolder() + "tbbt.zip";
    if (!firstHalf || !secondHalf)
        return std::nullopt;
    // A copy that is right already is kept: on a full disk, writing it again would cost the key and so the stars.
    const std::string joined = *firstHalf + *secondHalf;
    // A missing copy compares unequal too, and so is written.
    if (readFile(path) != joined && !writeFile(path, joined))
        return std::nullopt;

    constexpr std::size_t headSize = 3;
    constexpr std::size_t tailSize = 100;
    ZipReader archive(path);
    // The archive's first entry gives the end of the key and its second the beginning: 3 and 100
    // bytes make 103. If either is too short there is no key at all, and the fallback is used.
    const std::string tail = archive.readEntry().value_or("");
    const std::string head = archive.nextEntry() ? archive.readEntry().value_or("") : "";
    if (head.size() < headSize || tail.size() < tailSize)
        return std::nullopt;
    return head.substr(0, headSize) + tail.substr(0, tailSize);
}

/// Nothing when the store has no such text.
std::optional<std::string> storedText(const std::string& storedKey)
{
    const auto entry = store().entries().find(storedKey);
    if (entry == store().entries().end() || !std::holds_alternative<std::string>(entry->second))
        return std::nullopt;
    return std::get<std::string>(entry->second);
}

/// Gives a plain entry its encoded copy.
template <class T, class Save>
T takeOver(const std::string& key, const T& plain, const T& fallback, Save save)
{
    // A plain value that equals the fallback may just mean that there is no entry, so nothing is
    // saved for it.
    if (plain != fallback)
        save(key, plain);
    return plain;
}

} // namespace

// No digit may stand in here: it would run into the number before it when a text is decoded.
const std::string TolmiUserData::_alphabets = settings::separatorTable;

void TolmiUserData::init()
{
    _setSuperKey();
}

void TolmiUserData::_setSuperKey()
{
    if (const auto key = keyFromArchive())
        _raw = *key;
    else
        _setKey();
}

void TolmiUserData::_setKey()
{
    _raw = settings::fallbackKey;
}

void TolmiUserData::_checkSuperKey()
{
    // `keyByte` divides by the key's length, so an empty key must not get past this.
    if (_raw.size() > 4)
        return;
    _setSuperKey();
    logLine("WARNING : Key Belum di set di awal");
    throw std::invalid_argument("Belum di init");
}

std::string TolmiUserData::storedKey(const std::string& key)
{
    _checkSuperKey();
    return _EncryptString(key, true);
}

void TolmiUserData::SaveStringData(const std::string& key, const std::string& value)
{
    // Made in a statement of its own: `storedKey` checks the key, and the order of a call's
    // arguments is not fixed, so `_EncryptString` could otherwise run first without a key.
    const std::string name = storedKey(key);
    store().setString(name, _EncryptString(value));
}

void TolmiUserData::SaveIntData(const std::string& key, int value)
{
    const std::string name = storedKey(key);
    store().setString(name, _EncryptInt(value));
}

void TolmiUserData::SaveBoolData(const std::string& key, bool value)
{
    const std::string name = storedKey(key);
    store().setString(name, _EncryptBool(value));
}

void TolmiUserData::SaveFloatData(const std::string& key, float value)
{
    const std::string name = storedKey(key);
    store().setString(name, _EncryptFloat(value));
}

std::string TolmiUserData::LoadStringData(const std::string& key, const std::string& fallback)
{
    const auto stored = storedText(storedKey(key));
    return stored ? _DecryptString(*stored) : takeOver(key, store().getString(key, fallback), fallback, SaveStringData);
}

int TolmiUserData::LoadIntData(const std::string& key, int fallback)
{
    const auto stored = storedText(storedKey(key));
    return stored ? _DecryptInt(*stored) : takeOver(key, store().getInt(key, fallback), fallback, SaveIntData);
}

bool TolmiUserData::LoadBoolData(const std::string& key, bool fallback)
{
    const auto stored = storedText(storedKey(key));
    return stored ? _DecryptBool(*stored) : takeOver(key, store().getBool(key, fallback), fallback, SaveBoolData);
}

float TolmiUserData::LoadFloatData(const std::string& key, float fallback)
{
    const auto stored = storedText(storedKey(key));
    return stored ? _DecryptFloat(*stored) : takeOver(key, store().getFloat(key, fallback), fallback, SaveFloatData);
}

std::string TolmiUserData::_EncryptString(const std::string& text, bool isKey)
{
    std::string stored;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, because a minus sign would read back as a separator.
        stored += std::to_string(static_cast<unsigned char>(text[i]) ^ keyByte(i));
        // A name has to come out the same each time to be found again, so its separator is fixed.
        // With a key byte of 3, 'A' (65) becomes 66, and in a name "66O".
        stored += isKey ? keySeparator : randomSeparator();
    }
    return stored;
}

std::string TolmiUserData::_EncryptInt(int value)
{
    return _EncryptString(format("%d", value));
}

std::string TolmiUserData::_EncryptFloat(float value)
{
    return _EncryptString(format("%f", value));
}

std::string TolmiUserData::_EncryptBool(bool value)
{
    const std::string word = value ? "true" : "false";
    // The three random characters are part of the text, which comes to 11 characters for true and
    // 13 for false. `_DecryptBool` looks at the beginning alone.
    return _EncryptString(word + std::string{randomSeparator(), randomSeparator(), randomSeparator()} + word);
}

std::string TolmiUserData::_DecryptString(const std::string& stored)
{
    std::string text;
    unsigned number = 0;
    for (const char c : stored) {
        // Digits gather into a number until a separator ends it: "66O" gives 6, then 66, and with
        // a key byte of 3 the character 65. `text.size()` is at that point the character's index,
        // and so that of its key byte.
        if (c >= '0' && c <= '9')
            number = number * 10 + (c - '0');
        else
            text += static_cast<char>(std::exchange(number, 0) ^ keyByte(text.size()));
    }
    return text;
}

int TolmiUserData::_DecryptInt(const std::string& stored)
{
    // Text that does not begin with a number gives 0.
    return static_cast<int>(std::strtol(_DecryptString(stored).c_str(), nullptr, 10));
}

float TolmiUserData::_DecryptFloat(const std::string& stored)
{
    return std::strtof(_DecryptString(stored).c_str(), nullptr);
}

bool TolmiUserData::_DecryptBool(const std::string& stored)
{
    return _DecryptString(stored).starts_with("true");
}

} // namespace fair
