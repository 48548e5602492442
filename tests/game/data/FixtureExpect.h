/*
 * Compares a decoded value with its expected JSON by walking both together, and collects readable
 * differences instead of stopping at the first. Match handles one value and calls itself for list
 * items and dictionary pairs. For a record it starts a nested matcher, which the engine's record
 * visitor calls back through OnField and OnListBase, and those return to Match. All nested
 * matchers append to one shared list of differences. The round trip helper runs this comparison
 * twice, once on the fixture's bytes and once on the bytes our writer makes from the decoded
 * value.
 */
#pragma once
// Test helpers for the MS-NRBF fixtures: compares a bound value with the fixture's "nrbf-expect/1" JSON, member by
// member through the value's Visit, and reads fixture files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Field.h"
#include "engine/nrbf/Nrbf.h"

namespace Tarvel::fixture {

inline std::filesystem::path FixturePath(const std::string& relative) {
    return std::filesystem::path(TARVEL_TEST_FIXTURES) / "nrbf" / relative;
}

// A file that cannot be opened gives an empty vector, not an error, so the caller has to check for
// emptiness. Binary mode keeps the bytes from being translated on platforms that convert line
// ends.
inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Unlike ReadBytes this does not pass over an absent file: parsing an empty or malformed stream
// throws, which fails the running test.
inline nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// Collects every difference between a bound value and its expected JSON, with the member path.
class JsonMatcher : public engine::FieldVisitor {
public:
    // Keeps a reference to the caller's list, which must outlive the matcher.
    explicit JsonMatcher(std::vector<std::string>& diffs) : diffs_(diffs) {}

    // The pointer in ref must address storage of exactly the kind its type states, because the
    // casts below are unchecked. A mismatch is recorded under path and never thrown, so one run
    // can report several.
    void Match(engine::FieldRef ref, const nlohmann::json& j, const std::string& path) {
        using engine::FieldKind;
        auto differ = [&](const std::string& what) {
            // Expected text is cut at 120 characters so that a large list or record does not flood
            // the test output.
            std::string want = j.dump();
            if (want.size() > 120) want = want.substr(0, 120) + "...";
            diffs_.push_back(path + ": " + what + ", expected " + want);
        };
        const auto& t = *ref.type;
        switch (t.kind) {
            case FieldKind::Bool:
                if (!j.is_boolean() || j.get<bool>() != *static_cast<bool*>(ref.ptr))
                    differ(std::to_string(*static_cast<bool*>(ref.ptr)));
                break;
            case FieldKind::Int32:
                // The JSON number is read as 64 bits before comparing. Read as 32 bits, an
                // expected 4294967297 could wrap to 1 and wrongly match a stored 1.
                if (!j.is_number_integer() || j.get<int64_t>() != *static_cast<int32_t*>(ref.ptr))
                    differ(std::to_string(*static_cast<int32_t*>(ref.ptr)));
                break;
            case FieldKind::Int64:
                if (!j.is_number_integer() || j.get<int64_t>() != *static_cast<int64_t*>(ref.ptr))
                    differ(std::to_string(*static_cast<int64_t*>(ref.ptr)));
                break;
            case FieldKind::Enum:
                if (!j.is_number_integer() || j.get<int64_t>() != t.getEnum(ref.ptr)) differ(std::to_string(t.getEnum(ref.ptr)));
                break;
            case FieldKind::Float: {
                float f = *static_cast<float*>(ref.ptr);
                // The JSON double is narrowed to float first, since 0.1 as a double differs from
                // 0.1f widened. The sign bit is compared too because -0.0 == 0.0 is true. NaN and
                // the infinities have no JSON number, so the fixture spells them as strings, and
                // NaN needs isnan as it never equals itself.
                bool same = j.is_number() ? float(j.get<double>()) == f && std::signbit(float(j.get<double>())) == std::signbit(f)
                          : j == "NaN" ? std::isnan(f)
                          : j == "Infinity" ? f == INFINITY
                          : j == "-Infinity" ? f == -INFINITY : false;
                if (!same) differ(std::to_string(f));
                break;
            }
            case FieldKind::String: {
                const auto& s = *static_cast<std::string*>(ref.ptr);
                // A std::string cannot hold null, so an expected null is accepted as the empty
                // string.
                if (!(j.is_null() ? s.empty() : j.is_string() && j.get<std::string>() == s)) differ("\"" + s + "\"");
                break;
            }
            case FieldKind::DateTime: {
                auto& d = *static_cast<engine::DateTime*>(ref.ptr);
                // Indexed by the numeric value of the kind, so the order of these names must
                // follow that enum.
                const char* kinds[] = {"Unspecified", "Utc", "Local"};
                if (j["ticks"].get<int64_t>() != d.ticks || j["kind"] != kinds[int(d.kind)])
                    differ(std::to_string(d.ticks) + " " + kinds[int(d.kind)]);
                break;
            }
            case FieldKind::List: {
                size_t n = t.count(ref.ptr);
                // A null list in the fixture matches an empty bound list, because the bound
                // container has no null state.
                if (j.is_null()) {
                    if (n) differ(std::to_string(n) + " items");
                    break;
                }
                const auto& items = j["$items"];
                // With different counts only the counts are reported. Going on would index past
                // the shorter side and add noise for each shifted item.
                if (items.size() != n) {
                    differ(std::to_string(n) + " items");
                    break;
                }
                for (size_t i = 0; i < n; ++i)
                    Match({t.at(ref.ptr, i), t.elem}, items[i], path + "[" + std::to_string(i) + "]");
                break;
            }
            case FieldKind::Dictionary: {
                size_t n = t.count(ref.ptr);
                // The conditional yields a temporary array whose life the const reference extends
                // to the end of this case. Null counts as zero pairs.
                const auto& pairs = j.is_null() ? nlohmann::json::array() : j["$pairs"];
                if (pairs.size() != n) {
                    differ(std::to_string(n) + " pairs");
                    break;
                }
                // Pairs are compared by position, not looked up by key, so the bound dictionary
                // must keep the order of the stream. Each expected pair is a two-item array, key
                // first.
                for (size_t i = 0; i < n; ++i) {
                    std::string at = path + "{" + std::to_string(i) + "}";
                    Match({t.at(ref.ptr, i), t.key}, pairs[i][0], at + ".key");
                    Match({t.valueAt(ref.ptr, i), t.elem}, pairs[i][1], at + ".value");
                }
                break;
            }
            case FieldKind::Record: {
                if (!j.is_object()) {
                    differ("an object");
                    break;
                }
                // A wrong class name is recorded but the members are still compared, which shows
                // whether only the name differs.
                if (j.value("$class", "") != std::string(t.name)) diffs_.push_back(path + ": class " + std::string(t.name) + ", expected " + j.value("$class", ""));
                // Each record gets its own matcher because json_, path_ and matched_ describe a
                // single record. Reusing this one would let a nested record overwrite its parent's
                // state halfway through the visit.
                JsonMatcher inner(diffs_);
                inner.json_ = &j;
                inner.path_ = path;
                engine::VisitRecord(ref, inner);
                // Counts the members the fixture expects, to catch those the bound type lacks,
                // which the visit alone would never mention. Keys with "$" are metadata, except
                // "$items", which OnListBase counts. An object with "$class", "Id" and "$items"
                // therefore has two members.
                size_t members = 0;
                for (auto& [key, value] : j.items())
                    if (!key.starts_with("$") || key == "$items") ++members;
                if (members != inner.matched_) diffs_.push_back(path + ": " + std::to_string(inner.matched_) + " stored members, expected " + std::to_string(members));
                break;
            }
            default: diffs_.push_back(path + ": a field kind this matcher does not know"); break;
        }
    }

    void OnField(const char* name, engine::FieldRef ref, engine::FieldFlags flags) override {
        // Fields that are not stored are neither looked up nor counted, since the fixture has no
        // entry to match them.
        if (engine::HasFlag(flags, engine::FieldFlags::NotStored)) return;
        std::string at = path_ + "." + name;
        if (!json_->contains(name)) {
            diffs_.push_back(at + ": not in the fixture");
            return;
        }
        // Counted before the values are compared, so a wrong value gives its own difference
        // without also upsetting the member count.
        ++matched_;
        Match(ref, (*json_)[name], at);
    }
    // Handles a record that is itself a list. The whole record object is passed on, because the
    // List case of Match picks "$items" out of it.
    void OnListBase(engine::FieldRef items) override {
        ++matched_;
        Match(items, *json_, path_ + ".$items");
    }

private:
    std::vector<std::string>& diffs_;
    // Null in the outermost matcher, where only Match is called. The Record case sets it on the
    // nested matcher before the visit, and OnField and OnListBase depend on that.
    const nlohmann::json* json_ = nullptr;
    std::string path_;
    size_t matched_ = 0;
};

inline std::vector<std::string> Differences(engine::FieldRef ref, const nlohmann::json& expected) {
    std::vector<std::string> diffs;
    // Paths grow from "root", so a difference inside a list reads like "root.items[2].Id".
    JsonMatcher(diffs).Match(ref, expected, "root");
    return diffs;
}

// Decodes the fixture into T, checks it against its JSON, writes it again with our writer and checks that the
// new stream decodes to the same values.
template <class T>
void ExpectFixtureRoundTrip(const std::string& relative) {
    // Adds the fixture name to each failure below, as many tests may share this template.
    SCOPED_TRACE(relative);
    auto bytes = ReadBytes(FixturePath(relative));
    // A fatal assertion here leaves only this helper; the test that called it carries on.
    ASSERT_FALSE(bytes.empty()) << "missing fixture";
    auto expected = ReadJson(FixturePath(relative + ".json"));
    EXPECT_EQ(engine::nrbf::ClassNameOf(engine::TypeOf<T>()), expected["rootClass"].get<std::string>());

    T value;
    std::string error;
    ASSERT_TRUE(engine::nrbf::ReadObject(std::span<const uint8_t>(bytes), value, error)) << error;
    for (auto& d : Differences({&value, &engine::TypeOf<T>()}, expected["root"])) ADD_FAILURE() << d;

    // The rewritten stream is judged by the values it decodes to, not byte by byte, so a different
    // but equivalent layout passes.
    auto rewritten = engine::nrbf::WriteObject(value);
    // Decoding into a fresh object keeps values of the first read from hiding something the writer
    // left out.
    T again;
    ASSERT_TRUE(engine::nrbf::ReadObject(std::span<const uint8_t>(rewritten), again, error)) << error;
    for (auto& d : Differences({&again, &engine::TypeOf<T>()}, expected["root"])) ADD_FAILURE() << "rewritten: " << d;
}

}  // namespace Tarvel::fixture
