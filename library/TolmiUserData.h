#pragma once

#include <string>

namespace fair {

/// Progress and settings in the engine's store, with names and values encoded under the app's own key.
/// A load that finds no encoded entry takes over a plain one of the same name. Main thread only.
class TolmiUserData {
public:
    TolmiUserData() = delete;

    /// Sets the key up. A save or load that comes before it throws `std::invalid_argument`.
    static void init();

    static void SaveStringData(const std::string& key, const std::string& value);
    static void SaveIntData(const std::string& key, int value);
    static void SaveBoolData(const std::string& key, bool value);
    static void SaveFloatData(const std::string& key, float value);

    static std::string LoadStringData(const std::string& key, const std::string& fallback);
    static int LoadIntData(const std::string& key, int fallback);
    static bool LoadBoolData(const std::string& key, bool fallback);
    static float LoadFloatData(const std::string& key, float fallback);

    /// The key.
    static inline std::string _raw;
    /// The letters that separate the numbers of a stored value.
    static const std::string _alphabets;

private:
    /// From the key archive, or else `_setKey`.
    static void _setSuperKey();
    /// The fallback key.
    static void _setKey();
    static void _checkSuperKey();

    static std::string _EncryptString(const std::string& text, bool isKey = false);
    static std::string _EncryptInt(int value);
    static std::string _EncryptFloat(float value);
    static std::string _EncryptBool(bool value);
    static std::string _DecryptString(const std::string& stored);
    static int _DecryptInt(const std::string& stored);
    static float _DecryptFloat(const std::string& stored);
    static bool _DecryptBool(const std::string& stored);

    /// The name of the store's entry for a key name. Every save and load starts here.
    static std::string storedKey(const std::string& key);
};

} // namespace fair
