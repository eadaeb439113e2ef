#include "installed_products/resultset/ResultSet.h"

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

ResultSet TwoRows() {
  ResultSet set(Names{"a", "b", "a"});
  set.addRecord({"1", "2", "3"});
  set.addRecord({"4", "5", "6"});
  return set;
}

TEST(ResultSetTest, EveryIndexOutOfRangeIsRefusedWithoutTouchingAnything) {
  ResultSet set = TwoRows();
  const struct {
    int row;
    int column;
  } cases[] = {{-1, 0}, {0, -1}, {2, 0}, {0, 3}, {-1, -1}, {2, 3}};
  for (const auto& c : cases) {
    std::string out = "untouched";
    EXPECT_FALSE(set.getValueAtRowAndColumn(c.row, c.column, out)) << c.row << "," << c.column;
    EXPECT_EQ(out, "untouched");
    EXPECT_FALSE(set.setValueAtRowAndColumn(c.row, c.column, "x"));
  }
  for (int row : {-1, 2}) {
    ResultSet::Record record{"keep"};
    std::map<std::string, std::string> entity{{"k", "v"}};
    EXPECT_FALSE(set.getRecordAtIndex(row, record));
    EXPECT_EQ(record, ResultSet::Record{"keep"});
    EXPECT_FALSE(set.getEntityAtRow(row, entity));
    EXPECT_EQ(entity.size(), 1u);
    EXPECT_FALSE(set.setValueForKeyAtRow("b", row, "x"));
  }
  ResultSet::Record row1;
  ASSERT_TRUE(set.getRecordAtIndex(1, row1));
  EXPECT_EQ(row1, (ResultSet::Record{"4", "5", "6"}));
}

TEST(ResultSetTest, DuplicateNamesReachTheFirstColumn) {
  ResultSet set = TwoRows();
  EXPECT_EQ(set.getColumnIndex("a"), 0);
  EXPECT_EQ(set.getColumnIndex("A"), -1);
  ASSERT_TRUE(set.setValueForKeyAtRow("a", 1, "first"));
  std::string out;
  ASSERT_TRUE(set.getValueForKeyAtRow("a", 1, out));
  EXPECT_EQ(out, "first");
  ASSERT_TRUE(set.getValueAtRowAndColumn(1, 2, out));
  EXPECT_EQ(out, "6");
  EXPECT_FALSE(set.getValueForKeyAtRow("zz", 0, out));
}

TEST(ResultSetTest, RecordsOfTheWrongLengthAndUnsupportedAddsChangeNothing) {
  ResultSet set = TwoRows();
  EXPECT_FALSE(set.addRecord({"1", "2"}));
  EXPECT_FALSE(set.addRecord({"1", "2", "3", "4"}));
  EXPECT_FALSE(set.addRecordAtIndex({"1", "2", "3"}, 0));
  EXPECT_FALSE(set.addEntity({{"a", "1"}}));
  EXPECT_EQ(set.getNumberOfRows(), 2);

  int index = -1;
  ASSERT_TRUE(set.addNewRecord(index));
  EXPECT_EQ(index, 2);
  EXPECT_EQ(set.getNumberOfRows(), 3);
  ResultSet::Record added;
  ASSERT_TRUE(set.getRecordAtIndex(2, added));
  EXPECT_EQ(added, (ResultSet::Record{"", "", ""}));
}

TEST(ResultSetTest, ColumnValuesAppendAndEntitiesKeepPresentNames) {
  ResultSet empty(Names{"x"});
  std::vector<std::string> values{"old"};
  EXPECT_TRUE(empty.getColumnValues("x", values));
  EXPECT_EQ(values, std::vector<std::string>{"old"});
  EXPECT_FALSE(empty.getColumnValues("y", values));

  ResultSet set = TwoRows();
  ASSERT_TRUE(set.getColumnValues("b", values));
  EXPECT_EQ(values, (std::vector<std::string>{"old", "2", "5"}));

  std::map<std::string, std::string> entity{{"b", "mine"}};
  ASSERT_TRUE(set.getEntityAtRow(0, entity));
  EXPECT_EQ(entity, (std::map<std::string, std::string>{{"a", "1"}, {"b", "mine"}}));
}

TEST(ResultSetTest, CTextConstructorStopsAtTheNullName) {
  ResultSet set("VEXCode", "Status", static_cast<const char*>(nullptr));
  Names names;
  ASSERT_TRUE(set.getColumnNames(names));
  EXPECT_EQ(names, (Names{"VEXCode", "Status"}));
  ResultSet none(static_cast<const char*>(nullptr));
  EXPECT_EQ(none.getNumberOfColumns(), 0);
  EXPECT_EQ(none.getColumnIndex("VEXCode"), -1);
}

}  // namespace
