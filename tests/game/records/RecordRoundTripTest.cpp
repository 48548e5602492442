// Every root type the game stores (each table and each record file), filled with collections empty, full and
// nested, written by our writer and read back by both readers: the game's binding (ReadObject, and the neutral
// model it falls back to) and nrbf-dump's decoder (ToJson). Each must give back exactly what was written.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/nrbf/Layout.h"
#include "engine/nrbf/Nrbf.h"
#include "game/progress/LevelDatas.h"
#include "game/records/RecordTypes.h"
#include "tests/engine/nrbf/SharedObjectStreams.h"
#include "tests/game/data/FixtureExpect.h"

namespace Tarvel {
namespace {

using engine::FieldKind;
using engine::FieldRef;
using engine::TypeDesc;

enum class Fill {
    Empty,          // every list and dictionary empty
    Full,           // every list and dictionary holds entries, and so do the collections inside them
    EmptyThenFull,  // in each collection the first entry's collections are empty, the later ones' full
};

// Sets every stored field of a value from a running counter, so that no two fields hold the same value.
class Filler : public engine::FieldVisitor {
public:
    Filler(Fill fill, int depth, int& counter) : fill_(fill), depth_(depth), n_(counter) {}

    void Set(FieldRef ref) {
        const TypeDesc& t = *ref.type;
        int n = ++n_;
        switch (t.kind) {
        case FieldKind::Bool: *static_cast<bool*>(ref.ptr) = n % 2; break;
        case FieldKind::Int32: *static_cast<int32_t*>(ref.ptr) = n % 3 ? n * 7 : -n; break;
        case FieldKind::Int64: *static_cast<int64_t*>(ref.ptr) = int64_t(n) << 40; break;
        case FieldKind::Float: *static_cast<float*>(ref.ptr) = float(n) + 0.25f; break;
        case FieldKind::Double: *static_cast<double*>(ref.ptr) = n * 1.5; break;
        case FieldKind::String: *static_cast<std::string*>(ref.ptr) = n % 5 ? "text " + std::to_string(n) : "Lính ✓ " + std::to_string(n); break;
        case FieldKind::DateTime: {
            auto* d = static_cast<engine::DateTime*>(ref.ptr);
            d->ticks = 630000000000000000 + int64_t(n) * 10000000;
            d->kind = engine::DateTimeKind(n % 3);
            break;
        }
        case FieldKind::Enum: {
            int32_t v = n % 4;
            if (t.enumNames && !t.enumNames().empty()) v = t.enumNames()[size_t(n) % t.enumNames().size()].second;
            t.setEnum(ref.ptr, v);
            break;
        }
        case FieldKind::Record: {
            Filler inner(fill_, depth_ + 1, n_);
            engine::VisitRecord(ref, inner);
            break;
        }
        case FieldKind::List: {
            size_t count = Entries();
            t.resize(ref.ptr, count);
            for (size_t i = 0; i < count; ++i) Inner(i).Set({t.at(ref.ptr, i), t.elem});
            break;
        }
        case FieldKind::Dictionary: {
            t.clear(ref.ptr);
            size_t count = Entries();
            for (size_t i = 0; i < count; ++i) {
                std::unique_ptr<void, void (*)(void*)> key(t.key->create(), t.key->destroy);
                std::unique_ptr<void, void (*)(void*)> value(t.elem->create(), t.elem->destroy);
                Inner(i).Set({key.get(), t.key});
                Inner(i).Set({value.get(), t.elem});
                t.insert(ref.ptr, key.get(), value.get());
            }
            break;
        }
        default: break;
        }
    }

    void OnField(const char*, FieldRef ref, engine::FieldFlags flags) override {
        if (!engine::HasFlag(flags, engine::FieldFlags::NotStored)) Set(ref);
    }

private:
    size_t Entries() const { return fill_ == Fill::Empty || depth_ > 6 ? 0 : 3; }
    // The filler of entry i of a collection.
    Filler Inner(size_t i) const {
        Fill f = fill_ == Fill::EmptyThenFull && i == 0 ? Fill::Empty : fill_;
        return Filler(f, depth_ + 1, n_);
    }

    Fill fill_;
    int depth_;
    int& n_;
};

// Our writer's stream of `value` is read back equal by every reader.
void ExpectEveryReaderReadsBack(const TypeDesc& type, void* value, const std::string& what) {
    SCOPED_TRACE(what);
    RegisterRecordTypes();  // for the rewrite by root class name
    auto bytes = engine::nrbf::WriteObject(type, value);
    using Read = bool (*)(std::span<const uint8_t>, const TypeDesc&, void*, std::string&);
    for (Read read : {Read(&engine::nrbf::ReadObject), Read(&engine::nrbf::ReadObjectViaStream)}) {
        std::unique_ptr<void, void (*)(void*)> back(type.create(), type.destroy);
        std::string error;
        ASSERT_TRUE(read(bytes, type, back.get(), error)) << error;
        EXPECT_EQ(engine::nrbf::WriteObject(type, back.get()), bytes);
    }
    std::string json, error;
    ASSERT_TRUE(engine::nrbf::ToJson(bytes, json, error)) << error;
    for (auto& d : fixture::Differences({value, &type}, nlohmann::json::parse(json)["root"])) ADD_FAILURE() << d;
    std::vector<uint8_t> rewritten;
    ASSERT_TRUE(engine::nrbf::RewriteRegistered(bytes, rewritten, error)) << error;
    EXPECT_EQ(rewritten, bytes);
}

TEST(RecordRoundTrip, EveryRecordTypeEmptyFullAndNested) {
    RegisterRecordTypes();
    const std::vector<std::pair<Fill, const char*>> fills{
        {Fill::Empty, "empty"}, {Fill::Full, "full and nested"}, {Fill::EmptyThenFull, "empty beside full"}};
    ASSERT_GE(engine::nrbf::RegisteredRoots().size(), 30u);
    for (const auto& root : engine::nrbf::RegisteredRoots()) {
        for (const auto& [fill, name] : fills) {
            std::unique_ptr<void, void (*)(void*)> value(root.type->create(), root.type->destroy);
            int counter = 0;
            Filler(fill, 0, counter).Set({value.get(), root.type});
            ExpectEveryReaderReadsBack(*root.type, value.get(), root.className + ", " + name);
        }
    }
}

// The saved quests that our writer once wrote with a dictionary's class metadata reused for a dictionary of other
// members: a quest with no enemy tiers next to quests with some.
TEST(RecordRoundTrip, QuestsWithAndWithoutEnemyTiers) {
    auto quest = [](int32_t level, std::vector<std::pair<int32_t, std::vector<std::string>>> tiers) {
        QuestSaveData q;
        q.lvl.Id = level;
        for (auto& [tier, names] : tiers) q.enemiesByTier.Set(tier, names);
        q.enemies = {"Runner"};
        q.bossName = "Boss";
        return q;
    };
    LevelDatas d;
    d.quests.Set(2, quest(4, {{0, {"Tank"}}, {1, {}}}));
    d.quests.Set(1, quest(3, {}));
    d.quests.Set(3, quest(5, {{2, {"Runner", "Flyer"}}}));
    ExpectEveryReaderReadsBack(engine::TypeOf<LevelDatas>(), &d, "full, empty, full");
    LevelDatas e;
    e.quests.Set(1, quest(3, {}));
    e.quests.Set(2, quest(4, {{0, {"Tank"}}}));
    ExpectEveryReaderReadsBack(engine::TypeOf<LevelDatas>(), &e, "empty, full");
}

// A list the standard serializer writes once and names from three members reads as a copy in each, and our
// writer writes the copies out on their own.
TEST(RecordRoundTrip, SharedListReadsIntoEachPlaceAndWritesBackAsCopies) {
    auto bytes = nrbf_test::SharedListLevelDatas();
    LevelDatas d;
    std::string error;
    ASSERT_TRUE(engine::nrbf::ReadObject(bytes, d, error)) << error;
    const QuestSaveData* q = d.quests.Find(1);
    ASSERT_NE(q, nullptr);
    const std::vector<std::string> names{"Tank", "Runner"};
    EXPECT_EQ(q->enemies, names);
    ASSERT_NE(q->enemiesByTier.Find(1), nullptr);
    EXPECT_EQ(*q->enemiesByTier.Find(1), names);
    std::string json;
    ASSERT_TRUE(engine::nrbf::ToJson(bytes, json, error)) << error;
    auto quest = nlohmann::json::parse(json)["root"]["quests"]["$pairs"][0][1];
    for (const auto& list : {quest["enemies"], quest["enemiesByTier"]["$pairs"][0][1], quest["enemiesByTier"]["$pairs"][1][1]})
        EXPECT_EQ(list["$items"], nlohmann::json(names)) << list.dump();
    ExpectEveryReaderReadsBack(engine::TypeOf<LevelDatas>(), &d, "copies");
}

}  // namespace
}  // namespace Tarvel
