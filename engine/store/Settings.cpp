/*
 * Keeps one process-wide map of typed values, filled from a JSON file and written back whole on a
 * change. A public call locks the store's mutex, reaches the map through Loaded(), which reads the
 * file the first time, and looks keys up as AsStored cleans them. Setters and deletions with
 * something to write pass the map to Write and return its result. Load, Loaded, SetAside and Write
 * take no lock themselves: the mutex is not recursive, so their caller must already hold it.
 */
#include "engine/store/Settings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/store/FileIO.h"
#include "engine/store/JsonText.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
using Value = std::variant<int, float, std::string>;
using json = nlohmann::json;

// One instance serves the whole process. Its fields, the path included, are read and changed only
// while the mutex is held.
struct Store {
    std::mutex mutex;
    bool loaded = false;
    bool writable = true;  // false when an unreadable file could not be moved aside: it must not be replaced
    bool dirty = false;    // memory holds changes the file lacks
    fs::path path;
    std::map<std::string, Value, std::less<>> values;
};
Store& TheStore() {
    static Store store;
    return store;
}

// Reads one entry; nullopt for a value of no stored type (which means the file was not written by us).
std::optional<Value> ToValue(const json& v) {
    // True for signed and unsigned numbers alike, which the library keeps apart. 3000000000 is
    // unsigned and above int's maximum, so it is rejected rather than wrapped to a negative int.
    if (v.is_number_integer()) {
        if (v.is_number_unsigned()) {
            auto u = v.get<uint64_t>();
            if (u > uint64_t(std::numeric_limits<int>::max())) return std::nullopt;
            return Value(int(u));
        }
        auto i = v.get<int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
        return Value(int(i));
    }
    if (v.is_number_float()) {
        // 1e300 is finite as a double but not as a float, so the test comes after the narrowing.
        float f = float(v.get<double>());
        if (!std::isfinite(f)) return std::nullopt;
        return Value(f);
    }
    if (v.is_string()) return Value(v.get<std::string>());
    return std::nullopt;
}

// The text as the file holds it: invalid UTF-8 becomes U+FFFD the way the writer replaces it, so that keys
// and values read the same before and after a restart (and two keys never collapse into one on disk only).
std::string AsStored(std::string_view text) {
    auto isAscii = [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; };
    if (std::all_of(text.begin(), text.end(), isAscii)) return std::string(text);
    // Writing with replacement and parsing the result back applies the library's own substitution,
    // the same one Write uses.
    std::string quoted = json(std::string(text)).dump(-1, ' ', false, json::error_handler_t::replace);
    return json::parse(quoted).get<std::string>();
}

// Clears nothing itself: it relies on Load having emptied the values already.
void SetAside(Store& s, const std::string& why) {
    Log::Error("Settings file " + s.path.string() + " is damaged (" + why + "); starting with empty settings");
    if (!MoveAside(s.path, DamagedSuffix())) {
        s.writable = false;
        Log::Error("Settings will not be saved this run, so that " + s.path.string() + " is not replaced");
    }
}

void Load(Store& s) {
    // Set before anything can fail, so a missing or damaged file counts as loaded and is not read
    // again at the next access.
    s.loaded = true;
    s.writable = true;
    s.dirty = false;
    s.values.clear();
    s.path = DataFolder::Root() / "settings.json";
    std::string error;
    auto bytes = ReadFileBytes(s.path, &error);
    if (!bytes) {
        // A prefix test. A missing file is normal on a first run and leaves an empty, writable
        // store; any other read error is treated as damage.
        if (error.rfind("not found", 0) != 0) SetAside(s, error);
        return;
    }
    json doc = ParseWholeJson(*bytes);
    if (doc.is_discarded() || !doc.is_object()) return SetAside(s, "not a JSON object");
    // Entries are collected apart, so an unsupported one halfway through leaves the store empty
    // instead of half filled.
    std::map<std::string, Value, std::less<>> values;
    for (auto& [key, v] : doc.items()) {
        auto value = ToValue(v);
        if (!value) return SetAside(s, "unsupported value for \"" + key + "\"");
        values.emplace(key, std::move(*value));
    }
    s.values = std::move(values);
}

Store& Loaded() {
    Store& s = TheStore();
    if (!s.loaded) Load(s);
    return s;
}

bool Write(Store& s) {
    if (!s.writable) {
        Log::Error("Settings not saved: " + s.path.string() + " could not be read or moved aside");
        NoteSaveFailure(s.path.filename().string());
        return false;
    }
    json doc = json::object();
    for (auto& entry : s.values) {
        const std::string& key = entry.first;
        // The type held picks the JSON form: int 2 is written as 2 and float 2 as 2.0, so ToValue
        // restores the same type on the next load.
        std::visit([&](auto& v) { doc[key] = v; }, entry.second);
    }
    std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    // After a failed write, setting the same value again retries instead of returning early in
    // Set.
    s.dirty = !WriteFileAtomic(s.path, text);
    return !s.dirty;
}

template <class T>
T Get(std::string_view key, T fallback) {
    // Locked before Loaded(), or two threads making the first call could both run Load.
    std::lock_guard lock(TheStore().mutex);
    Store& s = Loaded();
    auto it = s.values.find(AsStored(key));
    if (it == s.values.end()) return fallback;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return fallback;
}

bool Set(std::string_view rawKey, Value value) {
    std::lock_guard lock(TheStore().mutex);
    Store& s = Loaded();
    std::string key = AsStored(rawKey);
    // Cleaned before the comparison below; otherwise a text with invalid bytes would differ from
    // its stored form and be written again on each call.
    if (auto* text = std::get_if<std::string>(&value)) *text = AsStored(*text);
    auto it = s.values.find(key);
    if (it != s.values.end()) {
        // Variant equality includes the type, so setting float 1 over int 1 counts as a change.
        if (it->second == value && !s.dirty) return true;
        it->second = std::move(value);
    } else {
        s.values.emplace(std::move(key), std::move(value));
    }
    return Write(s);
}
}  // namespace

int Settings::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }
float Settings::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }
std::string Settings::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}

bool Settings::HasKey(std::string_view key) {
    std::lock_guard lock(TheStore().mutex);
    Store& s = Loaded();
    return s.values.find(AsStored(key)) != s.values.end();
}

bool Settings::SetInt(std::string_view key, int value) { return Set(key, value); }
bool Settings::SetFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity: the library would write null, which ToValue rejects, and the
    // next load would set the whole file aside.
    if (!std::isfinite(value)) {
        Log::Error("Settings: refused a non-finite value for \"" + std::string(key) + "\"");
        return false;
    }
    return Set(key, value);
}
bool Settings::SetString(std::string_view key, std::string_view value) { return Set(key, std::string(value)); }

bool Settings::DeleteKey(std::string_view key) {
    std::lock_guard lock(TheStore().mutex);
    Store& s = Loaded();
    auto it = s.values.find(AsStored(key));
    // While an earlier write is still owed, even deleting an absent key goes on to Write.
    if (it == s.values.end() && !s.dirty) return true;
    if (it != s.values.end()) s.values.erase(it);
    return Write(s);
}

bool Settings::DeleteAll() {
    std::lock_guard lock(TheStore().mutex);
    Store& s = Loaded();
    s.values.clear();
    return Write(s);
}

bool Settings::Save() {
    std::lock_guard lock(TheStore().mutex);
    return Write(Loaded());
}

void Settings::Reload() {
    std::lock_guard lock(TheStore().mutex);
    // Loaded() would skip the read once the store is loaded, so Load is called directly.
    Load(TheStore());
}

fs::path Settings::FilePath() {
    std::lock_guard lock(TheStore().mutex);
    return Loaded().path;
}

}  // namespace engine
