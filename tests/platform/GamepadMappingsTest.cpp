#include <gtest/gtest.h>

#include <string>

#include "platform/GamepadMappings.h"
#include "support/TestSupport.h"

namespace orvik {
namespace {

constexpr const char* kGuid = "030000005e0400008e02000014010000";

// The player's mapping file: what is kept for the backend, and what is skipped with a line.
TEST(GamepadMappingsTest, KeepsMappingsAndSkipsEveryBrokenLineWithItsNumber) {
  const std::string good = std::string(kGuid) + ",Sample Pad,a:b0,b:b1,leftx:a0,";
  const struct {
    std::string line;
    const char* why;  // empty: kept
  } cases[] = {
      {good, ""},
      {"xinput,Any XInput Pad,a:b0,", ""},
      {"not a mapping at all", "needs a GUID"},
      {"0300,Short,a:b0", "not a 32-digit"},
      {std::string(kGuid) + ", ,a:b0", "no name"},
      {std::string(kGuid) + ",Pad,a:b0,:b1", "not name:binding"},
      {std::string(kGuid) + ",Pad,a:", "not name:binding"},
      {std::string(kGuid) + ",Pad,,", "binds nothing"},
      {std::string(kGuid) + ",Pad,a:b0\x01", "control character"},
      {std::string(kGuid) + ",Pad," + std::string(5000, 'a') + ":b0", "longer than"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line.substr(0, 60));
    test::LogCapture log;
    // A comment, a blank line and Windows line ends around it: the case is line 3.
    const auto kept = GamepadMappings::Parse("# pads\n\r\n" + c.line + "\r\n");
    if (*c.why == '\0') {
      ASSERT_EQ(kept.size(), 1u);
      EXPECT_EQ(kept[0], c.line);
      EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    } else {
      EXPECT_TRUE(kept.empty());
      EXPECT_TRUE(log.Contains("gamecontrollerdb.txt line 3 is skipped")) << "the line is named";
      EXPECT_TRUE(log.Contains(c.why));
    }
  }
}

}  // namespace
}  // namespace orvik
