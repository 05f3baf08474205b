/*
 * Checks lookups in the model table, where an id is a type times 100 plus a level, against rows
 * simple enough to work out by hand. The fixture writes the table and drops the singleton before
 * each test, so the first Instance() call reads these rows and not ones left from an earlier test.
 * It drops the singleton again at the end.
 */
#include "data/tables/ModelData.h"

#include <gtest/gtest.h>

#include "data/DataFixture.h"

namespace {

class ModelDataTest : public orvik::test::DataFixture {
 protected:
  ModelDataTest() {
    UseFixtureResources();
    // Type 3 has five levels; type 1 is not offered; type 2 has only one level.
    std::string table = "Id,Name,RunSpeed,Acceleration,ShapeTime,MaxLevel,IsUse\r\n";
    // In type 3 a value tells which level it was read from: row 303 has speed 43, acceleration 0.3
    // and shape time 8.
    for (int level = 1; level <= 5; ++level) {
      table += std::to_string(100 + level) + ",Old,1,1,1,5,False\r\n";
      table += std::to_string(300 + level) + ",Kart " +
               std::to_string(level) + "," + std::to_string(40 + level) + ",0." +
               std::to_string(level) + "," + std::to_string(5 + level) + ",5,True\r\n";
    }
    // Rows 202 to 205 exist although MaxLevel is 1, so a lookup that trusted the rows instead of
    // MaxLevel would give 202 as the next id.
    for (int row = 1; row <= 5; ++row) table += "20" + std::to_string(row) + ",Solo,9,9,9,1,True\r\n";
    WriteResource("Data/ModelData.csv", table);
    ModelData::ResetInstance();
  }
  ~ModelDataTest() override { ModelData::ResetInstance(); }
};

TEST_F(ModelDataTest, LevelZeroReadsTheFirstLevelsRow) {
  ModelData& models = ModelData::Instance();
  // Id 300 has no row of its own, so level 0 is read as level 1; ids with a level pass through
  // unchanged.
  EXPECT_EQ(ModelData::GetValidId(300), 301);
  EXPECT_EQ(ModelData::GetValidId(304), 304);
  EXPECT_EQ(models.GetName(300), "Kart 1");
  EXPECT_FLOAT_EQ(models.GetRunSpeed(300), 41.0f);
  EXPECT_EQ(models.GetProperty("Name", 300), models.GetProperty("Name", 301));
}

TEST_F(ModelDataTest, NextAndMaxValuesFollowTheLevel) {
  ModelData& models = ModelData::Instance();
  struct Case {
    int id, next, max;
  };
  // From level 0 the next id is 302, not 301, because 300 already counts as level 1. At the top
  // level the next id is the current one.
  for (const Case& c : {Case{300, 302, 305}, Case{301, 302, 305}, Case{302, 303, 305},
                        Case{304, 305, 305}, Case{305, 305, 305}, Case{200, 201, 201},
                        Case{201, 201, 201}}) {
    EXPECT_EQ(models.GetNextId(c.id), c.next) << c.id;
    EXPECT_EQ(models.GetMaxId(c.id), c.max) << c.id;
  }
  EXPECT_FLOAT_EQ(models.GetNextRunSpeed(300), 42.0f);
  EXPECT_FLOAT_EQ(models.GetMaxRunSpeed(302), 45.0f);
  EXPECT_FLOAT_EQ(models.GetNextAcceleration(303), 0.4f);
  EXPECT_FLOAT_EQ(models.GetMaxShapeTime(301), 10.0f);
  EXPECT_FLOAT_EQ(models.GetNextShapeTime(305), 10.0f);
}

TEST_F(ModelDataTest, OfferedTypesAreCounted) {
  // Types are counted, not rows: ten rows are in use, but they belong to types 2 and 3 only.
  EXPECT_EQ(ModelData::Instance().GetUseModelDataCount(), 2);
}

}  // namespace
