/*
 * Checks how IData turns CSV text into rows found by id and column, and how its typed reads
 * convert a cell. LoadText splits the text into rows and cells and logs faults in the layout; the
 * Read methods then fetch a cell and log a value they cannot convert, giving the type's default.
 * Tests that look at the log create a LogCapture before the step that should write to it.
 */
#include "data/tables/IData.h"

#include <gtest/gtest.h>

#include "platform/Resources.h"
#include "support/TestSupport.h"

using namespace orvik;
using namespace orvik::test;

// The same table saved with both kinds of line end loads the same rows, including the row that
// the final line end would otherwise add.
TEST(IDataTest, CrLfAndLfFilesLoadAlike) {
  const std::string crlf = "Id,Name,Count\r\n1,Kart ,5\r\n 7,Bolt,3\r\n";
  const std::string lf = "Id,Name,Count\n1,Kart ,5\n 7,Bolt,3\n";
  // Four variants: each kind of line end, with and without the one that closes the last row. All
  // must give two rows.
  for (const std::string& text : {crlf, lf, crlf.substr(0, crlf.size() - 2), lf.substr(0, lf.size() - 1)}) {
    SCOPED_TRACE(testing::PrintToString(text));
    IData table;
    table.LoadText(text, "Data/Fixture");
    EXPECT_EQ(table.GetDataRow(), 2);
    EXPECT_EQ(table.GetProperty("Name", 1), "Kart ") << "cells keep their white space";
    EXPECT_EQ(table.GetProperty("Name", 7), "Bolt") << "ids are trimmed";
    EXPECT_EQ(table.ReadInt("Count", 7), 3);
    EXPECT_EQ(table.GetIds(), (std::vector<std::string>{"1", "7"}));
  }
}

// Only a carriage return ends a row when the file has one: a lone line feed inside a CR+LF file
// stays in its cell, and a line feed after the id is trimmed away with the id.
TEST(IDataTest, CarriageReturnRulesWhenPresent) {
  IData table;
  // Split at the carriage returns, the data rows are "\n1,two\nlines" and "\n\n5\n,after".
  // Trimming turns their ids into 1 and 5, and the final lone line feed leaves an empty id, which
  // is no row.
  table.LoadText("Id,Text\r\n1,two\nlines\r\n\n5\n,after\r\n", "Data/Fixture");
  EXPECT_EQ(table.GetDataRow(), 2);
  EXPECT_EQ(table.GetProperty("Text", 1), "two\nlines");
  EXPECT_EQ(table.GetProperty("Text", 5), "after");
}

TEST(IDataTest, IdsAreTextReadByNumber) {
  IData table;
  // "5" and "05" are separate keys because ids are compared as text; the number 5 is looked up as
  // "5".
  table.LoadText("Id,Name\r\n5,five\r\n05,oh-five\r\n", "Data/Fixture");
  EXPECT_EQ(table.GetProperty("Name", 5), "five");
  EXPECT_EQ(table.GetProperty("Name", "5"), "five");
  EXPECT_EQ(table.GetProperty("Name", "05"), "oh-five");
}

TEST(IDataTest, BlankRowsAreNotCounted) {
  IData table;
  // ",ignored" has a cell but no id, so it is dropped like the blank lines and leaves no entry
  // under the empty key.
  table.LoadText("Id,Name\r\n\r\n1,a\r\n,ignored\r\n\r\n2,b\r\n\r\n", "Data/Fixture");
  EXPECT_EQ(table.GetDataRow(), 2);
  EXPECT_FALSE(table.HasKey("Name", ""));
}

TEST(IDataTest, MissingKeyLogsTheYellowLineAndGivesEmpty) {
  IData table;
  table.LoadText("Id,Name\r\n1,a\r\n", "Data/Fixture");
  LogCapture log;
  EXPECT_EQ(table.GetProperty("Name", 9), "");
  EXPECT_TRUE(log.Contains("<color=yellow>This File : Data/Fixture key : 9 and Name is missing! "
                           "Please Check Data File.</color>"));
  EXPECT_EQ(table.ReadInt("Count", 1), 0);
  // One line comes from GetProperty and one from ReadInt. The empty text of the missing cell must
  // not be reported as a bad integer as well.
  EXPECT_EQ(log.Lines().size(), 2u) << "a typed read of a missing key logs only the missing key";
}

TEST(IDataTest, ListsSplitAtBarAndTheEmptyCellIsNoList) {
  IData table;
  // Splitting an empty cell would give one empty item, so it is treated as no list at all. An
  // empty item between bars is kept: "a||c" gives three strings.
  table.LoadText("Id,RewardId,Names\r\n1,,\r\n2,4|5|6,a||c\r\n3,7,x\r\n", "Data/Fixture");
  EXPECT_TRUE(table.ReadIntArray("RewardId", 1).empty());
  EXPECT_TRUE(table.ReadStringArray("Names", 1).empty());
  EXPECT_EQ(table.ReadIntArray("RewardId", 2), (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(table.ReadStringArray("Names", 2), (std::vector<std::string>{"a", "", "c"}));
  EXPECT_EQ(table.ReadIntArray("RewardId", 3), (std::vector<int>{7}));
}

TEST(IDataTest, TypedReads) {
  IData table;
  // Typed reads ignore white space around the value, accept a leading plus and take TRUE in
  // capitals, although GetProperty returns cells with their spaces.
  table.LoadText("Id,I,F,B\r\n1, -12 ,2.5, TRUE \r\n2,+3,-0.25,false\r\n", "Data/Fixture");
  EXPECT_EQ(table.ReadInt("I", 1), -12);
  EXPECT_EQ(table.ReadInt("I", 2), 3);
  EXPECT_FLOAT_EQ(table.ReadFloat("F", 1), 2.5f);
  EXPECT_FLOAT_EQ(table.ReadFloat("F", 2), -0.25f);
  EXPECT_TRUE(table.ReadBool("B", 1));
  EXPECT_FALSE(table.ReadBool("B", 2));
}

// Broken data never throws: each fault logs the table, the row and the column and gives the
// type's default, and the rest of the table still loads.
TEST(IDataTest, DataErrorsAreLoggedWithTableRowAndColumn) {
  struct Case {
    const char* text;
    const char* column;
    int id;
    const char* expectedLog;
  };
  // In "4|" the piece after the bar is empty and no integer, so the whole list is given up. The
  // stray line feed case splits at its commas into "\n1", "a", "4\n2", "b" and "5", hence five
  // cells.
  const Case cases[] = {
      {"Id,Count\r\n1,abc\r\n", "Count", 1, "Data/Fixture: row 1, column \"Count\": \"abc\" is not an integer"},
      {"Id,Count\r\n1,\"4\"\r\n", "Count", 1, "column \"Count\": \"\"4\"\" is not an integer"},
      {"Id,Count\r\n1,4|\r\n", "Count", 1, "is not a list of integers"},
      {"Id,Flag\r\n1,yes\r\n", "Flag", 1, "is not True or False"},
      {"Id,Name,Count\r\n1,a\r\n", "Count", 1, "row 1 has 2 cells for 3 columns; column \"Count\""},
      {"Id,Count\r\n1,4\r\n1,5\r\n", "Count", 1, "row 1 appears twice; column \"Count\""},
      // A stray line feed in a carriage-return file joins two rows: the log shows the row.
      {"Id,Name,Count\r\n1,a,4\n2,b,5\r\n", "Count", 1,
       "row 1 has 5 cells for 3 columns; the cells past the header are ignored. The row: \"\\n1,a,4\\n2,b,5\""},
      {"Id,Count,Count\r\n1,4,5\r\n", "Count", 1, "column \"Count\" appears twice in the header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Some faults are logged while loading and others on reading, so the capture covers both and
    // is checked after the read.
    LogCapture log;
    IData table;
    table.LoadText(c.text, "Data/Fixture");
    // The kind of read follows from the case itself: an expected log containing "list" selects the
    // array read, the column "Flag" the bool read, and the rest are read as integers. A new case
    // must fit this choice.
    if (std::string_view(c.expectedLog).find("list") != std::string_view::npos)
      EXPECT_TRUE(table.ReadIntArray(c.column, c.id).empty());
    else if (std::string_view(c.column) == "Flag")
      EXPECT_FALSE(table.ReadBool(c.column, c.id));
    else
      EXPECT_LE(table.ReadInt(c.column, c.id), 4) << "the first cell is kept, or the default given";
    EXPECT_TRUE(log.Contains(c.expectedLog)) << (log.Lines().empty() ? "" : log.Lines().back().second);
  }
}

TEST(IDataTest, AnOversizedTableIsRefusedWhole) {
  // The rows added below all share the id 1, so reading them would log duplicates. The single log
  // line expected at the end shows that the table is refused before its rows are looked at.
  std::string text = "Id,Name\r\n";
  while (text.size() <= IData::kMaxTableBytes) text += "1,x\r\n";
  LogCapture log;
  IData table;
  table.LoadText(text, "Data/Huge");
  EXPECT_EQ(table.GetDataRow(), 0);
  EXPECT_TRUE(log.Contains("Table Data/Huge is refused: it holds"));
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(IDataTest, MissingResourceGivesAnEmptyTable) {
  Resources::SetRoot(TempFolder().Path());
  LogCapture log;
  IData table("Data/NoSuchTable");
  EXPECT_EQ(table.GetDataRow(), 0);
  // The name is kept even though nothing was loaded.
  EXPECT_EQ(table.FileName, "Data/NoSuchTable");
  EXPECT_TRUE(log.Contains("Table Data/NoSuchTable is missing"));
}

// The members start at 1, so the default Colour{} with value 0 equals neither of them and a failed
// read cannot pass for a real colour.
enum class Colour { Red = 1, Blue = 2 };
// Gives ReadEnum the names it compares cells with; the array size must match the number of pairs.
template <>
struct EnumNames<Colour> {
  static constexpr std::array<std::pair<Colour, std::string_view>, 2> members{{
      {Colour::Red, "Red"}, {Colour::Blue, "Blue"}}};
};

TEST(IDataTest, EnumsMatchMemberNamesExactly) {
  IData table;
  table.LoadText("Id,Colour\r\n1,Blue\r\n2,blue\r\n", "Data/Fixture");
  EXPECT_EQ(table.ReadEnum<Colour>("Colour", 1), Colour::Blue);
  LogCapture log;
  // The match is case-sensitive, so "blue" is refused where "Blue" was accepted.
  EXPECT_EQ(table.ReadEnum<Colour>("Colour", 2), Colour{});
  EXPECT_TRUE(log.Contains("\"blue\" is not a member name"));
}
