#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "data/DataFixture.h"
#include "data/GlobalConst.h"
#include "data/profile/PlayerData.h"
#include "data/tables/ModelData.h"
#include "data/tables/StrengthData.h"
#include "platform/Device.h"
#include "platform/Pool.h"
#include "ui/UIHarness.h"
#include "ui/modules/UIManager.h"
#include "ui/sound/AudioManger.h"

namespace orvik::test {

// The menu's module manager (which builds the counter bar, the stamina offers and the character
// screens itself), on the shipped tables, a fresh profile and a pinned clock that the headless frames
// move on.
class CharacterScreenTest : public ProfileFixture {
 protected:
  static constexpr std::int64_t kStart = 1767000000;

  CharacterScreenTest() {
    setenv("TZ", "UTC", 1);
    tzset();
    Device::SetFixedNow(kStart);
    AudioManger::ResetInstance();
    ModelData::ResetInstance();
    StrengthData::ResetInstance();
    ui = std::make_unique<UIHarness>();
    manager = &ui->world.CreateNode("UIScene").AddComponent<UIManager>();
    ui->Frames(1);
    while (manager->IsCreating()) ui->Frames(1);
  }
  ~CharacterScreenTest() override {
    ui.reset();
    Device::SetFixedNow(0);
    AudioManger::ResetInstance();
  }

  template <typename T>
  T& Box(UISceneModuleType type) {
    return *static_cast<T*>(manager->GetBox(type));
  }
  PlayerData& Player() { return PlayerData::Instance(); }
  int Coins() { return Player().GetItemNum(PlayerData::ItemType::Coin); }
  int Jewels() { return Player().GetItemNum(PlayerData::ItemType::Jewel); }
  void SetPurse(int coins, int jewels) {
    Player().SetItemNum(PlayerData::ItemType::Coin, coins);
    Player().SetItemNum(PlayerData::ItemType::Jewel, jewels);
  }

  std::unique_ptr<UIHarness> ui;
  UIManager* manager = nullptr;
};

}  // namespace orvik::test
