/*
 * Tests IJsonData, which loads a JSON object by name from the Data resources and reads or sets
 * values at the top level or one level below it. A value that cannot be found reads as null with
 * an error in the log, so a missing key or a broken document does not stop the caller.
 */
#include "data/profile/IJsonData.h"

#include <gtest/gtest.h>

#include "data/DataFixture.h"

using namespace orvik;
using namespace orvik::test;

namespace {

class IJsonDataTest : public DataFixture {
 protected:
  IJsonDataTest() { UseFixtureResources(); }
};

}  // namespace

TEST_F(IJsonDataTest, ReadsWritesAndFillsFromTheTemplate) {
  WriteResource("Data/Wheel.json", "{\"TotalTime\":\"3\",\"Prizes\":{\"Coin\":5}}");
  IJsonData data("Wheel");
  EXPECT_EQ(data.GetProperty("TotalTime"), "3");
  EXPECT_EQ(data.GetProperty("Prizes", "Coin"), 5);
  data.SetProperty("Prizes", "Jewel", 2);
  data.SetProperty("Added", true);
  EXPECT_EQ(data.GetProperty("Prizes", "Jewel"), 2);
  EXPECT_EQ(data.GetProperty("Added"), true);

  // The capture starts here, so the three errors are those of the three reads below. The last one
  // asks for a key inside a string, which counts as absent.
  LogCapture log;
  EXPECT_TRUE(data.GetProperty("Absent").is_null());
  EXPECT_TRUE(data.GetProperty("Prizes", "Absent").is_null());
  EXPECT_TRUE(data.GetProperty("TotalTime", "Inner").is_null());
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  EXPECT_TRUE(log.Contains("\"Absent\" is in neither the data nor its template"));
}

TEST_F(IJsonDataTest, ABrokenDocumentReadsAsEmpty) {
  WriteResource("Data/Broken.json", "{\"a\":");
  LogCapture log;
  IJsonData data("Broken");
  EXPECT_TRUE(data.GetProperty("a").is_null());
  EXPECT_TRUE(log.Contains("Data/Broken is missing or not a JSON object"));
}
