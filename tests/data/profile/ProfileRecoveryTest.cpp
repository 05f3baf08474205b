/*
 * Puts the saved profile through damage, loss and unusable passwords, then checks which copy the
 * next start loads and what is left on disk. A typical test saves through PlayerData::SaveData,
 * changes a file or the password directly, calls Restart to get the profile as a new start reads
 * it, and looks at the coins, the files set aside and the log. The data folder, the preferences
 * with their "KeyString" password and the SaveFailures record carry over from one loop round to
 * the next, so the loops clear or rebuild what the following round relies on.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/profile/DesCode.h"
#include "data/profile/PlayerData.h"
#include "platform/SaveFailures.h"

using namespace orvik;
using namespace orvik::test;

namespace {

using ItemType = PlayerData::ItemType;

// The coin count serves as a mark: the copies are saved with different numbers, so the number read
// after a restart tells which file it came from.
class ProfileRecoveryTest : public ProfileFixture {
 protected:
  // Starts the game, sets the coins and saves: the previous file becomes the backup.
  void SaveProfileWithCoins(int coins) {
    Restart().SetItemNum(ItemType::Coin, coins);
    // The fatal assertion needs a function that returns void, and on failure it leaves this helper
    // only, not the test that called it.
    ASSERT_TRUE(PlayerData::Instance().SaveData());
  }

  // Returns bare file names, in whatever order the folder yields them. The suffix must follow the
  // stem directly, so "PlayerData" does not match a backup set aside as
  // "PlayerData.bak.unreadable-...", and the two kinds can be counted apart.
  std::vector<std::string> AsideFiles(std::string_view stem) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder.Path())) {
      std::string name = entry.path().filename().string();
      // rfind with position 0 can match only at the start of the name, which makes it a prefix
      // test.
      if (name.rfind(std::string(stem) + ".unreadable-", 0) == 0) names.push_back(name);
    }
    return names;
  }

  // Read from the default document itself, so the expectations follow when its number of coins
  // changes.
  int DefaultCoins() {
    return JsonText::Parse(*Resources::LoadText("Data/PlayerData"), "default")->at("Item").at("Coin").get<int>();
  }
};

}  // namespace

TEST_F(ProfileRecoveryTest, EverySaveKeepsThePreviousFile) {
  SaveProfileWithCoins(100);
  std::string first = *Files::ReadAll("PlayerData");
  // A different amount makes the second file differ from the first; otherwise the comparison below
  // could not tell the backup from the current file.
  PlayerData::Instance().SetItemNum(ItemType::Coin, 200);
  ASSERT_TRUE(PlayerData::Instance().SaveData());
  EXPECT_EQ(*Files::ReadAll("PlayerData.bak"), first);
  EXPECT_FALSE(Files::Exists("PlayerData.tmp"));
}

// A damaged file is never overwritten: it is kept aside, the last good copy is used, and the
// game starts either way.
TEST_F(ProfileRecoveryTest, DamagedFilesAreKeptAsideAndTheBackupIsUsed) {
  // A well-formed profile under a different password: encoding works, but this installation must
  // not take it for its own. Its 5 coins would show up in the check for 1000.
  const std::string otherInstallation = *DesCode::EncryptDES("{\"Item\":{\"Coin\":5}}", "Zz9Yy8Xx");
  struct Case {
    const char* name;
    std::string content;
  };
  // The plain JSON reads well but was never encrypted, so its 99999 coins must not count. The
  // nested document is encrypted with the right password, so it gets past decryption and has to be
  // refused by whatever reads the decoded text.
  const std::vector<Case> cases = {
      {"garbage", "this is not a profile"},
      {"zeros", std::string(4096, '\0')},
      {"plain JSON", "{\"Item\":{\"Coin\":99999}}"},
      {"another installation", otherInstallation},
      {"empty", ""},
      {"nested 60,000 deep", *DesCode::EncryptDES("{\"a\":" + std::string(60000, '[') + std::string(60000, ']') + "}",
                                                   DesCode::PassWord())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveProfileWithCoins(1000);
    SaveProfileWithCoins(1234);  // the backup now holds 1000, the file 1234
    // Written directly instead of through SaveData, so the backup is not replaced and still holds
    // 1000.
    ASSERT_TRUE(Files::WriteAtomic("PlayerData", c.content));
    SaveFailures::Reset();
    // Leftovers of the previous round would break the count of exactly one below. The list is
    // complete before the first removal, so the folder does not change while it is being walked.
    for (const std::string& old : AsideFiles("PlayerData")) Files::Remove(old);

    // Created before the restart, because the lines checked below are logged while the profile
    // loads.
    LogCapture log;
    PlayerData& profile = Restart();
    EXPECT_EQ(profile.GetItemNum(ItemType::Coin), 1000);
    std::vector<std::string> aside = AsideFiles("PlayerData");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(*Files::ReadAll(aside[0]), c.content) << "the damaged file survives byte for byte";
    EXPECT_GE(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("kept as " + aside[0]));
    EXPECT_TRUE(Files::Exists("PlayerData")) << "the restored profile is written at once";
    // Another start must give the same 1000 coins and leave no save failure on record.
    EXPECT_EQ(Restart().GetItemNum(ItemType::Coin), 1000);
    EXPECT_FALSE(SaveFailures::AnyFailing());
  }
}

TEST_F(ProfileRecoveryTest, TruncatedWriteFallsBackToTheBackup) {
  SaveProfileWithCoins(1000);
  SaveProfileWithCoins(1234);
  std::string whole = *Files::ReadAll("PlayerData");
  // Unlike the garbage above, half of a real file begins with genuine encrypted data, so only the
  // missing end gives it away.
  ASSERT_TRUE(Files::WriteAtomic("PlayerData", whole.substr(0, whole.size() / 2)));
  EXPECT_EQ(Restart().GetItemNum(ItemType::Coin), 1000);
}

TEST_F(ProfileRecoveryTest, WhenBothAreDamagedTheDefaultStartsAndBothAreKept) {
  // Both names are written directly and no save comes first, so there is no good copy to fall back
  // on.
  ASSERT_TRUE(Files::WriteAtomic("PlayerData", "broken file"));
  ASSERT_TRUE(Files::WriteAtomic("PlayerData.bak", "broken backup"));
  EXPECT_EQ(Restart().GetItemNum(ItemType::Coin), DefaultCoins());
  EXPECT_EQ(AsideFiles("PlayerData").size(), 1u);
  EXPECT_EQ(AsideFiles("PlayerData.bak").size(), 1u);
}

TEST_F(ProfileRecoveryTest, AMissingFileWithABackupRestoresTheBackup) {
  SaveProfileWithCoins(1000);
  SaveProfileWithCoins(1234);
  // Only the removed file held 1234, so the restart can bring back no more than the 1000 of the
  // save before it.
  ASSERT_TRUE(Files::Remove("PlayerData"));
  EXPECT_EQ(Restart().GetItemNum(ItemType::Coin), 1000);
}

TEST_F(ProfileRecoveryTest, AnEncodingFailureIsNotASave) {
  SaveProfileWithCoins(1234);
  std::string before = *Files::ReadAll("PlayerData");
  Prefs::SetString("KeyString", "short");  // a password the codec refuses
  // Gives the save something new to write, so an unchanged file afterwards cannot be put down to
  // unchanged data.
  PlayerData::Instance().SetItemNum(ItemType::Coin, 1);
  LogCapture log;
  EXPECT_FALSE(PlayerData::Instance().SaveData());
  EXPECT_TRUE(log.Contains("could not be encoded"));
  EXPECT_EQ(*Files::ReadAll("PlayerData"), before);
}

TEST_F(ProfileRecoveryTest, DecodedNullIsNoProfile) {
  // "null" is valid JSON under the right password, so decryption and parsing both succeed and it
  // is the kind of value that must be refused. No save was made here, hence the default coins.
  ASSERT_TRUE(Files::WriteAtomic("PlayerData", *DesCode::EncryptDES("null", DesCode::PassWord())));
  EXPECT_EQ(Restart().GetItemNum(ItemType::Coin), DefaultCoins());
  EXPECT_EQ(AsideFiles("PlayerData").size(), 1u);
}

// A password the codec cannot use must not cost the player the way back: nothing is moved,
// nothing is written, and one line says why.
TEST_F(ProfileRecoveryTest, AnUnusablePasswordLeavesEveryFileWhereItIs) {
  SaveProfileWithCoins(1000);
  SaveProfileWithCoins(1234);
  const std::string file = *Files::ReadAll("PlayerData");
  const std::string backup = *Files::ReadAll("PlayerData.bak");
  // Kept because the loop overwrites the preference; the final restart needs it to open the
  // untouched file.
  const std::string password = DesCode::PassWord();
  // The second password is four two-byte UTF-8 characters. That makes eight bytes, as many as the
  // usable "Zz9Yy8Xx" has, so the byte count alone does not make a password usable.
  for (const char* unusable : {"abc", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"}) {
    SCOPED_TRACE(unusable);
    Prefs::SetString("KeyString", unusable);
    SaveFailures::Reset();
    LogCapture log;
    PlayerData& profile = Restart();
    EXPECT_EQ(profile.GetItemNum(ItemType::Coin), DefaultCoins());
    // The profile in memory now differs from the default and from both files, so a save that went
    // through would show in the comparisons below.
    profile.SetItemNum(ItemType::Coin, 5);
    EXPECT_FALSE(profile.SaveData());
    // The capture spans both the start and the refused save, yet the two together may log just one
    // error.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("The profile could not be saved: its password (\"KeyString\" in prefs.json) is unusable"));
    EXPECT_TRUE(SaveFailures::IsFailing("The profile"));
    EXPECT_EQ(*Files::ReadAll("PlayerData"), file);
    EXPECT_EQ(*Files::ReadAll("PlayerData.bak"), backup);
    EXPECT_TRUE(AsideFiles("PlayerData").empty());
  }
  Prefs::SetString("KeyString", password);
  EXPECT_EQ(Restart().GetItemNum(ItemType::Coin), 1234) << "with the right password back, so is the progress";
}

// The password lives in the preferences: losing them must not lose the profile.
TEST_F(ProfileRecoveryTest, DamagedOrLostPreferencesKeepTheProgress) {
  for (const char* damage : {"deleted", "garbage", "empty"}) {
    SCOPED_TRACE(damage);
    SaveProfileWithCoins(1234);
    ASSERT_TRUE(Prefs::Save());
    ASSERT_TRUE(Prefs::Save());  // the preferences' last good copy holds the password too
    const std::filesystem::path prefs = dataFolder.Path() / Prefs::kFileName;
    // Turned into a std::string because == on two char pointers would compare addresses, not text.
    if (std::string(damage) == "deleted")
      std::filesystem::remove(prefs);
    else
      ASSERT_TRUE(Files::WriteAtomic(Prefs::kFileName, std::string(damage) == "garbage" ? "{\"KeyStr" : ""));
    // Reads the preferences from disk again, so the restart works with what the damage left and
    // not with the password still in memory.
    Prefs::Load();
    EXPECT_EQ(Restart().GetItemNum(ItemType::Coin), 1234);
    EXPECT_TRUE(AsideFiles("PlayerData").empty());
    for (const std::string& old : AsideFiles(Prefs::kFileName)) Files::Remove(old);
  }
}

// Preferences damaged in a way that still reads may hold another password; the one of their
// last good copy opens the profile and is put back, and nothing is moved aside.
TEST_F(ProfileRecoveryTest, APasswordDamagedInPlaceComesBackFromThePreferencesCopy) {
  SaveProfileWithCoins(1234);
  const std::string password = DesCode::PassWord();
  ASSERT_TRUE(Prefs::Save());
  ASSERT_TRUE(Prefs::Save());  // the copy holds the password too
  // The first password is one the codec accepts but that does not fit the file; the second is one
  // it refuses. Both must lead to the same recovery.
  for (const char* damaged : {"Zz9Yy8Xx", "abc"}) {
    SCOPED_TRACE(damaged);
    Prefs::SetString("KeyString", damaged);
    LogCapture log;
    EXPECT_EQ(Restart().GetItemNum(ItemType::Coin), 1234);
    EXPECT_TRUE(log.Contains("opens with the password of the last good copy"));
    // The second round depends on this as well: it starts from a profile and preferences that
    // agree again.
    EXPECT_EQ(Prefs::GetString("KeyString"), password);
    EXPECT_TRUE(AsideFiles("PlayerData").empty());
  }
}

// One value that does not read costs only itself: it takes the default document's value with
// a log line, everything else is kept, and the file as it was is kept aside for the player.
TEST_F(ProfileRecoveryTest, ABadValueFallsBackAloneAndTheFileIsKeptAside) {
  // The coins and volume are number texts pasted into the JSON as they stand, and logged is a
  // fragment of the expected line.
  struct Case {
    const char* name;
    const char* coins;
    const char* volume;
    const char* logged;
  };
  // 3000000000 is above the signed 32-bit limit of 2147483647 but below the unsigned 4294967295,
  // which 5000000000 passes too. 1e300 fits a double but not a float, which ends near 3.4e38. Each
  // row has one bad value; the other one is good and must survive.
  const Case cases[] = {
      {"past the signed range", "3000000000", "0.5", "holds 3000000000, not an integer"},
      {"past the unsigned range", "5000000000", "0.5", "holds 5e+09, not an integer"},
      {"a float past its range", "1234", "1e300", "\"SoundVolume\" holds 1e300, which is out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json document = *JsonText::Parse(*Resources::LoadText("Data/PlayerData"), "default");
    // A mark on a value that no case damages, used to show that the rest of the document is kept.
    document["Item"]["Jewel"] = 77;
    std::string text = JsonText::Dump(document);
    // Replaces the first match. If the text is not found, find gives npos and std::string::replace
    // throws, so a default document that spells the value differently fails the test instead of
    // leaving it undamaged.
    auto replace = [&text](const std::string& from, const std::string& to) { text.replace(text.find(from), from.size(), to); };
    replace("\"Coin\":" + std::to_string(DefaultCoins()), std::string("\"Coin\":") + c.coins);
    replace("\"SoundVolume\":1.0", std::string("\"SoundVolume\":") + c.volume);
    const std::string encoded = *DesCode::EncryptDES(text, DesCode::PassWord());
    ASSERT_TRUE(Files::WriteAtomic("PlayerData", encoded));
    for (const std::string& old : AsideFiles("PlayerData")) Files::Remove(old);

    LogCapture log;
    PlayerData& profile = Restart();
    // Also decides the volume: with bad coins the 0.5 is good and kept, while in the last row the
    // coins stay 1234 and the volume falls back to the default 1.0.
    const bool coinsBad = std::string(c.coins) != "1234";
    EXPECT_EQ(profile.GetItemNum(ItemType::Coin), coinsBad ? DefaultCoins() : 1234);
    EXPECT_EQ(profile.GetSoundVolume(), coinsBad ? 0.5f : 1.0f);
    EXPECT_EQ(profile.GetItemNum(ItemType::Jewel), 77);
    EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    // Saving before the count checks that writing the repaired profile neither removes the file
    // set aside nor adds a second one.
    ASSERT_TRUE(profile.SaveData());
    const std::vector<std::string> aside = AsideFiles("PlayerData");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(*Files::ReadAll(aside[0]), encoded);
    EXPECT_EQ(Restart().GetItemNum(ItemType::Jewel), 77);
  }
}
