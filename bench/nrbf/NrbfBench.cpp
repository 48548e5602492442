// Decoding 5000-row tables into bound records, counting heap allocations: a synthetic table of 32 columns
// (about 1.5 MB) and the game's effect table (32 columns, about 1 MB). Also the configuration lookups a battle
// frame makes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "engine/nrbf/Nrbf.h"
#include "game/data/EffectTable.h"
#include "game/data/GameConfigTable.h"

#include "bench/AllocationCounter.h"

namespace {

// No enumerators are needed: with a fixed underlying type every int32_t is a valid Kind, so
// MakeTable can cast 0, 1 and 2 straight in.
enum class Kind : int32_t {};
// A nested record rather than a plain column: each row holds six of them in place, and each brings
// a string of its own to decode.
struct Cell {
    static constexpr std::string_view TypeName = "Bench.Cell";
    static constexpr bool IsValueType = true;
    void Visit(engine::FieldVisitor& v) { v.Field("Value", Value); }
    std::string Value;
};
struct Row {
    static constexpr std::string_view TypeName = "Bench.Row";
    void Visit(engine::FieldVisitor& v) {
        v.Field("Id", Id);
        v.Field("Kind", kind);
        v.Field("Name", Name);
        v.Field("Icon", Icon);
        // Visit runs once for each row, so the column names are constant arrays; building "I0" or
        // "F11" on the spot would add its own strings to the work being measured. Their lengths
        // must match the loop bounds below and the member arrays: 4 + 10 + 12 + 6 gives the 32
        // columns.
        static const char* ints[] = {"I0", "I1", "I2", "I3", "I4", "I5", "I6", "I7", "I8", "I9"};
        static const char* floats[] = {"F0", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11"};
        static const char* cells[] = {"C0", "C1", "C2", "C3", "C4", "C5"};
        for (int i = 0; i < 10; ++i) v.Field(ints[i], I[i]);
        for (int i = 0; i < 12; ++i) v.Field(floats[i], F[i]);
        for (int i = 0; i < 6; ++i) v.Field(cells[i], C[i]);
    }
    int32_t Id = 0;
    Kind kind{};
    std::string Name, Icon;
    int32_t I[10] = {};
    float F[12] = {};
    Cell C[6];
};
struct Table {
    static constexpr std::string_view TypeName = "Bench.Table";
    using ListElement = Row;
    // The table has no named field of its own; it hands its rows over as the list it stands for.
    void Visit(engine::FieldVisitor& v) { v.ListBase(rows); }
    std::vector<Row> rows;
};

}  // namespace
ENGINE_ENUM_NAME(Kind, "Bench.Kind");

// Both tables are built with this many rows, and the per-row counters divide by it, so the two
// must stay tied to the one constant.
constexpr int kRows = 5000;

static std::vector<uint8_t> MakeTable() {
    Table t;
    t.rows.resize(kRows);
    for (int r = 0; r < kRows; ++r) {
        Row& row = t.rows[size_t(r)];
        row.Id = r;
        row.kind = Kind(r % 3);
        // At 17 to 20 characters the name outgrows a 15-character inline string buffer, while the
        // icon and the cells ("4999;5;-1" at the longest) fit. With such a library a copied row
        // costs one allocation, for its name.
        row.Name = "Row name number " + std::to_string(r);
        row.Icon = "icon_" + std::to_string(r % 50);
        for (int i = 0; i < 10; ++i) row.I[i] = r * i - 7;
        for (int i = 0; i < 12; ++i) row.F[i] = float(r) / float(i + 1);
        for (int i = 0; i < 6; ++i) row.C[i].Value = std::to_string(r) + ";" + std::to_string(i) + ";-1";
    }
    return engine::nrbf::WriteObject(t);
}

// The bytes are encoded once, ahead of the loop, so only decoding is timed.
static void DecodeTable(benchmark::State& state) {
    auto bytes = MakeTable();
    state.counters["bytes"] = double(bytes.size());
    // The records' own allocations: the row vector and the strings too long to be stored inline.
    uint64_t before = gAllocations.load();
    {
        std::string error;
        Table once;
        engine::nrbf::ReadObject(bytes, once, error);
        // Read again after the decode, so that the difference counts the copy alone. That is the
        // floor for allocs_per_row: what exceeds it is the decoder's own.
        before = gAllocations.load();
        Table copy = once;
        state.counters["record_allocs_per_row"] = double(gAllocations.load() - before) / kRows;
    }
    uint64_t allocations = 0;
    for (auto _ : state) {
        // A fresh table for each pass, so that no capacity is carried over and the row vector's
        // growth is counted every time. Its destruction falls within the timed loop.
        Table t;
        std::string error;
        uint64_t start = gAllocations.load(std::memory_order_relaxed);
        if (!engine::nrbf::ReadObject(bytes, t, error)) state.SkipWithError(error.c_str());
        allocations += gAllocations.load(std::memory_order_relaxed) - start;
        benchmark::DoNotOptimize(t.rows.data());
    }
    state.counters["allocs_per_row"] = double(allocations) / double(state.iterations()) / kRows;
}
BENCHMARK(DecodeTable)->Unit(benchmark::kMillisecond);

// The game's own effect table at 5000 rows: the layout the packaged tables really have.
static std::vector<uint8_t> MakeEffectTable() {
    Tarvel::EffectTable t;
    t.items.resize(kRows);
    for (int r = 0; r < kRows; ++r) {
        auto& e = t.items[size_t(r)];
        e.Id = r;
        e.DisplayName = "Effect " + std::to_string(r);
        // 28 characters, the same in each row: too long for the usual inline buffers, so it costs
        // an allocation per row.
        e.Description = "Slows the target for a while";
        e.IconName = "effect_icon_" + std::to_string(r % 40);
        e.stackable = r % 2 == 0;
        // Runs from -1 to 5, so negative ids are decoded too.
        e.towerSkillId = r % 7 - 1;
        e.duration = 0.5f + float(r % 10);
        e.effType = Dravik::Effect_EffType(r % 2);
        e.individualChance = 1;
        e.Speed = -0.333333343f;
        e.DamageMin = float(r % 13);
        e.DamageMax = float(r % 17);
        e.AttackRange = 2.5f;
        e.AoeTargetCount = r % 4;
        e.EffectOnHitId = Tarvel::QuorValue(std::to_string(r % 90) + ";53");
        e.UpgradeIngame = r % 3;
    }
    return engine::nrbf::WriteObject(t);
}

static void DecodeEffectTable(benchmark::State& state) {
    auto bytes = MakeEffectTable();
    state.counters["bytes"] = double(bytes.size());
    uint64_t allocations = 0;
    for (auto _ : state) {
        Tarvel::EffectTable t;
        std::string error;
        uint64_t start = gAllocations.load(std::memory_order_relaxed);
        if (!engine::nrbf::ReadObject(bytes, t, error)) state.SkipWithError(error.c_str());
        allocations += gAllocations.load(std::memory_order_relaxed) - start;
        benchmark::DoNotOptimize(t.items.data());
    }
    state.counters["allocs_per_row"] = double(allocations) / double(state.iterations()) / kRows;
}
BENCHMARK(DecodeEffectTable)->Unit(benchmark::kMillisecond);

// Twenty configuration lookups, as one battle frame makes them, in a table with a row for every key.
static void ConfigLookup20(benchmark::State& state) {
    Tarvel::GameConfigTable t;
    for (auto [name, value] : engine::EnumInfo<Tarvel::GameConfigEnum>::Names())
        t.items.emplace_back(Tarvel::GameConfigEnum(value), Tarvel::QuorValue("1.5"), std::string(name));
    std::vector<Tarvel::GameConfigEnum> keys;
    // The product is taken before the remainder: the keys step back from the last row by three, so
    // 100 rows give indices 99, 96, down to 42. In a table under 58 rows the remainder wraps the
    // index and keeps it in range, and keys may repeat. The table must not be empty.
    for (size_t i = 0; i < 20; ++i) keys.push_back(t.items[t.items.size() - 1 - i * 3 % t.items.size()].ConfigType);
    // One lookup ahead of the loop keeps whatever Get does only on its first call out of the time
    // and the count.
    t.Get(keys[0]);
    uint64_t allocations = 0;
    for (auto _ : state) {
        uint64_t start = gAllocations.load(std::memory_order_relaxed);
        for (auto key : keys) benchmark::DoNotOptimize(t.Get(key));
        allocations += gAllocations.load(std::memory_order_relaxed) - start;
    }
    // Per pass of twenty lookups, not per lookup; the reported time covers all twenty as well.
    state.counters["allocs"] = double(allocations) / double(state.iterations());
    state.counters["rows"] = double(t.items.size());
}
BENCHMARK(ConfigLookup20);

BENCHMARK_MAIN();
