#include "framework/extras/Data/CSVReader.h"

#include "engine/base/LogCapture.h"
#include "framework/core/Debug/BuildInfo.h"
#include "support/TempDir.h"
#include "tests/support/ProcessReset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace Modules::General;
using Cells = std::vector<std::string>;

TEST(CSVReader, LineQuotingRules) {
    struct Case {
        const char* line;
        Cells cells;
    };
    for (const Case& c : std::vector<Case>{
             {"a,b,c", {"a", "b", "c"}},
             {"a,b,", {"a", "b,"}},
             {",a", {"", "a"}},
             {"", {}},
             {"a,,b", {"a", "", "b"}},
             // A comma right after a quote stays in its cell; one after any other character splits.
             {"\"x\",y", {"\"x\",y"}},
             {"\"x,y\",z", {"\"x", "y\",z"}},
             {"say \"\"hi\"\",ok", {"say \"hi\",ok"}},
             {"a\",\"b,c", {"a,b", "c"}},
         }) {
        EXPECT_EQ(CSVReader::SplitCsvLine(c.line), c.cells) << c.line;
    }
}

TEST(CSVReader, JsonWrittenAsACellReadsBackWhole) {
    const std::string json = R"({"a":1,"b":"two"})";
    std::string cell = CSVReader::GetJsonStringWithCsvFormat(json);
    EXPECT_EQ(cell, R"({""a"":1","""b"":""two""})");
    EXPECT_EQ(CSVReader::SplitCsvLine(cell), Cells{json});
    EXPECT_EQ(CSVReader::SplitCsvLine("key," + cell), (Cells{"key", json}));
}

TEST(CSVReader, CommentRowsAreDroppedAndCarriageReturnsKept) {
    EXPECT_EQ(CSVReader::SplitCsvGridByRows("a,b\r\n[@comment] x\nc,d\n y [@comment]"),
              (Cells{"a,b\r", "c,d"}));
}

TEST(CSVReader, GridIsColumnMajorWithASpareColumnAndRow) {
    CSVReader::Grid grid = CSVReader::SplitCsvGrid("a,b,c\nd");
    ASSERT_EQ(grid.size(), 4u);
    ASSERT_EQ(grid[0].size(), 3u);
    EXPECT_EQ(grid[2][0], "c");
    EXPECT_EQ(grid[0][1], "d");
    EXPECT_FALSE(grid[1][1]);
    EXPECT_FALSE(grid[0][2]);

    Orvo::LogCapture log;
    BuildInfo::SetDebugBuild(true);
    CSVReader::DebugOutputGrid(grid);
    Orvo::Testing::ResetProcessState();
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].message, "a, b, c, ");
    EXPECT_EQ(log.Entries()[1].message, "d, , , ");
}

TEST(CSVReader, SaveCsvWritesOneLinePerEntry) {
    TestSupport::TempDir dir{"csv_reader"};
    auto path = dir.path() / "out" / "out.csv";
    ASSERT_TRUE(CSVReader::SaveCSV({{"b", "2"}, {"a", "1"}}, path));
    ASSERT_TRUE(CSVReader::SaveCSV({{"k", "v"}}, path));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "k,v\n");
}
