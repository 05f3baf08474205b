/*
 * Tests the player profile, a JSON document that is changed in memory and reaches its encoded
 * one-line file only through SaveData. Getters fall back on the default document for missing keys,
 * and changes to items and models raise events and report achievements. Restart loads the profile
 * again, which lets a test tell saved values from unsaved ones. The fixture can also write and
 * read the encoded file directly, to plant an old profile or to see exactly what was stored.
 */
#include "data/profile/PlayerData.h"

#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/GlobalConst.h"
#include "data/TimeTool.h"
#include "data/profile/DesCode.h"

using namespace orvik;
using namespace orvik::test;

namespace {

using ItemType = PlayerData::ItemType;

class PlayerDataTest : public ProfileFixture {
 protected:
  // Tests compare with this document instead of repeating its numbers, so they still hold when a
  // default changes. The text must exist and parse, as neither step is checked.
  Json DefaultDocument() {
    return *JsonText::Parse(*Resources::LoadText("Data/PlayerData"), "default");
  }

  // Writes a profile document as the game would, encoded with this installation's password.
  void WriteProfile(const Json& document) {
    // A failed ASSERT_TRUE leaves only this helper, not the test that called it, and it needs a
    // function that returns void.
    ASSERT_TRUE(Files::WriteAtomic("PlayerData", *DesCode::EncryptDES(JsonText::Dump(document), DesCode::PassWord())));
  }
  // Undoes the steps of WriteProfile in reverse order: first line, decryption, parsing. Call it
  // only once a profile has been written, since the results are used unchecked.
  Json ReadProfile() {
    return *JsonText::Parse(*DesCode::DecryptDES(*Files::ReadFirstLine("PlayerData"), DesCode::PassWord()), "profile");
  }
};

}  // namespace

TEST_F(PlayerDataTest, FirstStartWritesTheDefaultDocument) {
  // Asking for the instance while no file exists is enough to write one; the test makes no call to
  // SaveData.
  PlayerData& profile = PlayerData::Instance();
  EXPECT_EQ(profile.GetItemNum(ItemType::Coin), DefaultDocument()["Item"]["Coin"].get<int>());
  std::string file = *Files::ReadAll("PlayerData");
  EXPECT_EQ(file.find_first_of("\r\n"), std::string::npos) << "one line";
  EXPECT_EQ(ReadProfile(), DefaultDocument());
}

// The default document must start a new player well and answer every accessor without a data
// error.
TEST_F(PlayerDataTest, DefaultDocumentStartsANewPlayer) {
  // The capture starts before the first use of the profile, so that faults logged while it loads
  // count as well.
  LogCapture log;
  PlayerData& profile = PlayerData::Instance();
  EXPECT_EQ(profile.GetSelectedLevel(), 1);
  EXPECT_EQ(profile.GetCurrentChallengeLevel(), 1);
  // A new player owns exactly one character, the selected one, so the selection points at
  // something owned.
  EXPECT_EQ(profile.GetModelState(), std::vector<int>{profile.GetSelectedModel()});
  EXPECT_EQ(profile.GetSelectedModel(), 101);
  EXPECT_EQ(profile.GetGameMode(), "Level");
  EXPECT_TRUE(profile.GetNewPlayerState());
  EXPECT_TRUE(profile.GetSoundState());
  EXPECT_TRUE(profile.GetMusicState());
  EXPECT_EQ(profile.GetSoundVolume(), 1.0f);
  EXPECT_EQ(profile.GetMusicVolume(), 1.0f);
  EXPECT_FALSE(profile.GetIsUIGuideEnd());
  // Going through the enum's name table means that a guide type or item added there later is
  // checked here too.
  for (const auto& [type, name] : EnumNames<UIGuideType>::members)
    EXPECT_TRUE(profile.GetUIGuideState(type)) << name;
  for (const auto& [type, name] : EnumNames<ItemType>::members)
    EXPECT_GE(profile.GetItemNum(type), 0) << name;
  EXPECT_GT(profile.GetItemNum(ItemType::Strength), 0);
  EXPECT_EQ(profile.GetAchievementIds().size(), 12u);
  EXPECT_EQ(profile.GetAchievementCurrentNum().size(), 12u);
  // The values returned by the calls below do not matter, only what they log: a key that the
  // default document lacks or holds with a wrong type would show up in the count at the end.
  profile.GetLevelStarState();
  profile.GetLevelMissionState();
  profile.GetLevePlayCount();
  profile.GetEachLevelFailCount();
  profile.GetStrengthRecoverLT();
  profile.GetLastTurnplateRecoverLT();
  profile.GetDailyMissionCurNum();
  profile.GetDailMissionCurMissionId();
  profile.GetDailyMissionDateTime();
  profile.GetLastSignInDate();
  profile.GetLastTurnplateDate();
  profile.GetSignInTimes();
  profile.GetUseTurnplateTime();
  profile.GetForeverDoubleCoin();
  profile.GetFreeRebornTimes();
  profile.GetOneKeyToFullLevelGetedState();
  profile.GetRemoveAds();
  profile.GetHuaFeiAmount();
  EXPECT_EQ(profile.GetPayVersionType(), PayVersionItemType::LiBaoBai);
  // The message is built only when the check fails, and then the log has at least one line, so
  // front() is valid.
  EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0)
      << log.Lines().front().second;
}

TEST_F(PlayerDataTest, ChangesLastOnlyWhenSaved) {
  PlayerData::Instance().SetItemNum(ItemType::Jewel, 77);
  // Nothing was saved, so the 77 is lost and the default comes back. The next line asks for the
  // instance again, as a restart replaces the state set before it.
  EXPECT_EQ(Restart().GetItemNum(ItemType::Jewel), DefaultDocument()["Item"]["Jewel"].get<int>());
  PlayerData::Instance().SetItemNum(ItemType::Jewel, 77);
  EXPECT_TRUE(PlayerData::Instance().SaveData());
  EXPECT_EQ(Restart().GetItemNum(ItemType::Jewel), 77);
}

// A profile written before a key existed gains the key's default value on first read, and
// keeps it from the next save on.
TEST_F(PlayerDataTest, MissingKeysComeFromTheDefaultDocument) {
  Json old = DefaultDocument();
  // One key goes from the top level and one from inside Item, because the defaults must fill gaps
  // at both depths. The changed coin count shows that a value already present wins over its
  // default.
  old.erase("RemoveAds");
  old["Item"].erase("Magnet");
  old["Item"]["Coin"] = 4321;
  WriteProfile(old);
  // The restart has to follow the write, since a profile already in memory would not notice the
  // new file.
  PlayerData& profile = Restart();
  EXPECT_EQ(profile.GetItemNum(ItemType::Coin), 4321);
  EXPECT_EQ(profile.GetItemNum(ItemType::Magnet), DefaultDocument()["Item"]["Magnet"].get<int>());
  EXPECT_EQ(profile.GetRemoveAds(), DefaultDocument()["RemoveAds"].get<bool>());
  // Both keys entered the document when they were read above, so this save writes them out.
  profile.SaveData();
  Json saved = ReadProfile();
  EXPECT_TRUE(saved.contains("RemoveAds"));
  EXPECT_TRUE(saved["Item"].contains("Magnet"));
}

TEST_F(PlayerDataTest, NumbersKeepTheirTypesThroughASave) {
  PlayerData& profile = PlayerData::Instance();
  // The profile accepts keys that are not in the default document. A whole number must come back
  // as an integer and 2.5 as a float.
  profile.SetProperty("Whole", 2);
  profile.SetProperty("Half", 2.5f);
  profile.SetSoundVolume(0.3f);
  profile.SaveData();
  PlayerData& reloaded = Restart();
  EXPECT_TRUE(reloaded.GetProperty("Whole").is_number_integer());
  EXPECT_EQ(reloaded.GetProperty("Whole").get<int>(), 2);
  EXPECT_TRUE(reloaded.GetProperty("Half").is_number_float());
  EXPECT_EQ(reloaded.GetProperty("Half").get<float>(), 2.5f);
  // 0.3f is not exact in binary, so this holds only if the JSON text keeps enough digits to
  // restore the same float.
  EXPECT_EQ(reloaded.GetSoundVolume(), 0.3f);
}

TEST_F(PlayerDataTest, ItemEventsAndAchievementReports) {
  PlayerData& profile = PlayerData::Instance();
  std::vector<std::pair<AchievementType, int>> reports;
  // The callbacks here write to local vectors, so the profile must not call them once the test has
  // ended.
  profile.achievementChecker = [&](AchievementType type, int num) { reports.emplace_back(type, num); };
  std::vector<int> coins, jewels, eggs;
  profile.CoinChangeEvent.Add([&](int value) { coins.push_back(value); });
  profile.JewelChangeEvent.Add([&](int value) { jewels.push_back(value); });
  profile.EggChangeEvent.Add([&](int value) { eggs.push_back(value); });

  // Setting, adding and reducing each raise the coin event with the new total: 100, 150, then 120.
  // Only the addition is reported to the achievements, and with the amount added, 50, not with the
  // total.
  profile.SetItemNum(ItemType::Coin, 100);
  profile.AddItemNum(ItemType::Coin, 50);
  profile.ReduceItemNum("Coin", 30);
  profile.AddItemNum("Jewel", 5);
  // Color eggs raise their own event without an achievement report, while apples raise none of the
  // three events and report nothing.
  profile.AddItemNum(ItemType::ColorEgg, 2);
  profile.AddItemNum(ItemType::Apple, 3);

  EXPECT_EQ(coins, (std::vector<int>{100, 150, 120}));
  EXPECT_EQ(profile.GetItemNum(ItemType::Coin), 120);
  EXPECT_EQ(jewels.size(), 1u);
  EXPECT_EQ(eggs.size(), 1u);
  EXPECT_EQ(profile.GetItemNum("Apple"), 3);
  EXPECT_EQ(reports, (std::vector<std::pair<AchievementType, int>>{
                         {AchievementType::CollectCoin_Total, 50}, {AchievementType::CollectJewel_Total, 5}}));

  profile.ClearPlayerDataChangeEvent();
  // The coin listener would have received a fourth value here if clearing had left it in place.
  profile.AddItemNum(ItemType::Coin, 1);
  EXPECT_EQ(coins.size(), 3u);
}

TEST_F(PlayerDataTest, ListenersRemoveThemselves) {
  PlayerData& profile = PlayerData::Instance();
  int calls = 0;
  // The id is declared before Add is called, so that the listener can capture it by reference and
  // see the value that Add returns only later.
  PlayerDataChangeHandler<int>::Id id = 0;
  id = profile.CoinChangeEvent.Add([&](int) {
    ++calls;
    // The listener goes away while the event is still calling it, so the event must cope with its
    // list changing during a call.
    profile.CoinChangeEvent.Remove(id);
  });
  profile.SetItemNum(ItemType::Coin, 1);
  profile.SetItemNum(ItemType::Coin, 2);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(profile.CoinChangeEvent.HasListeners());
}

TEST_F(PlayerDataTest, CountsAreNotClampedButNeverOverflow) {
  PlayerData& profile = PlayerData::Instance();
  profile.SetItemNum(ItemType::Coin, 10);
  profile.ReduceItemNum(ItemType::Coin, 30);
  // A reduction may go below zero: 10 - 30 is stored as -20. Callers that must not overspend have
  // to compare the count first.
  EXPECT_EQ(profile.GetItemNum(ItemType::Coin), -20);
  profile.SetItemNum(ItemType::Coin, INT32_MAX - 1);
  // The sum would be 9 past the largest int, which is undefined for signed numbers, so the
  // addition stops at INT32_MAX.
  profile.AddItemNum(ItemType::Coin, 10);
  EXPECT_EQ(profile.GetItemNum(ItemType::Coin), INT32_MAX);
}

TEST_F(PlayerDataTest, UnknownItemTypesAreRefused) {
  PlayerData& profile = PlayerData::Instance();
  LogCapture log;
  // An enum value outside the known types reads as 0 and leaves an error in the log.
  EXPECT_EQ(profile.GetItemNum(static_cast<ItemType>(42)), 0);
  // Names are matched by case, so "coin" is not "Coin". The refused write must not leave a stray
  // key in the Item map.
  profile.SetItemNum("coin", 5);
  EXPECT_TRUE(log.Contains("Error Type : 42"));
  EXPECT_TRUE(log.Contains("Error Type : coin"));
  EXPECT_FALSE(profile.GetProperty("Item").contains("coin"));
}

TEST_F(PlayerDataTest, UnlimitedEditionKeepsCurrencyTopped) {
  PlayerData& profile = PlayerData::Instance();
  profile.SetPayVersionType(PayVersionItemType::GuangDian);
  std::vector<int> events;
  profile.CoinChangeEvent.Add([&](int value) { events.push_back(value); });
  // In this edition 500 coins read back as 9999999, but 20000 jewels and a strength of 1 stay as
  // they were set, so a count is not always raised.
  profile.SetItemNum(ItemType::Coin, 500);
  EXPECT_EQ(profile.GetItemNum(ItemType::Coin), 9999999);
  EXPECT_EQ(events, std::vector<int>{500}) << "the event carries the computed count";
  profile.SetItemNum(ItemType::Jewel, 20000);
  EXPECT_EQ(profile.GetItemNum(ItemType::Jewel), 20000);
  profile.SetItemNum(ItemType::Strength, 1);
  EXPECT_EQ(profile.GetItemNum(ItemType::Strength), 1);
  // The unlock level follows the edition held in the profile at the time of the call: 1 here, and
  // 8 after the change below.
  EXPECT_EQ(GlobalConst::UnlockWujinLevel(), 1);
  profile.SetPayVersionType(PayVersionItemType::LiBaoHei);
  EXPECT_EQ(GlobalConst::UnlockWujinLevel(), 8);
}

TEST_F(PlayerDataTest, PerLevelListsAppendPastTheEnd) {
  PlayerData& profile = PlayerData::Instance();
  profile.SetLevelStarState(std::vector<int>{3, 2, 1, 3});
  // Levels count from 1, so level 5 is the element right after the four stored ones and is
  // appended, while level 2 replaces the second element.
  profile.SetLevelStarState(5, 3);
  profile.SetLevelStarState(2, 1);
  EXPECT_EQ(profile.GetLevelStarState(), (std::vector<int>{3, 1, 1, 3, 3}));
  // A level past the end and level 0, which has no element, both read as 0 without a failure.
  EXPECT_EQ(profile.GetLevelStarState(9), 0);
  EXPECT_EQ(profile.GetLevelStarState(0), 0);
  // A level past a gap lands on its own element; the levels between count as 0.
  profile.SetLevelStarState(8, 2);
  EXPECT_EQ(profile.GetLevelStarState(), (std::vector<int>{3, 1, 1, 3, 3, 0, 0, 2}));
  profile.SetLevelStarState(std::vector<int>{});
  EXPECT_TRUE(profile.GetLevelStarState().empty());
  // An empty list is stored as empty text and must read back as no elements, not as one empty
  // element.
  EXPECT_EQ(profile.GetProperty("LevelStarState"), "");
}

TEST_F(PlayerDataTest, FailCountsAddUp) {
  PlayerData& profile = PlayerData::Instance();
  profile.SetSelectedLevel(1);
  // The argument is added to the count of the selected level, not stored in its place: 1 + 1 + 0
  // gives 2. The level must therefore be selected first.
  profile.SetEachLevelFailCount(1);
  profile.SetEachLevelFailCount(1);
  profile.SetEachLevelFailCount(0);
  EXPECT_EQ(profile.GetEachLevelFailCount(), 2);
  profile.SetSelectedLevel(2);
  // Adding 0 to a level without an entry still creates one, which turns the stored text into
  // "2|0".
  profile.SetEachLevelFailCount(0);
  EXPECT_EQ(profile.GetEachLevelFailCount(), 0);
  EXPECT_EQ(profile.GetProperty("EachLevelFailCount"), "2|0");
  // Each call adds one play to the selected level 2. Level 1 has no plays and is filled in as 0,
  // so that the 2 lands on its own place.
  profile.SetLevelPlayCount();
  profile.SetLevelPlayCount();
  EXPECT_EQ(profile.GetLevePlayCount(), 2);
  EXPECT_EQ(profile.GetProperty("LevelCount"), "0|2");
}

TEST_F(PlayerDataTest, LevelMissions) {
  PlayerData& profile = PlayerData::Instance();
  profile.SetLevelMissionState(1, {1, 3});
  // New ids join the ones already stored: 3 is not repeated and 2 goes to the end, giving "1*3*2".
  // The '*' separates the ids of one level, the '|' separates levels.
  profile.SetLevelMissionState(1, {3, 2});
  profile.SetLevelMissionState(2, {5});
  EXPECT_EQ(profile.GetLevelMissionState(), (std::vector<std::string>{"1*3*2", "5"}));
  EXPECT_TRUE(profile.GetLevelMissionState(1, 2));
  // Mission 2 is stored for level 1 only, so it must not show up under level 2. Level 3 has no
  // entry at all and reads as false as well.
  EXPECT_FALSE(profile.GetLevelMissionState(2, 2));
  EXPECT_FALSE(profile.GetLevelMissionState(3, 5));
}

// An empty entry and a skipped level must not shift a later level's ids onto an earlier one.
TEST_F(PlayerDataTest, LevelMissionsStayOnTheirLevelAcrossGapsAndEmptyEntries) {
  PlayerData& profile = PlayerData::Instance();
  profile.SetLevelMissionState(1, {});
  profile.SetLevelMissionState(2, {7});
  EXPECT_FALSE(profile.GetLevelMissionState(1, 7));
  EXPECT_TRUE(profile.GetLevelMissionState(2, 7));
  // Levels 3 and 4 are filled with empty entries, so that 9 comes back as the fifth element and
  // not the third.
  profile.SetLevelMissionState(5, {9});
  EXPECT_EQ(profile.GetLevelMissionState(), (std::vector<std::string>{"", "7", "", "", "9"}));
  EXPECT_TRUE(profile.GetLevelMissionState(5, 9));
  EXPECT_FALSE(profile.GetLevelMissionState(3, 9));
  // A file written before keeps reading as it did.
  profile.SetProperty("LevelMissionState", "1*2|3");
  EXPECT_EQ(profile.GetLevelMissionState(), (std::vector<std::string>{"1*2", "3"}));
  EXPECT_TRUE(profile.GetLevelMissionState(2, 3));
}

TEST_F(PlayerDataTest, ModelsUpgradeInPlaceOrAppend) {
  PlayerData& profile = PlayerData::Instance();
  std::vector<std::pair<AchievementType, int>> reports;
  profile.achievementChecker = [&](AchievementType type, int num) { reports.emplace_back(type, num); };
  std::vector<int> updated;
  profile.UpdateModelChangeEvent.Add([&](int id) { updated.push_back(id); });

  profile.SetModelState(std::vector<int>{201, 305});
  // The hundreds tell the character and the rest its level. 203 is the character of 201 at level 3
  // and takes its place, while 401 matches none in the list and is appended.
  profile.UpdateModelState(203);
  EXPECT_EQ(profile.GetModelState(), (std::vector<int>{203, 305}));
  profile.UpdateModelState(401);
  EXPECT_EQ(profile.GetModelState(), (std::vector<int>{203, 305, 401}));
  // Only UpdateModelState raises this event; setting the whole list does not.
  EXPECT_EQ(updated, (std::vector<int>{203, 401}));
  // Setting the list reports only how many characters are owned. Each update reports that count
  // and then the new level: 203 leaves the count at 2 and gives level 3, 401 raises it to 3 and
  // gives level 1.
  EXPECT_EQ(reports, (std::vector<std::pair<AchievementType, int>>{
                         {AchievementType::Role_Count_Total, 2},
                         {AchievementType::Role_Count_Total, 2},
                         {AchievementType::AnyRole_Level, 3},
                         {AchievementType::Role_Count_Total, 3},
                         {AchievementType::AnyRole_Level, 1}}));
}

TEST_F(PlayerDataTest, GameModeAcceptsOnlyItsTwoNames) {
  PlayerData& profile = PlayerData::Instance();
  // An unknown name leaves the mode as it was. Case matters: "wujin" is ignored here, while
  // "WuJin" is accepted below.
  for (const char* ignored : {"Endless", "wujin", ""}) profile.SetGameMode(ignored);
  EXPECT_EQ(profile.GetGameMode(), "Level");
  EXPECT_FALSE(profile.IsWuJinGameMode());
  profile.SetGameMode("WuJin");
  EXPECT_TRUE(profile.IsWuJinGameMode());
}

TEST_F(PlayerDataTest, IndexedListsRefuseIndicesOutside) {
  PlayerData& profile = PlayerData::Instance();
  std::vector<std::vector<int>> states;
  profile.DailyMissionStateChangeEvent.Add([&](const std::vector<int>& list) { states.push_back(list); });
  profile.SetDailyMissionState(std::vector<int>{0, 0, 0});
  profile.SetDailyMissionState(1, 1);
  EXPECT_EQ(profile.GetDailyMissionState(1), 1);

  LogCapture log;
  // Index 3 is one past the three missions, 12 one past the twelve achievements, and -1 lies
  // before the first. Each call is refused with one error, and the refused mission write raises no
  // event, so `states` keeps its two lists.
  profile.SetDailyMissionState(3, 1);
  profile.SetAchievementIds(12, 5);
  EXPECT_EQ(profile.GetAchievementState(-1), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  EXPECT_TRUE(log.Contains("Error Index !"));
  EXPECT_EQ(states, (std::vector<std::vector<int>>{{0, 0, 0}, {0, 1, 0}}));

  // Achievement progress is a float, so the fraction must survive being stored in the list.
  profile.SetAchievementCurrentNum(0, 12.5f);
  EXPECT_EQ(profile.GetAchievementCurrentNum(0), 12.5f);
  EXPECT_EQ(profile.GetAchievementIds()[0], 1);
}

// One bad value costs only itself: it reads as the default document's value, logged once.
TEST_F(PlayerDataTest, WrongTypesAreDataErrors) {
  PlayerData& profile = PlayerData::Instance();
  const int defaultLevel = profile.GetSelectedLevel();
  // SetProperty does not check types, which lets the test plant values that the typed getters
  // cannot use.
  profile.SetProperty("SelectedLevel", "three");
  profile.SetProperty("ModelState", "1|x");
  LogCapture log;
  EXPECT_EQ(profile.GetSelectedLevel(), defaultLevel);
  // The repeated read gives the default again but logs nothing new: three reads of bad values
  // leave two errors, one for each key.
  EXPECT_EQ(profile.GetSelectedLevel(), defaultLevel);
  // One unreadable element spoils the whole list: the valid 1 in front of it is not returned
  // either.
  EXPECT_TRUE(profile.GetModelState().empty());
  EXPECT_TRUE(log.Contains("\"SelectedLevel\" holds \"three\", not an integer; it takes its default"));
  EXPECT_TRUE(log.Contains("\"ModelState\" holds \"1|x\", not a list"));
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(PlayerDataTest, GuideFlags) {
  PlayerData& profile = PlayerData::Instance();
  EXPECT_TRUE(GlobalConst::StartGameGuideEnabled());
  profile.SetNewPlayerToFalse();
  EXPECT_FALSE(GlobalConst::StartGameGuideEnabled());

  profile.SetCurrentChallengeLevel(3);
  GlobalConst::IsSignIn = true;
  EXPECT_TRUE(GlobalConst::CharaterDetailGuideEnabled());
  // Clearing the guide's own flag is enough to turn it off, although the level and the sign-in
  // that allowed it are unchanged.
  profile.SetUIGuideToFalse(UIGuideType::CharaterDetailGuide);
  EXPECT_FALSE(GlobalConst::CharaterDetailGuideEnabled());
  // IsSignIn is a static and not part of the profile, so it is put back by hand, or it would stay
  // set for later tests.
  GlobalConst::IsSignIn = false;

  profile.SetCurrentChallengeLevel(4);
  EXPECT_TRUE(GlobalConst::LeftRoleGuideEnabled());
}

TEST_F(PlayerDataTest, DatesAndStamps) {
  PlayerData& profile = PlayerData::Instance();
  // The stamp does not fit in 32 bits. It is kept as text in the document, and the getter turns it
  // back into a number.
  profile.SetStrengthRecoverLT(1700000000123);
  EXPECT_EQ(profile.GetStrengthRecoverLT(), 1700000000123);
  EXPECT_TRUE(profile.GetProperty("StrengthRecoverLT").is_string());
  Device::SetFixedNow(1714567890);
  // The setter takes no argument and stores the current time, so the clock is pinned around it.
  // The text must keep the time to the second to give the same value when parsed.
  profile.SetLastTurnplateDate();
  Device::SetFixedNow(0);
  std::optional<LocalTime> stored = TimeTool::TextToDateTime(profile.GetLastTurnplateDate());
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->unixSeconds, 1714567890);
}

// A replay's profile: the race values it names over the default document, nothing else it
// names, and no save ever reaches the player's own file, bad values included.
TEST_F(PlayerDataTest, AReplaysProfileTakesOnlyTheRaceValuesAndIsNeverWritten) {
  PlayerData& profile = PlayerData::Instance();
  // These values differ from those used for the replay below, so the checks can tell the player's
  // own file from the recorded values.
  profile.SetItemNum(ItemType::Coin, 12345);
  profile.SetSignInTimes(5);
  ASSERT_TRUE(profile.SaveData());
  const std::string own = *Files::ReadAll("PlayerData");

  Json values = profile.RaceValues();
  EXPECT_EQ(values.size(), PlayerData::kRaceValueKeys.size());
  values["SelectedLevel"] = 7;
  values["Item"]["Jewel"] = 3;
  values["SignInTimes"] = 6;          // not a race value: ignored
  values["ForeverDoubleCoin"] = "x";  // a wrong type reads its default, as in any profile
  // The profile now consists of the default document with the race values laid over it.
  // SignInTimes therefore reads its default, neither the player's 5 nor the 6 in the record.
  profile.TakeReplayValues(values);
  EXPECT_TRUE(profile.IsReplayProfile());
  EXPECT_EQ(profile.GetSelectedLevel(), 7);
  EXPECT_EQ(profile.GetItemNum(ItemType::Jewel), 3);
  EXPECT_EQ(profile.GetItemNum(ItemType::Coin), 12345) << "the recorded Item map, whole";
  EXPECT_EQ(profile.GetSignInTimes(), DefaultDocument()["SignInTimes"].get<int>());
  EXPECT_EQ(profile.GetForeverDoubleCoin(), 0);
  profile.AddItemNum(ItemType::Coin, 500);
  // SaveData reports success for a replay's profile although it writes nothing. The comparison of
  // the whole file shows that not even the added coins reach it.
  EXPECT_TRUE(profile.SaveData());
  EXPECT_EQ(*Files::ReadAll("PlayerData"), own);
  // A restart ends the replay: the player's own file is loaded again, with its 5 sign-ins.
  EXPECT_EQ(Restart().GetSignInTimes(), 5);
}
