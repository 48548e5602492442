// The design tables: a header of the record's fields in order, values joined by ",", quoting that every
// spreadsheet reads back, one number form on every machine, no line break after the last line, and the files in
// the data folder's design folder.
#include <gtest/gtest.h>


#include "engine/store/DataFolder.h"
#include "game/debug/DesignCsv.h"
#include "game/debug/GdAgent.h"
#include "tests/game/debug/DesignFiles.h"
#include "tests/game/TestDataFolder.h"

namespace Tarvel {
namespace {

// One field of each kind the tables write: text, whole number, fraction and flag. The order of the
// calls in Visit, not that of the members, gives the order of the columns.
struct Row {
    void Visit(engine::FieldVisitor& v) {
        v.Field("name", name);
        v.Field("count", count);
        v.Field("share", share);
        v.Field("boss", boss);
    }
    std::string name;
    int32_t count = 0;
    float share = 0;
    bool boss = false;
};

// A comma, a semicolon, a line break or a quote in the value brings on the quoting. An empty value
// stays empty and does not become a pair of quotes.
TEST(DesignCsv, ValuesNeedingItAreQuotedWithTheirQuotesDoubled) {
    struct Case {
        const char* value;
        const char* written;
    };
    for (auto [value, written] : std::vector<Case>{{"plain", "plain"},
                                                   {"a,b", "\"a,b\""},
                                                   {"a;b", "\"a;b\""},
                                                   {"two\nlines", "\"two\nlines\""},
                                                   {"say \"hi\", then", "\"say \"\"hi\"\", then\""},
                                                   {"", ""}})
        EXPECT_EQ(DesignCsv::Quote(value), written) << value;
}

// 0.1f widened to double is about 0.100000001, yet it has to print as 0.1, the short form of the
// float. 1e7 must come out in plain digits without an exponent.
TEST(DesignCsv, NumbersReadTheSameOnEveryMachine) {
    struct Case {
        double value;
        const char* number;
        const char* fixed2;
    };
    for (auto [value, number, fixed2] : std::vector<Case>{
             {3, "3", "3.00"}, {2.5, "2.5", "2.50"}, {double(0.1f), "0.1", "0.10"}, {-1, "-1", "-1.00"}, {1e7, "10000000", "10000000.00"}}) {
        EXPECT_EQ(DesignCsv::Number(value), number) << value;
        EXPECT_EQ(DesignCsv::Fixed2(value), fixed2) << value;
    }
}

// Text with a comma is quoted inside a row too, and flags are written as True and False. An empty
// list still gives the header, so the columns can be seen without any record.
TEST(DesignCsv, ATableIsTheFieldsInOrderThenOneLinePerRecordWithNoBreakAfterTheLast) {
    std::vector<Row> rows{{"Mg, left", 3, 0.25f, false}, {"Boss", 1, 0.75f, true}};
    EXPECT_EQ(DesignCsv::Table(rows), "name,count,share,boss\n\"Mg, left\",3,0.25,False\nBoss,1,0.75,True");
    std::vector<Row> none;
    EXPECT_EQ(DesignCsv::Table(none), "name,count,share,boss");
    // The real records are checked along with the test's own, because their field order is the
    // column order of the files. Moving a field in their Visit changes this header.
    std::vector<GdAgent::TraversalRecord> traversal{{2.5f, 1, 10, 4}};
    EXPECT_EQ(DesignCsv::Table(traversal), "speed,time,percent,totalDamage\n2.5,1,10,4");
    std::vector<TowerDamageRecord> towers{{"Platform", "Mg_1(Clone)", 12.5f, 2, 7}};
    EXPECT_EQ(DesignCsv::Table(towers),
              "platformName,towerName,totalDamage,killCount,towerInstanceId\nPlatform,Mg_1(Clone),12.5,2,7");
}

TEST(DesignCsv, FilesGoToTheDesignFolderOfTheDataFolderWrittenWhole) {
    // The folder is emptied first, so a file left by an earlier run can't pass for the one written
    // here.
    const std::filesystem::path root = TestFolderPath("tarvel-design-csv", true);
    MakeFreshFolder(root);
    // The root is shared state reached through a static call, so it has to be set before Write
    // works out where the file goes.
    engine::DataFolder::SetRoot(root);
    std::vector<Row> rows{{"a", 1, 1, false}};
    ASSERT_TRUE(DesignCsv::Write("../escape/power_x_3.csv", rows));
    // ReadDesignFile gives empty text for a missing file, so this one comparison fails both when
    // the file is in the wrong place and when its content is wrong.
    EXPECT_EQ(ReadDesignFile(root / "design" / "power_x_3.csv"), "name,count,share,boss\na,1,1,False")
        << "a name with folders keeps only its file name";
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace Tarvel
