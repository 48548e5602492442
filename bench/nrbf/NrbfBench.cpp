// Decoding a 5000-row table of 32 columns (about 1 MB) into bound records.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "engine/nrbf/Nrbf.h"

namespace {

enum class Kind : int32_t {};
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
    void Visit(engine::FieldVisitor& v) { v.ListBase(rows); }
    std::vector<Row> rows;
};

}  // namespace
ENGINE_ENUM_NAME(Kind, "Bench.Kind");

static std::vector<uint8_t> MakeTable() {
    Table t;
    t.rows.resize(5000);
    for (int r = 0; r < 5000; ++r) {
        Row& row = t.rows[size_t(r)];
        row.Id = r;
        row.kind = Kind(r % 3);
        row.Name = "Row name number " + std::to_string(r);
        row.Icon = "icon_" + std::to_string(r % 50);
        for (int i = 0; i < 10; ++i) row.I[i] = r * i - 7;
        for (int i = 0; i < 12; ++i) row.F[i] = float(r) / float(i + 1);
        for (int i = 0; i < 6; ++i) row.C[i].Value = std::to_string(r) + ";" + std::to_string(i) + ";-1";
    }
    return engine::nrbf::WriteObject(t);
}

static void DecodeTable(benchmark::State& state) {
    auto bytes = MakeTable();
    state.counters["bytes"] = double(bytes.size());
    for (auto _ : state) {
        Table t;
        std::string error;
        if (!engine::nrbf::ReadObject(bytes, t, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(t.rows.data());
    }
}
BENCHMARK(DecodeTable)->Unit(benchmark::kMillisecond)->ComputeStatistics("median", [](const std::vector<double>& v) {
    auto c = v;
    std::sort(c.begin(), c.end());
    return c[c.size() / 2];
});

BENCHMARK_MAIN();
