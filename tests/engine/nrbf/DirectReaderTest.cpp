// ReadObject decodes straight from the bytes; ReadObjectViaStream goes through the neutral model. Both must give
// the same values and the fast one must keep every check.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/nrbf/Layout.h"
#include "engine/nrbf/Nrbf.h"
#include "engine/nrbf/Stream.h"
#include "tests/engine/nrbf/FixtureFiles.h"
#include "tests/engine/nrbf/SharedObjectStreams.h"
#include "tests/engine/nrbf/TestRecords.h"
#ifdef TARVEL_HAVE_RECORD_TYPES
#include "game/progress/LevelDatas.h"
#include "game/progress/RewardDataManager.h"
#endif

using namespace engine::nrbf;
using namespace nrbf_test;

namespace {

struct Decoded {
    bool ok = false;
    std::string error;
    std::vector<uint8_t> bytes;  // the value written again
};

using Read = bool (*)(std::span<const uint8_t>, const engine::TypeDesc&, void*, std::string&);

Decoded DecodeWith(Read read, std::span<const uint8_t> bytes, const engine::TypeDesc& type) {
    std::unique_ptr<void, void (*)(void*)> value(type.create(), type.destroy);
    Decoded d;
    d.ok = read(bytes, type, value.get(), d.error);
    if (d.ok) d.bytes = WriteObject(type, value.get());
    return d;
}

// The registered root type a stream's root class names, or null.
const engine::TypeDesc* RootTypeOf(std::span<const uint8_t> bytes) {
    Stream s;
    std::string error;
    if (!ReadStream(bytes, s, error) || !s.IsClass(s.records[s.rootRecord])) return nullptr;
    const RootType* root = FindRoot(s.Class(s.records[s.rootRecord]).name);
    return root ? root->type : nullptr;
}

void ExpectSameDecode(std::span<const uint8_t> bytes, const engine::TypeDesc& type, const std::string& what) {
    Decoded fast = DecodeWith(&ReadObject, bytes, type);
    Decoded neutral = DecodeWith(&ReadObjectViaStream, bytes, type);
    ASSERT_EQ(fast.ok, neutral.ok) << what << "\nfast: " << fast.error << "\nneutral: " << neutral.error;
    EXPECT_EQ(fast.bytes, neutral.bytes) << what;
    EXPECT_EQ(fast.ok, fast.error.empty()) << what;
}

struct Bytes {
    std::vector<uint8_t> b;
    Bytes& U8(uint8_t v) { b.push_back(v); return *this; }
    Bytes& I32(int32_t v) { for (int i = 0; i < 4; ++i) b.push_back(uint8_t(uint32_t(v) >> (8 * i))); return *this; }
    Bytes& Str(std::string_view s) { U8(uint8_t(s.size())); b.insert(b.end(), s.begin(), s.end()); return *this; }
    Bytes& Raw(const std::vector<uint8_t>& more) { b.insert(b.end(), more.begin(), more.end()); return *this; }
};

// A UserProfile stream (root 1 unless told) whose playerName member is `name`, followed by `after` at the top level.
std::vector<uint8_t> Profile(const std::vector<uint8_t>& name, const std::vector<uint8_t>& after = {}, int32_t root = 1) {
    Bytes b;
    b.U8(0).I32(root).I32(-1).I32(1).I32(0).U8(12).I32(2).Str("Lib");
    b.U8(5).I32(root).Str("UserProfile").I32(2).Str("playerName").Str("day").U8(1).U8(0).U8(8).I32(2);
    b.Raw(name).I32(7).Raw(after).U8(11);
    return b.b;
}

struct TwoLists {
    static constexpr std::string_view TypeName = "TwoLists";
    void Visit(engine::FieldVisitor& v) {
        v.Field("a", a);
        v.Field("b", b);
        v.Field("names", names);
    }
    std::vector<int32_t> a, b;
    std::vector<std::string> names;
};

// Numbers laid out to make and break runs of members that lie back to back in the stream and in the value: a, b
// and c adjoin in both; y is visited before x though it follows it in memory; a bool and a padded double break
// a run; the text in the middle ends one.
struct Numbers {
    static constexpr std::string_view TypeName = "Numbers";
    void Visit(engine::FieldVisitor& v) {
        v.Field("a", a);
        v.Field("b", b);
        v.Field("c", c);
        v.Field("y", y);
        v.Field("x", x);
        v.Field("flag", flag);
        v.Field("f0", f[0]);
        v.Field("f1", f[1]);
        v.Field("name", name);
        v.Field("f2", f[2]);
        v.Field("n", n);
        v.Field("d", d);
        v.Field("big", big);
    }
    int32_t a = 0, b = 0, c = 0;
    float x = 0, y = 0;
    bool flag = false;
    float f[3] = {};
    std::string name;
    int32_t n = 0;
    double d = 0;
    int64_t big = 0;
    bool operator==(const Numbers&) const = default;
};

// Rows holding value-type cells written inline, as the game's tables hold them: a cell of numbers of every kind and
// one text, the same cell class twice in a row, and an enum.
enum class Tone : int32_t {};

struct Mark {
    static constexpr std::string_view TypeName = "Test.Mark";
    static constexpr bool IsValueType = true;
    void Visit(engine::FieldVisitor& v) {
        v.Field("On", on);
        v.Field("Text", text);
        v.Field("Count", count);
        v.Field("Size", size);
        v.Field("Weight", weight);
        v.Field("Big", big);
        v.Field("When", when);
    }
    bool on = false;
    std::string text;
    int32_t count = 0, size = 0;
    double weight = 0;
    int64_t big = 0;
    engine::DateTime when;
};

struct Line {
    static constexpr std::string_view TypeName = "Test.Line";
    void Visit(engine::FieldVisitor& v) {
        v.Field("Id", id);
        v.Field("Tone", tone);
        v.Field("A", a);
        v.Field("Name", name);
        v.Field("Note", note);
        v.Field("B", b);
        v.Field("Other", other);
        v.Field("Score", score);
    }
    int32_t id = 0;
    Tone tone{};
    Mark a, b;
    std::string name;
    QuorValue note, other;  // cells of one text alone, as most cells of the game's tables are
    float score = 0;
};

struct Sheet {
    static constexpr std::string_view TypeName = "Test.Sheet";
    using ListElement = Line;
    void Visit(engine::FieldVisitor& v) { v.ListBase(rows); }
    std::vector<Line> rows;
};

}  // namespace
ENGINE_ENUM_NAME(Tone, "Test.Tone");

TEST(DirectReader, InlineCellsReadInOneGoDecodeAsThroughTheNeutralModelAtEveryByte) {
    Sheet sheet;
    for (int r = 0; r < 3; ++r) {
        Line& l = sheet.rows.emplace_back();
        l.id = 10 + r;
        l.tone = Tone(r * 7 - 3);
        l.name = r == 1 ? "a row name longer than a short text" : "row";
        l.a = {r % 2 == 0, "cell " + std::to_string(r), -r, 1000 + r, 0.5 * r, int64_t(r) << 40, {}};
        l.a.when.ticks = 630'000'000'000'000'000 + r;
        l.a.when.kind = engine::DateTimeKind(r);
        // An empty text is the one empty string every member shares: a reference, read by the general path.
        l.b = {true, r == 2 ? "" : "second", r, -r, -1.25, -int64_t(r), {}};
        l.note.Value = std::to_string(r * 11) + ";53";
        l.other.Value = r == 0 ? "" : "other " + std::to_string(r);
        l.score = 1.5f * float(r);
    }
    auto bytes = WriteObject(sheet);
    Sheet back;
    std::string error;
    ASSERT_TRUE(ReadObject(bytes, back, error)) << error;
    EXPECT_EQ(WriteObject(back), bytes);
    ASSERT_EQ(back.rows.size(), 3u);
    EXPECT_EQ(back.rows[1].name, "a row name longer than a short text");
    EXPECT_EQ(back.rows[2].a.text, "cell 2");
    EXPECT_EQ(back.rows[2].b.text, "");
    EXPECT_EQ(back.rows[2].note.Value, "22;53");
    EXPECT_EQ(back.rows[1].other.Value, "other 1");
    EXPECT_EQ(back.rows[1].a.when.ticks, 630'000'000'000'000'001);
    EXPECT_EQ(int32_t(back.rows[0].tone), -3);
    // Every byte changed in turn: an id made to repeat, a class record made to name another class, a text cut or
    // lengthened, a number's bytes changed; the direct reader agrees with the neutral one every time.
    for (size_t i = 0; i < bytes.size(); ++i)
        for (uint8_t x : {uint8_t(0x01), uint8_t(0x02), uint8_t(0xFF)}) {
            auto m = bytes;
            m[i] ^= x;
            ExpectSameDecode(m, engine::TypeOf<Sheet>(), "byte " + std::to_string(i) + " ^ " + std::to_string(x));
            if (HasFatalFailure()) return;
        }
    // Four bytes from each offset made zero: every id, class reference and count of the stream in turn is 0.
    for (size_t i = 0; i + 4 <= bytes.size(); ++i) {
        auto m = bytes;
        std::fill_n(m.begin() + ptrdiff_t(i), 4, uint8_t(0));
        ExpectSameDecode(m, engine::TypeOf<Sheet>(), "four zero bytes at " + std::to_string(i));
        if (HasFatalFailure()) return;
        // A record that names class 0 (no class has id 0) with the four bytes of an enum's value gone.
        if (i >= 5 && bytes[i - 5] == kClassWithId && i + 8 <= bytes.size()) {
            m.erase(m.begin() + ptrdiff_t(i) + 4, m.begin() + ptrdiff_t(i) + 8);
            ExpectSameDecode(m, engine::TypeOf<Sheet>(), "class 0 without a value at " + std::to_string(i));
            if (HasFatalFailure()) return;
        }
    }
    // Cut at every byte (a copy of just that length): both readers refuse, and the direct one never reads past
    // the cut: the byte its error names lies within it.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        std::vector<uint8_t> part(bytes.begin(), bytes.begin() + ptrdiff_t(cut));
        Sheet fast, neutral;
        std::string fastError, neutralError;
        ASSERT_FALSE(ReadObject(part, fast, fastError)) << cut;
        ASSERT_FALSE(ReadObjectViaStream(part, engine::TypeOf<Sheet>(), &neutral, neutralError)) << cut;
        size_t at = fastError.rfind("(at byte ");
        ASSERT_NE(at, std::string::npos) << cut << ": " << fastError;
        EXPECT_LE(std::stoul(fastError.substr(at + 9)), cut) << fastError;
    }
}

TEST(DirectReader, TextsReadIntoAValueInUseComeOutAsIntoAFreshOne) {
    // A decode into rows that are there already: each text read in place replaces one that is empty, shorter,
    // longer, or kept on the heap, and the value comes out as the stream holds it.
    Sheet sheet;
    for (int r = 0; r < 3; ++r) {
        Line& l = sheet.rows.emplace_back();
        l.id = r;
        l.name = r == 1 ? "a row name longer than a short text" : "row " + std::to_string(r);
        l.a.text = "cell " + std::to_string(r);
        l.b.text = std::to_string(r);
        l.note.Value = std::to_string(r * 11) + ";53";
        l.other.Value = r == 2 ? "" : "other";
    }
    const auto bytes = WriteObject(sheet);
    struct Before { const char* what; std::string text; };
    for (const auto& [what, text] : std::vector<Before>{
             {"empty", ""},
             {"shorter", "x"},
             {"as long", "cell 0"},
             {"longer, on the heap", "a text longer than every text of the stream, so it is kept on the heap"}}) {
        Sheet into;
        into.rows.resize(3);
        for (Line& l : into.rows)
            for (std::string* s : {&l.name, &l.a.text, &l.b.text, &l.note.Value, &l.other.Value}) *s = text;
        std::string error;
        ASSERT_TRUE(ReadObject(bytes, into, error)) << what << ": " << error;
        EXPECT_EQ(WriteObject(into), bytes) << what;
    }
}

TEST(DirectReader, NumbersBackToBackBindEachToItsFieldAndACutNamesItsMember) {
    const Numbers in{1, -2, 3, 4.5f, -6.25f, true, {7.5f, 8.25f, -9.0f}, "mid", 10, 11.125, -(int64_t(1) << 40)};
    auto bytes = WriteObject(in);
    Numbers out;
    std::string error;
    ASSERT_TRUE(ReadObject(bytes, out, error)) << error;
    EXPECT_EQ(out, in);
    // Cut at every byte: both readers refuse, and where the direct one stops inside a number it names the byte
    // where that number begins, as the neutral model does.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        std::span<const uint8_t> part(bytes.data(), cut);
        Numbers fast, neutral;
        std::string fastError, neutralError;
        ASSERT_FALSE(ReadObject(part, fast, fastError)) << cut;
        ASSERT_FALSE(ReadObjectViaStream(part, engine::TypeOf<Numbers>(), &neutral, neutralError)) << cut;
        if (fastError.starts_with("stream ends inside a value")) {
            EXPECT_EQ(fastError, neutralError) << cut;
        }
    }
}

TEST(DirectReader, EveryFixtureDecodesAsThroughTheNeutralModel) {
    RegisterTypes();
    int decoded = 0;
    for (const auto& name : FixtureNames()) {
        auto bytes = Fixture(name);
        const engine::TypeDesc* type = RootTypeOf(bytes);
        if (!type) continue;  // no bound type here (the game's record types are not linked)
        ExpectSameDecode(bytes, *type, name);
        ++decoded;
    }
    EXPECT_GE(decoded, 5);
}

TEST(DirectReader, MutatedFixturesDecodeAlikeOrFailAlike) {
    // Every byte of a few fixtures changed in turn: whatever the neutral path accepts, the direct one accepts
    // with the same value, and the other way round.
    RegisterTypes();
    for (const char* name : {"saves/ItemDataPath", "saves/TimeScheduleClock", "tables/GameConfig", "saves/UserProfileManagerDataPath"}) {
        auto bytes = Fixture(name);
        const engine::TypeDesc* type = RootTypeOf(bytes);
        ASSERT_NE(type, nullptr) << name;
        for (size_t i = 0; i < bytes.size(); ++i)
            for (uint8_t x : {uint8_t(0x01), uint8_t(0xFF)}) {
                auto m = bytes;
                m[i] ^= x;
                ExpectSameDecode(m, *type, std::string(name) + " byte " + std::to_string(i) + " ^ " + std::to_string(x));
                if (HasFatalFailure()) return;
            }
    }
}

TEST(DirectReader, SharedEmptyArraysAndStringsBind) {
    // The writer shares one empty array between empty lists of one element type, and the empty string.
    TwoLists v;
    v.names = {"", "x", ""};
    auto bytes = WriteObject(v);
    ExpectSameDecode(bytes, engine::TypeOf<TwoLists>(), "two empty lists");
    TwoLists back;
    std::string error;
    ASSERT_TRUE(ReadObject(bytes, back, error)) << error;
    EXPECT_EQ(back.names, v.names);
    EXPECT_TRUE(back.a.empty() && back.b.empty());
}

#ifdef TARVEL_HAVE_RECORD_TYPES
// The game's own records of the two files.
TEST(DirectReader, SharedComparerAndSharedEmptyStoreBind) {
    auto quests = SharedComparerLevelDatas();
    ExpectSameDecode(quests, engine::TypeOf<Tarvel::LevelDatas>(), "shared comparer");
    Tarvel::LevelDatas levels;
    std::string error;
    ASSERT_TRUE(ReadObject(quests, levels, error)) << error;
    EXPECT_EQ(levels._highestLevel, 8);
    const Tarvel::QuestSaveData* quest = levels.quests.Find(1);
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->bossName, "Boss");
    const auto* tier = quest->enemiesByTier.Find(0);
    ASSERT_NE(tier, nullptr);
    EXPECT_EQ(*tier, std::vector<std::string>{"Tank"});

    auto rewards = SharedEmptyStoreRewards();
    ExpectSameDecode(rewards, engine::TypeOf<Tarvel::RewardDataManager>(), "shared empty store");
    Tarvel::RewardDataManager steps;
    ASSERT_TRUE(ReadObject(rewards, steps, error)) << error;
    ASSERT_EQ(steps.rewardDatas.size(), 2u);
    EXPECT_EQ(steps.rewardDatas[1].requiredPoint, 40);
    EXPECT_TRUE(steps.rewardDatas[0].itemValues.empty() && steps.rewardDatas[1].itemValues.empty());
}

// One list instance held by three members: each reads as a copy of it, through either reader.
TEST(DirectReader, SharedListIsReadIntoEachPlace) {
    auto bytes = SharedListLevelDatas();
    ExpectSameDecode(bytes, engine::TypeOf<Tarvel::LevelDatas>(), "shared list");
    Tarvel::LevelDatas levels;
    std::string error;
    ASSERT_TRUE(ReadObject(bytes, levels, error)) << error;
    const Tarvel::QuestSaveData* quest = levels.quests.Find(1);
    ASSERT_NE(quest, nullptr);
    const std::vector<std::string> names{"Tank", "Runner"};
    ASSERT_EQ(quest->enemiesByTier.Count(), 2u);
    EXPECT_EQ(*quest->enemiesByTier.Find(0), names);
    EXPECT_EQ(*quest->enemiesByTier.Find(1), names);
    EXPECT_EQ(quest->enemies, names);
    EXPECT_EQ(quest->bossName, "Boss");
}

// References multiply: a few KB naming one quest, one list and one string over and over must not become
// gigabytes, and a stream that is refused leaves no partial value behind in the caller's record.
TEST(DirectReader, ReferencesCannotMultiplyASmallStreamIntoHugeMemory) {
    struct Case { const char* what; std::vector<uint8_t> bytes; };
    const std::vector<Case> cases{
        {"one string named by a long list", ExpandingLevelDatas(1, 1, 4000, 20000)},
        {"one list named by many tiers of many quests", ExpandingLevelDatas(300, 300, 300, 1000)},
    };
    for (const auto& c : cases) {
        ASSERT_LT(c.bytes.size(), 1u << 20) << c.what;
        Tarvel::LevelDatas levels;
        std::string error;
        EXPECT_FALSE(ReadObject(c.bytes, levels, error)) << c.what;
        EXPECT_NE(error.find("too large for the stream"), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(levels.quests.Count(), 0u) << c.what;
        ExpectSameDecode(c.bytes, engine::TypeOf<Tarvel::LevelDatas>(), c.what);
        std::string json;
        EXPECT_FALSE(ToJson(c.bytes, json, error)) << c.what;
        EXPECT_NE(error.find("too large for the stream"), std::string::npos) << c.what << ": " << error;
    }
}

TEST(DirectReader, ObjectsNamedTwiceAreReadInEachPlaceButCyclesAreRefused) {
    // The inner dictionary's comparer made to name the quest (7) that holds that dictionary: a cycle.
    auto aliased = SharedComparerLevelDatas();
    const std::vector<uint8_t> second{kReference, 4, 0, 0, 0, 3, 0, 0, 0, kReference, 10};
    auto at = std::search(aliased.begin(), aliased.end(), second.begin(), second.end());
    ASSERT_NE(at, aliased.end());
    at[1] = 7;
    struct Case { const char* what; std::vector<uint8_t> bytes; const char* error; };
    const std::vector<Case> cases{
        {"system comparer named twice", SharedComparerLevelDatas(), ""},
        {"game class of no members named twice", SharedComparerLevelDatas(true), ""},
        {"record that holds a reference to itself", aliased, "object 7 contains itself (a cycle)"},
    };
    for (const auto& c : cases) {
        Tarvel::LevelDatas levels;
        std::string error;
        bool ok = ReadObject(c.bytes, levels, error);
        EXPECT_EQ(ok, *c.error == 0) << c.what << ": " << error;
        if (*c.error) {
            EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        }
        ExpectSameDecode(c.bytes, engine::TypeOf<Tarvel::LevelDatas>(), c.what);
    }
}
#endif

TEST(DirectReader, HandMadeStreamsBindOrFailWithAMessage) {
    Bytes deep;
    deep.U8(5).I32(100).Str("A").I32(1).Str("m").U8(2).I32(2);
    for (int i = 0; i < 10000; ++i) deep.U8(1).I32(101 + i).I32(100);
    deep.U8(10);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* error;  // empty: decodes, with playerName `name`
        const char* name = "";
    };
    const std::vector<Case> cases = {
        {"inline string", Profile(Bytes().U8(6).I32(3).Str("Bob").b), "", "Bob"},
        // The decode before held an object 3: nothing of it is left for this one.
        {"reference to an object of the decode before", Profile(Bytes().U8(9).I32(3).b), "missing object 3"},
        {"an id and its negation are two objects",
         Profile(Bytes().U8(9).I32(-3).b, Bytes().U8(6).I32(3).Str("Pos").U8(6).I32(-3).Str("Neg").b), "", "Neg"},
        {"the negation of a missing id", Profile(Bytes().U8(9).I32(-3).b, Bytes().U8(6).I32(3).Str("Pos").b),
         "missing object -3"},
        {"string after its reference", Profile(Bytes().U8(9).I32(3).b, Bytes().U8(6).I32(3).Str("Ann").b), "", "Ann"},
        {"null string", Profile(Bytes().U8(10).b), "", ""},
        {"unresolved reference", Profile(Bytes().U8(9).I32(77).b), "missing object 77"},
        {"duplicate id", Profile(Bytes().U8(6).I32(1).Str("x").b), "duplicate object id 1"},
        {"object id 0", Profile(Bytes().U8(6).I32(0).Str("x").b), "object id 0"},
        {"reference to the root", Profile(Bytes().U8(9).I32(1).b), "object 1 contains itself"},
        {"boxed int for a string", Profile(Bytes().U8(8).U8(8).I32(5).b), "expected an object"},
        {"record for a string", Profile(Bytes().U8(5).I32(3).Str("UserProfile").I32(0).I32(2).b), "expected a string"},
        {"deep unreferenced object", Profile(Bytes().U8(10).b, deep.b), "nested too deeply"},
        {"string cut short", Profile(Bytes().U8(6).I32(3).U8(100).Str("ab").b), "past the end"},
        {"null multiple outside an array", Profile(Bytes().U8(13).U8(1).b), "outside an array"},
    };
    for (const auto& c : cases) {
        UserProfile p;
        std::string error;
        bool ok = ReadObject(c.bytes, p, error);
        if (*c.error == 0) {
            EXPECT_TRUE(ok) << c.what << ": " << error;
            EXPECT_EQ(p.playerName, c.name) << c.what;
            EXPECT_EQ(p.day, 7) << c.what;
        } else {
            EXPECT_FALSE(ok) << c.what;
            EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        }
        ExpectSameDecode(c.bytes, engine::TypeOf<UserProfile>(), c.what);
    }
}

// The decoder keeps its table of object ids between decodes, each decode marking the entries it takes with its
// turn, counted in 16 bits. When the count comes round to the turn of an earlier decode, what that decode left
// must still count as free.
TEST(DirectReader, ObjectsOfAnEarlierDecodeStayUnknownWhenTheTurnsComeRound) {
    UserProfile p;
    std::string error;
    ASSERT_TRUE(ReadObject(Profile(Bytes().U8(6).I32(3).Str("Bob").b), p, error)) << error;
    for (int i = 0; i < 65535 - 1; ++i) EXPECT_FALSE(ReadObject(std::span<const uint8_t>(), p, error));
    // The turn of the decode that held object 3: a new object 3 in a record of another id.
    EXPECT_TRUE(ReadObject(Profile(Bytes().U8(6).I32(3).Str("Ann").b, {}, 5), p, error)) << error;
    EXPECT_EQ(p.playerName, "Ann");
}

TEST(DirectReader, ListSizeBeyondItsArrayOrMemoryIsRejected) {
    // ItemData's ZombiesEncountered: a list whose _size claims more than its array holds.
    ItemData d;
    d.ZombiesEncountered = {1, 2};
    Stream s;
    std::string error;
    ASSERT_TRUE(ReadStream(WriteObject(d), s, error)) << error;
    for (auto& r : s.records) {
        if (!s.IsClass(r) || s.Class(r).memberNames.size() != 3 || s.Class(r).memberNames[1] != "_size") continue;
        if (s.values[r.valueOff + 1].bits == 2) s.values[r.valueOff + 1].bits = 3;
    }
    auto bytes = WriteStream(s);
    ItemData back;
    EXPECT_FALSE(ReadObject(bytes, back, error));
    EXPECT_NE(error.find("exceeds"), std::string::npos) << error;
    ExpectSameDecode(bytes, engine::TypeOf<ItemData>(), "size 3 of 2");
}
