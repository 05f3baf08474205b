/*
 * Sends text to named receivers through HostMessages and checks what ends up in PlatformSetting
 * and in the saved profile. The text arrives either by a direct Deliver call or as lines of the
 * desktop settings file, and both ways must lead to the same fields. PlatformSetting is a
 * singleton that carries state from call to call, so resetting it and asking for the instance
 * again plays the part of a new start. The last test goes the other way and reads the calls the
 * game makes to its host from the log file.
 */
#include "services/bridge/HostMessages.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/profile/PlayerData.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/analytics/CollectInfoEvent.h"
#include "services/bridge/PlatformSetting.h"

using namespace orvik;

namespace {

// The base fixture is built first and destroyed last, so the profile is in place both times
// PlatformSetting is reset. Resetting on both sides keeps a setting from leaking in from an
// earlier test or out to a later one.
class HostMessagesTest : public test::ProfileFixture {
 protected:
  HostMessagesTest() { PlatformSetting::ResetInstance(); }
  ~HostMessagesTest() override { PlatformSetting::ResetInstance(); }

  // The profile as it would be saved now.
  static std::string Profile() {
    // ReadAll sees the disk and not the instance in memory, so the save has to come first.
    // Comparing the whole text then catches a change to whichever saved field it happens in.
    PlayerData::Instance().SaveData();
    return Files::ReadAll("PlayerData").value_or("<none>");
  }
};

// Each receiver with text it takes and text it must refuse. `read` gives the field as text.
struct ReceiverCase {
  const char* receiver;
  std::vector<const char*> good;
  // These go to a receiver that exists, so Deliver still returns true for them; only the field and
  // the profile show that the text was refused.
  std::vector<const char*> bad;
  // A plain function pointer, so the lambdas in the table may capture nothing. The music row
  // ignores its argument and reads PlayerData, where that setting lives.
  std::string (*read)(const PlatformSetting&);
};

std::string Flag(bool value) { return value ? "true" : "false"; }

TEST_F(HostMessagesTest, EveryReceiverTakesItsValuesAndRefusesTheRestUnchanged) {
  // Near misses: a blank at either end, a letter too many, a single letter, a digit, and a lone
  // byte that is not valid UTF-8.
  const std::vector<const char*> notFlags{"yes", "1", "", " true", "true ", "truee", "T", "on", "\xff"};
  // Each flag row has good values of both senses, so a bad text wrongly read as true shows up
  // while the field is false, and the reverse. For SetPayVersionType 0 and 6 are taken while -1
  // and 7 are not. 4294967298 is 2^32 + 2, which would pass as 2 if it were cut to 32 bits. The
  // order of the good values matters, because the checks after the loop rely on the last one.
  const std::vector<ReceiverCase> cases{
      {"SetATypeBagState", {"true", "FALSE", "True"}, notFlags, [](auto& s) { return Flag(s.isATypeBag); }},
      {"SetBTypeBagState", {"TRUE", "false"}, notFlags, [](auto& s) { return Flag(s.isBTypeBag); }},
      {"SetCTypeBagState", {"tRuE", "False"}, notFlags, [](auto& s) { return Flag(s.isCTypeBag); }},
      {"SetPlayBreathingEffectState", {"true", "false"}, notFlags, [](auto& s) { return Flag(s.playBreathingEffect); }},
      {"SetPlayFingerGuideState", {"True", "false"}, notFlags, [](auto& s) { return Flag(s.playFingerGuide); }},
      {"SetShowMoreGame", {"True", "false"}, notFlags, [](auto& s) { return Flag(s.showMoreGame); }},
      {"SetShowAboutInfo", {"true", "FALSE"}, notFlags, [](auto& s) { return Flag(s.showAboutInfo); }},
      {"SetGameMusicEnable", {"false", "True"}, notFlags, [](auto&) { return Flag(PlayerData::Instance().GetMusicState()); }},
      {"SetOpenActivity", {"true", "false"}, notFlags, [](auto& s) { return Flag(s.isOpenActivity); }},
      {"SetOpenExchangeActivity", {"true", "false"}, notFlags, [](auto& s) { return Flag(s.isOpenExchangeActivity); }},
      {"SetOpenSmashEgg", {"true", "false"}, notFlags, [](auto& s) { return Flag(s.isOpenSmashEgg); }},
      {"SetOpenLuckyNumbersActivity", {"true", "false"}, notFlags, [](auto& s) { return Flag(s.isOpenLuckyNumbersActivity); }},
      {"SetOpenClearanceRedPaper", {"true", "false"}, notFlags, [](auto& s) { return Flag(s.isOpenClearanceRedPaper); }},
      {"SetOpenGamePlayingActivity", {"true", "false"}, notFlags, [](auto& s) { return Flag(s.isOpenGamePlayingActivity); }},
      {"SetIsShowComplainBtn", {"true", "false"}, notFlags, [](auto& s) { return Flag(s.isShowComplainBtn); }},
      {"SetOpenCommonGiftType", {"true", "false"}, notFlags, [](auto& s) { return Flag(s.isOpenCommonGiftType); }},
      {"SetPlatformType", {"LianTong", "DianXin", "YiDong"}, {"yidong", "2", "", "LianTong ", "YiDong\n", "Lian"},
       [](auto& s) { return std::string(EnumName(s.platformType)); }},
      {"SetChannelType", {"SDK", "Default"}, {"sdk", "0", "DEFAULT", "", "SDK;"},
       [](auto& s) { return std::string(EnumName(s.channelType)); }},
      {"SetPayVersionType", {"0", "6", "3"},
       {"7", "-1", "+3", " 3", "3 ", "03", "3.0", "ShenHe", "", "4294967298", "0x3", "٣"},
       [](auto& s) { return std::string(EnumName(s.payVersionType)); }},
  };
  for (const ReceiverCase& c : cases) {
    PlatformSetting& settings = PlatformSetting::Instance();
    for (const char* good : c.good) {
      // An assert, since the values read next are the yardstick for the bad texts and mean nothing
      // if the good one was not delivered.
      ASSERT_TRUE(HostMessages::Deliver(c.receiver, good)) << c.receiver;
      const std::string taken = c.read(settings);
      const std::string profile = Profile();
      for (const char* bad : c.bad) {
        EXPECT_TRUE(HostMessages::Deliver(c.receiver, bad)) << c.receiver;
        EXPECT_EQ(c.read(settings), taken) << c.receiver << " took \"" << bad << "\"";
        EXPECT_EQ(Profile(), profile) << c.receiver << " stored \"" << bad << "\"";
      }
    }
  }
  // Flags read in any case; the last good value of each case stands.
  const PlatformSetting& settings = PlatformSetting::Instance();
  EXPECT_FALSE(settings.isCTypeBag);
  // The last good text for this receiver was "3"; the bad ones sent after it left the value
  // standing.
  EXPECT_EQ(settings.payVersionType, PayVersionItemType::ChangWan);
  EXPECT_EQ(settings.platformType, PlatformItemType::YiDong);
  EXPECT_EQ(settings.channelType, ChannelItemType::Default);
}

TEST_F(HostMessagesTest, WhatTheProfileKeepsComesBackAtTheNextStartAndTheRestDoesNot) {
  HostMessages::Deliver("SetPlatformType", "LianTong");
  HostMessages::Deliver("SetChannelType", "SDK");
  HostMessages::Deliver("SetATypeBagState", "true");
  HostMessages::Deliver("SetPayVersionType", "2");
  HostMessages::Deliver("SetShowMoreGame", "true");
  HostMessages::Deliver("SetGameMusicEnable", "false");
  // Only PlatformSetting is dropped. The profile stays, so whatever the new instance knows of the
  // old values has come from there.
  PlatformSetting::ResetInstance();
  const PlatformSetting& next = PlatformSetting::Instance();
  EXPECT_EQ(next.platformType, PlatformItemType::LianTong);
  EXPECT_EQ(next.channelType, ChannelItemType::SDK);
  EXPECT_TRUE(next.isATypeBag);
  EXPECT_EQ(next.payVersionType, PayVersionItemType::ShenHe);
  EXPECT_FALSE(next.showMoreGame) << "the host sends the buttons' switches every run";
  EXPECT_FALSE(PlayerData::Instance().GetMusicState());
}

// In the second case the newline, tab, escape and delete characters go, but the printable "[2J"
// that followed the escape stays, which gives "+86 1065522[2J".
TEST_F(HostMessagesTest, ATelephoneNumberLosesItsControlCharactersAndIsCut) {
  const struct {
    std::string sent;
    std::string kept;
  } cases[] = {
      {"400-820-8820", "400-820-8820"},
      {"+86 10\n6552\t2\x1b[2J\x7f", "+86 1065522[2J"},
      {std::string(200, '9'), std::string(PlatformSetting::kMaxTelephoneChars, '9')},
      // Cut inside a three-byte character: the broken start goes too.
      {std::string(31, '1') + "\xe2\x98\x8e", std::string(31, '1')},
      {"", ""},
  };
  // All cases share one instance, so the final empty text also proves that an empty number
  // replaces the one before it and is not refused.
  for (const auto& c : cases) {
    HostMessages::Deliver("SetTelephoneNumber", c.sent);
    EXPECT_EQ(PlatformSetting::Instance().telephoneNumber, c.kept) << c.sent;
  }
}

TEST_F(HostMessagesTest, UnknownReceiversAreDroppedAndTheProfileIsUntouched) {
  const std::string profile = Profile();
  // Names must match to the letter: other capitals, a missing "Set", or a trailing blank or
  // newline make a name unknown. ExitGame is a method of PlatformSetting, yet the host cannot
  // reach it by that name.
  for (const char* name : {"SetShowmoregame", "ShowMoreGame", "", "SetShowMoreGame ", "ExitGame",
                           "SetLevelFinishState", "\x01\x02", "SetShowMoreGame\n"}) {
    EXPECT_FALSE(HostMessages::Deliver(name, "true")) << name;
  }
  EXPECT_FALSE(PlatformSetting::Instance().showMoreGame);
  EXPECT_FALSE(PlatformSetting::Instance().finishedLevel);
  EXPECT_EQ(Profile(), profile);
}

TEST_F(HostMessagesTest, TheDesktopSettingsFileGoesThroughTheSameReceivers) {
  // The first setting ends in \r\n and is still taken, although a flag with a trailing blank is
  // refused, so the \r must be stripped. A comment, an empty line, a line with no equals sign and
  // an unknown name do not stop the lines after them. The value starts after the first equals
  // sign, which keeps "a=b" whole, and the last line needs no newline.
  ASSERT_TRUE(Files::WriteAtomic(HostMessages::kSettingsFile,
                                 "# a tester's settings\r\nSetShowMoreGame=TRUE\r\n\r\nSetPayVersionType=5\n"
                                 "SetShowAboutInfo=maybe\nno equals sign\nSetNoSuchThing=1\n"
                                 "SetTelephoneNumber=a=b\nSetChannelType=SDK"));
  HostMessages::DeliverSettingsFile();
  const PlatformSetting& settings = PlatformSetting::Instance();
  EXPECT_TRUE(settings.showMoreGame);
  EXPECT_FALSE(settings.showAboutInfo);
  EXPECT_EQ(settings.payVersionType, PayVersionItemType::XiaoMiTuiGuang);
  EXPECT_EQ(settings.telephoneNumber, "a=b");
  EXPECT_EQ(settings.channelType, ChannelItemType::SDK);

  // The first half left showMoreGame true; a new instance starts it at false, so a true below
  // could only come from the second file.
  PlatformSetting::ResetInstance();
  const std::string profile = Profile();
  // The setting line is 21 bytes, so the file is 21 bytes past the cap. The valid line stands
  // first, so reading just the allowed part would switch the flag on and fail the test.
  ASSERT_TRUE(Files::WriteAtomic(HostMessages::kSettingsFile, "SetShowMoreGame=true\n" + std::string(HostMessages::kMaxSettingsBytes, '#')));
  HostMessages::DeliverSettingsFile();
  EXPECT_FALSE(PlatformSetting::Instance().showMoreGame) << "a file past the cap is not read at all";
  EXPECT_EQ(Profile(), profile);
}

TEST_F(HostMessagesTest, TheDesktopHostWritesItsCallsIntoTheDataFolder) {
  CollectInfoEvent::StartLevel(12);
  CollectInfoEvent::FailLevel(12);
  CollectInfoEvent::FinishLevel(13);
  PlatformSetting::Instance().MoreGame();
  // One line per call in the order made, the method name first and then its argument. MoreGame
  // reaches the host as OnMoreGame.
  EXPECT_EQ(Files::ReadAll(Host::kCallLogFile).value_or(""),
            "StartLevel 12\nFailLevel 12\nFinishLevel 13\nOnMoreGame\n");
}

}  // namespace
