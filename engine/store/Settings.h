#pragma once
// The key-value settings store: typed ints, floats and texts in one small file, "settings.json" in the
// data folder. Loaded on first use from the data folder of that moment; every change is written to the
// disk at once (atomically), so nothing is lost when the app is killed. A value is read only as the type it
// was stored with; any other type reads as the default. A damaged file is moved aside and logged, and the
// store starts empty.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    static int         GetInt(std::string_view key, int defaultValue = 0);
    static float       GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool        HasKey(std::string_view key);

    // Each returns whether the file now holds the change; a failed write is logged, the value is kept in
    // memory and the next change or Save() writes it again. Setting a value a key already has writes nothing.
    static bool SetInt(std::string_view key, int value);
    static bool SetFloat(std::string_view key, float value);  // NaN and infinities are refused (logged)
    static bool SetString(std::string_view key, std::string_view value);  // invalid UTF-8 is stored as U+FFFD
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();
    static bool Save();

    // Drops what is in memory and reads the file again from DataFolder::Root() as it is now: a restart, for
    // tests, or a new data folder after DataFolder::SetRoot.
    static void Reload();
    static std::filesystem::path FilePath();  // the file in use
};

}  // namespace engine
