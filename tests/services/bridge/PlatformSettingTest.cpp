/*
 * Checks both directions between PlatformSetting and its host, with a recording host in place of
 * the real one. Settings go in as text and must parse or leave the old value; progress and exit
 * calls go out and are compared as recorded lines. The phone information is a round trip: the
 * host's answer is filtered before the game sees it.
 */
#include "services/bridge/PlatformSetting.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/profile/PlayerData.h"
#include "platform/Host.h"
#include "services/analytics/CollectInfoEvent.h"

using namespace orvik;

namespace {

// Turns each call into one line, so "StartLevel" with the argument "12" is kept as "StartLevel
// 12". Tests replace `answer` to choose what the next CallForText returns.
struct RecordingHost : Host {
  void Call(std::string_view method, const std::vector<std::string>& args) override {
    std::string line(method);
    for (const std::string& arg : args) line += " " + arg;
    calls.push_back(line);
  }
  std::string CallForText(std::string_view method) override {
    calls.emplace_back(method);
    return answer;
  }
  std::vector<std::string> calls;
  std::string answer = R"({"IMEI":"861234567890123","MAC":"a4:5e:60:00:11:22","versionCode":"12","channelid":"store-1"})";
};

class PlatformSettingTest : public test::ProfileFixture {
 protected:
  PlatformSettingTest() {
    PlatformSetting::ResetInstance();
    Host::SetCurrent(&host);
  }
  ~PlatformSettingTest() override {
    // The host is a member and is destroyed after this body, so the global pointer is cleared
    // while it still points at a live object.
    Host::SetCurrent(nullptr);
    PlatformSetting::ResetInstance();
  }
  RecordingHost host;
};

TEST_F(PlatformSettingTest, TheHostsSettingsParseOrChangeNothing) {
  PlatformSetting& settings = PlatformSetting::Instance();
  settings.SetShowMoreGame("True");
  EXPECT_TRUE(settings.ShowMoreGame());
  settings.SetShowMoreGame("yes");
  EXPECT_TRUE(settings.ShowMoreGame()) << "text that is no flag changes nothing";
  settings.SetPlayFingerGuideState("FALSE");
  EXPECT_FALSE(settings.playFingerGuide);
  EXPECT_EQ(PlayerData::Instance().GetProperty("PlayFingerGuide"), false) << "kept by the profile too";
  settings.SetPayVersionType("6");
  EXPECT_EQ(settings.PayVersionType(), PayVersionItemType::GuangDian);
  EXPECT_EQ(PlayerData::Instance().GetPayVersionType(), PayVersionItemType::GuangDian);
  // Out of range, and then the name of a value instead of its number: neither is taken.
  settings.SetPayVersionType("9");
  settings.SetPayVersionType("GuangDian");
  EXPECT_EQ(settings.PayVersionType(), PayVersionItemType::GuangDian);
  // The next run starts from what the profile kept.
  PlatformSetting::ResetInstance();
  EXPECT_EQ(PlatformSetting::Instance().PayVersionType(), PayVersionItemType::GuangDian);
}

TEST_F(PlatformSettingTest, LevelProgressAndChannelCallsReachTheHost) {
  CollectInfoEvent::StartLevel(12);
  CollectInfoEvent::FailLevel(3);
  CollectInfoEvent::FinishLevel(4);
  PlatformSetting::Instance().ExitGame();
  // The device's identifiers never leave the host's answer; only the two plain fields do.
  EXPECT_EQ(PlatformSetting::Instance().GetPhoneInfoJsonData(),
            R"({"IMEI":"000000000000000","IMSI":"000000000000000","MAC":"00:00:00:00:00:00","versionCode":"12","channelid":"store-1"})");
  // Compared before the loop below, since each further request for phone information adds another
  // entry.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"StartLevel 12", "FailLevel 3", "FinishLevel 4", "OnExitGame",
                                                   "GetPhoneInfoJsonData"}));
  // No answer, no JSON, an array, fields of the wrong type or with blanks and control characters,
  // and a version of 33 characters: each gives the full object with both fields empty, not an
  // error.
  for (const char* answer : {"", "not json", "[1,2]", R"({"versionCode":12,"channelid":"a b\n"})",
                             R"({"versionCode":"123456789012345678901234567890123"})"}) {
    host.answer = answer;
    EXPECT_EQ(PlatformSetting::Instance().GetPhoneInfoJsonData(),
              R"({"IMEI":"000000000000000","IMSI":"000000000000000","MAC":"00:00:00:00:00:00","versionCode":"","channelid":""})")
        << answer;
  }
}

}  // namespace
