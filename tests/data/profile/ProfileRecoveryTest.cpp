#include <filesystem>

#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/profile/DesCode.h"
#include "data/profile/PlayerData.h"

using namespace orvik;
using namespace orvik::test;

namespace {

using ItemType = PlayerData::ItemType;

class ProfileRecoveryTest : public ProfileFixture {
 protected:
  // Starts the game, sets the coins and saves: the previous file becomes the backup.
  void SaveProfileWithCoins(int coins) {
    Restart().SetItemNum(ItemType::Coin, coins);
    ASSERT_TRUE(PlayerData::Instance().SaveData());
  }

  std::vector<std::string> AsideFiles(std::string_view stem) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder.Path())) {
      std::string name = entry.path().filename().string();
      if (name.rfind(std::string(stem) + ".unreadable-", 0) == 0) names.push_back(name);
    }
    return names;
  }

  int DefaultCoins() {
    return JsonText::Parse(*Resources::LoadText("Data/PlayerData"), "default")->at("Item").at("Coin").get<int>();
  }
};

}  // namespace

TEST_F(ProfileRecoveryTest, EverySaveKeepsThePreviousFile) {
  SaveProfileWithCoins(100);
  std::string first = *Files::ReadAll("PlayerData");
  PlayerData::Instance().SetItemNum(ItemType::Coin, 200);
  ASSERT_TRUE(PlayerData::Instance().SaveData());
  EXPECT_EQ(*Files::ReadAll("PlayerData.bak"), first);
  EXPECT_FALSE(Files::Exists("PlayerData.tmp"));
}

// A damaged file is never overwritten: it is kept aside, the last good copy is used, and the
// game starts either way.
TEST_F(ProfileRecoveryTest, DamagedFilesAreKeptAsideAndTheBackupIsUsed) {
  const std::string otherInstallation = *DesCode::EncryptDES("{\"Item\":{\"Coin\":5}}", "Zz9Yy8Xx");
  struct Case {
    const char* name;
    std::string content;
  };
  const std::vector<Case> cases = {
      {"garbage", "this is not a profile"},
      {"zeros", std::string(4096, '\0')},
      {"plain JSON", "{\"Item\":{\"Coin\":99999}}"},
      {"another installation", otherInstallation},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveProfileWithCoins(1000);
    SaveProfileWithCoins(1234);  // the backup now holds 1000, the file 1234
    ASSERT_TRUE(Files::WriteAtomic("PlayerData", c.content));
    for (const std::string& old : AsideFiles("PlayerData")) Files::Remove(old);

    LogCapture log;
    PlayerData& profile = Restart();
    EXPECT_EQ(profile.GetItemNum(ItemType::Coin), 1000);
    std::vector<std::string> aside = AsideFiles("PlayerData");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(*Files::ReadAll(aside[0]), c.content) << "the damaged file survives byte for byte";
    EXPECT_GE(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("kept as " + aside[0]));
    EXPECT_TRUE(Files::Exists("PlayerData")) << "the restored profile is written at once";
    EXPECT_EQ(Restart().GetItemNum(ItemType::Coin), 1000);
  }
}

TEST_F(ProfileRecoveryTest, TruncatedWriteFallsBackToTheBackup) {
  SaveProfileWithCoins(1000);
  SaveProfileWithCoins(1234);
  std::string whole = *Files::ReadAll("PlayerData");
  ASSERT_TRUE(Files::WriteAtomic("PlayerData", whole.substr(0, whole.size() / 2)));
  EXPECT_EQ(Restart().GetItemNum(ItemType::Coin), 1000);
}

TEST_F(ProfileRecoveryTest, WhenBothAreDamagedTheDefaultStartsAndBothAreKept) {
  ASSERT_TRUE(Files::WriteAtomic("PlayerData", "broken file"));
  ASSERT_TRUE(Files::WriteAtomic("PlayerData.bak", "broken backup"));
  EXPECT_EQ(Restart().GetItemNum(ItemType::Coin), DefaultCoins());
  EXPECT_EQ(AsideFiles("PlayerData").size(), 1u);
  EXPECT_EQ(AsideFiles("PlayerData.bak").size(), 1u);
}

TEST_F(ProfileRecoveryTest, AMissingFileWithABackupRestoresTheBackup) {
  SaveProfileWithCoins(1000);
  SaveProfileWithCoins(1234);
  ASSERT_TRUE(Files::Remove("PlayerData"));
  EXPECT_EQ(Restart().GetItemNum(ItemType::Coin), 1000);
}

TEST_F(ProfileRecoveryTest, AnEncodingFailureIsNotASave) {
  SaveProfileWithCoins(1234);
  std::string before = *Files::ReadAll("PlayerData");
  Prefs::SetString("KeyString", "short");  // a password the codec refuses
  PlayerData::Instance().SetItemNum(ItemType::Coin, 1);
  LogCapture log;
  EXPECT_FALSE(PlayerData::Instance().SaveData());
  EXPECT_TRUE(log.Contains("could not be encoded"));
  EXPECT_EQ(*Files::ReadAll("PlayerData"), before);
}

TEST_F(ProfileRecoveryTest, DecodedNullIsNoProfile) {
  ASSERT_TRUE(Files::WriteAtomic("PlayerData", *DesCode::EncryptDES("null", DesCode::PassWord())));
  EXPECT_EQ(Restart().GetItemNum(ItemType::Coin), DefaultCoins());
  EXPECT_EQ(AsideFiles("PlayerData").size(), 1u);
}
