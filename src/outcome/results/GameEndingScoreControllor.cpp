/*
 * Shows the result of a finished race and pays its rewards into the player's profile. Show picks
 * the level or the endless layout, and a level result goes on to a win or a loss. The
 * isOutcomeCredited flag on the race data makes payment, reporting and saving happen on the first
 * show only. A win locks the buttons, slides the two panels in and reveals the stars in a routine,
 * which then either opens the gift module or unlocks the buttons. The button handlers leave
 * through RaceExit.
 */
#include "outcome/results/GameEndingScoreControllor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/GlobalConst.h"
#include "data/daily/RaceProgress.h"
#include "data/profile/PlayerData.h"
#include "data/tables/ModelData.h"
#include "data/tables/RewardData.h"
#include "data/tables/WuJingConfigData.h"
#include "outcome/results/GamePassedGfitControllor.h"
#include "outcome/OutcomePanel.h"
#include "outcome/results/RaceExit.h"
#include "platform/Easing.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/Prefs.h"
#include "platform/Tween.h"
#include "platform/UIButton.h"
#include "platform/UIFactory.h"
#include "platform/UISprite.h"
#include "platform/UIText.h"
#include "platform/World.h"
#include "race/rules/CarManager.h"
#include "race/car/CarMove.h"
#include "race/session/GameData.h"
#include "services/analytics/CollectInfoEvent.h"
#include "services/ads/MediationAdsController.h"
#include "services/bridge/PlatformSetting.h"
#include "ui/guide/GuideTriggers.h"
#include "ui/sound/AudioManger.h"
#include "ui/modules/PublicSceneObject.h"
#include "ui/modules/UIModuleManager.h"

using namespace orvik;
using ItemType = PlayerDataItemType;

namespace {

// Each star takes 0.2 s before it grows and 0.5 s after, and the tail is added once. Three stars
// therefore hold the screen for 3 * 0.7 + 0.5 = 2.6 s after the panels have settled.
constexpr float kStarShowDelay = 0.2f;
constexpr float kStarSettleTime = 0.5f;
constexpr float kRevealTail = 0.5f;
constexpr glm::vec2 kStarSize{96.0f, 96.0f};
constexpr float kStarSpacing = 120.0f;

// Without a car manager the report falls back to Rank.
GameLevelModel RaceMode() {
  const CarManager* cars = CarManager::Instance();
  return cars ? cars->gameLevelModel : GameLevelModel::Rank;
}

// A pending lock tip takes the place of the wanted target.
UISceneModuleType LeaveTarget(bool showLockTip, UISceneModuleType target) {
  return showLockTip ? UISceneModuleType::LockTip : target;
}

UIText& Line(Node& parent, const char* name, glm::vec2 at, float size) {
  return OutcomePanel::AddText(parent, name, at, size);
}

}  // namespace

int GameEndingScoreControllor::CreditedCoins(int coins, float bonus) {
  // The bonus is a float (1.1 is a hair above 1.1): the product is read at a ten-thousandth
  // first, so a true half goes to the even neighbour and not wherever the float error sends it.
  double product = static_cast<double>(coins) * static_cast<double>(bonus);
  // 15 coins at 1.1f give about 16.50000036, which becomes 16.5 here and then 16; 25 coins give
  // 27.5 and then 28. The step to the even neighbour relies on the default floating-point rounding
  // mode.
  product = std::round(product * 1e4) / 1e4;
  return static_cast<int>(std::nearbyint(product));
}

void GameEndingScoreControllor::RegisterTemplate(Pool& uiModules) {
  uiModules.RegisterTemplate("GameEndingScore", [](World& world) -> Node& {
    Node& root = OutcomePanel::CreateRoot(world, UISceneModuleType::GameEndingScore, glm::vec2(0.0f));
    GameEndingScoreControllor& results = root.AddComponent<GameEndingScoreControllor>();

    Node& level = world.CreateNode("LevelMode", &root);
    results.goLevelMode = &level;
    // The panels and their contents carry the offsets of -190 and 190 themselves, so both halves
    // rest at zero. The slide of a win ends there, and a loss puts them there directly.
    Node& left = world.CreateNode("LeftContent", &level);
    Node& right = world.CreateNode("RightContent", &level);
    results.LeftContent = &left;
    results.RightContent = &right;
    OutcomePanel::AddPanel(left, "Panel", {-190.0f, 0.0f}, {360.0f, 500.0f});
    OutcomePanel::AddPanel(right, "Panel", {190.0f, 0.0f}, {360.0f, 500.0f});
    results.titleText = &Line(left, "Title", {-190.0f, 185.0f}, 46.0f);
    results.titleText->size.x = 320.0f;
    results.titleText->wrap = false;
    results.titleText->shrinkToFit = true;
    results.characterIcon = &UIFactory::Icon(left, "Character", {-190.0f, 75.0f}, {120.0f, 120.0f}, "role_tobi");
    results.textLevelScoreCount = &Line(left, "Score", {-190.0f, -20.0f}, 40.0f);
    results.textLevelScoreCount->size.x = 340.0f;
    // The gray and the bright star of a slot share one position: x is -310, -190 and -70 for slots
    // 0, 1 and 2. Only the bright ones are switched on and off later, so a gray star marks a place
    // not earned.
    for (int i = 0; i < kStarSlots; ++i) {
      const glm::vec2 at{-190.0f + (i - 1) * kStarSpacing, -125.0f};
      results.starsGray[i] = &UIFactory::Icon(left, "StarGray" + std::to_string(i), at, kStarSize, "star_gray").GetNode();
      results.transArrStarsFront[i] = &UIFactory::Icon(left, "Star" + std::to_string(i), at, kStarSize, "star").GetNode();
    }
    results.textLevelCoinCount = &Line(right, "Coins", {190.0f, 160.0f}, 40.0f);
    results.textLevelCoinCount->size.x = 340.0f;
    Node& egg = world.CreateNode("ColorEgg", &right);
    results.goLevelColorEgg = &egg;
    UIFactory::Icon(egg, "Icon", {130.0f, 100.0f}, {44.0f, 44.0f}, "coloregg_1");
    for (int i = 0; i < kPropSlots; ++i) {
      Node& slot = world.CreateNode("Prop" + std::to_string(i), &right);
      // Slots start at x = 70 and go right in steps of 80, so the second is at 150. Icon and count
      // are placed relative to the slot and are hidden along with it.
      slot.localPosition = glm::vec3(70.0f + 80.0f * i, 40.0f, 0.0f);
      results.tranArrProps[i] = &slot;
      results.imageArrPropsIcon[i] = &UIFactory::Icon(slot, "Icon", {0.0f, 10.0f}, {56.0f, 56.0f}, "apple_1");
      results.textPropsCount[i] = &Line(slot, "Count", {0.0f, -35.0f}, 24.0f);
      results.textPropsCount[i]->size.x = 80.0f;
    }
    // "Enter" in its name: the focus frame starts on it, so a player at the keyboard goes on
    // with one key and does not retry the level by surprise.
    results.goNextLevelBtn = &OutcomePanel::AddButton(right, "EnterNextLevelBtn", "Next level", {190.0f, -55.0f},
                                                      [&results] { results.NextLevelOnClick(); });
    // The caption differs between a win and a loss, so its label is kept. The lookup relies on
    // AddButton making a child node called "Label" that carries a UIText.
    results.textNextLevelBtn = results.goNextLevelBtn->GetNode().Find("Label")->GetComponent<UIText>();
    results.goLevelModeRestartBtn = &OutcomePanel::AddButton(right, "RestartBtn", "Retry", {190.0f, -130.0f},
                                                             [&results] { results.LevelModeRestartOnClick(); });
    results.goLevelModeCloseBtn = &OutcomePanel::AddButton(right, "CloseBtn", "Menu", {190.0f, -205.0f},
                                                           [&results] { results.CloseOnClick(); });

    Node& endless = world.CreateNode("ClassicMode", &root);
    results.goClassicMode = &endless;
    OutcomePanel::AddPanel(endless, "Panel", {0.0f, 0.0f}, {640.0f, 470.0f});
    Line(endless, "Title", {0.0f, 185.0f}, 46.0f).SetText("Race over");
    results.textClassDistance = &Line(endless, "Distance", {0.0f, 110.0f}, 44.0f);
    results.textClassicCoinCount = &Line(endless, "Coins", {0.0f, 45.0f}, 36.0f);
    results.textClassicJewelCount = &Line(endless, "Jewels", {0.0f, -10.0f}, 36.0f);
    Node& endlessEgg = world.CreateNode("ColorEgg", &endless);
    results.goClassColorEgg = &endlessEgg;
    results.textClassicColorEggCount = &Line(endlessEgg, "Count", {0.0f, -65.0f}, 36.0f);
    results.goClassicModeRestartBtn = &OutcomePanel::AddButton(endless, "RestartBtn", "Again", {-140.0f, -170.0f},
                                                               [&results] { results.ClassicModeRestartOnClick(); });
    results.goClassicModeCloseBtn = &OutcomePanel::AddButton(endless, "CloseBtn", "Menu", {140.0f, -170.0f},
                                                             [&results] { results.CloseOnClick(); });
    return root;
  });
}

void GameEndingScoreControllor::Show() {
  UIBoxBase::Show();
  GetNode().localPosition = GlobalConst::ShowPos;
  // The layout follows the player's selected game mode and not the car manager's, and exactly one
  // of the two groups is left active.
  const bool endless = PlayerData::Instance().IsWuJinGameMode();
  if (goLevelMode) goLevelMode->SetActive(!endless);
  if (goClassicMode) goClassicMode->SetActive(endless);
  if (endless)
    ShowEndlessResult();
  else
    ShowLevelResult();
}

void GameEndingScoreControllor::ShowScore() {
  const GameData* data = GameData::Instance();
  const CarManager* cars = CarManager::Instance();
  if (!textLevelScoreCount || !data || !cars) return;
  const GameLevelModel mode = cars->gameLevelModel;
  // A win shows its time only in LimitTime, and a loss shows its time only in Weedout. The other
  // results show a rank, except a loss by time-out. The time is cut to whole seconds, so 73.9
  // reads "73(s)".
  const bool timed = data->IsWin ? mode == GameLevelModel::LimitTime : mode == GameLevelModel::Weedout;
  if (timed)
    textLevelScoreCount->SetText(std::to_string(static_cast<int>(cars->playerUseTime)) + "(s)");
  else if (!data->IsWin && cars->verdict == CarManager::Verdict::TimeOut)
    // A race lost on the clock was never placed: the place at the time-out says nothing.
    textLevelScoreCount->SetText("Out of time");
  else
    textLevelScoreCount->SetText("Rank " + std::to_string(cars->finalRank));
}

void GameEndingScoreControllor::ShowLevelResult() {
  GameData* data = GameData::Instance();
  if (!data) return;
  PlayerData& player = PlayerData::Instance();
  // Everything this race is judged against is read before anything is written.
  iCurLevel = player.GetSelectedLevel();
  iOldChallengeLevel = player.GetCurrentChallengeLevel();
  const int coins = CreditedCoins(data->curCoin(), data->AddCoinPecent);
  iStarCount = data->StarCount;
  // The earlier star count has to be taken before a win awards its stars, because ShowStartEffect
  // compares the new count with it to decide whether the gift module opens.
  iOldStarCount = player.GetLevelStarState(iCurLevel);
  ShowScore();
  ShowCharacter();
  if (data->IsWin)
    ShowLevelWin(coins);
  else
    ShowLevelLoss();
}

void GameEndingScoreControllor::ShowLevelWin(int coins) {
  // ShowLevelResult has already checked that the race data exists, and this method relies on that.
  GameData& data = *GameData::Instance();
  PlayerData& player = PlayerData::Instance();
  // The flag is raised before anything is paid. If the same race is shown again, credit is false:
  // the texts and the animation run once more, but the profile, the reports and the save are left
  // alone.
  const bool credit = !data.isOutcomeCredited;
  data.isOutcomeCredited = true;
  if (goLevelColorEgg) goLevelColorEgg->SetActive(false);
  // The buttons stay locked through the slide and the stars. ShowStartEffect unlocks them at its
  // end unless it hands over to the gift module.
  SetButtonEnable(false);
  if (textNextLevelBtn) textNextLevelBtn->SetText("Next level");
  if (titleText) titleText->SetText("Level complete");
  AudioManger::Instance().PlaySound(SoundName::Win);

  const int maxLevel = GlobalConst::MaxLevel();
  // A level counts as a first win when it is the player's current challenge level. With that at 7,
  // winning level 7 moves it to 8, while winning level 5 again leaves it at 7.
  const bool firstWin = iCurLevel == iOldChallengeLevel;
  const PayVersionItemType edition = PlatformSetting::Instance().PayVersionType();
  // The tip belongs to the first win of the level just before the endless mode unlocks: with an
  // unlock level of 10, that is level 9. Three editions are left out. The flag later redirects the
  // close, next and retry buttons.
  showLockTip = firstWin && iCurLevel == GlobalConst::UnlockWujinLevel() - 1 &&
                edition != PayVersionItemType::ShenHe && edition != PayVersionItemType::ChangWan &&
                edition != PayVersionItemType::GuangDian;
  if (credit) {
    player.AddItemNum(ItemType::ColorEgg, data.curEggCount);
    // The frontier stops at the last level the tables define.
    if (firstWin && iCurLevel < maxLevel) player.SetCurrentChallengeLevel(iCurLevel + 1);
    if (!data.completeMissionIds.empty()) player.SetLevelMissionState(iCurLevel, data.completeMissionIds);
    player.AddItemNum(ItemType::Coin, coins);
    if (player.GetNewPlayerState()) player.SetNewPlayerToFalse();
    creditedCoins = coins;
    creditedStars = iStarCount;
  }
  // The label uses the stored amount and not this call's coins, so it tells what was paid when the
  // same screen is shown again.
  if (textLevelCoinCount) textLevelCoinCount->SetText("Coins +" + std::to_string(creditedCoins));
  if (credit) {
    // SetProps both pays the rewards and fills the slots, so it must stay inside the credit
    // branch; a second call would pay them again.
    SetProps();
    // When the gift controller exists, the saving of the award is left to it, and the new stars
    // are credited directly only without it. Running both branches could count the same stars
    // twice.
    if (GamePassedGfitControllor* gift = GamePassedGfitControllor::Instance())
      gift->SaveData();
    else
      StarAward::CreditNewStars(iCurLevel, iStarCount);
    const std::string level = std::to_string(iCurLevel);
    CollectInfoEvent::SendEventWithCount(CollectInfoEvent::EventType::Level_, level,
                                         {"关卡结果", "胜利", "星星数目", std::to_string(iStarCount)});
    CollectInfoEvent::FinishLevel(iCurLevel);
    player.SetEachLevelFailCount(0);
    ReportRaceProgress({.endless = false, .won = true, .propsUsed = data.itemUseCount(), .mode = RaceMode()});
    // The save follows the other profile writes of this branch, so one write to storage covers
    // them together. A failed save is logged and the results are still shown.
    if (!player.SaveData()) Log::Error("Results: the profile could not be saved");
  }
  ShowLevelModeAni();
}

void GameEndingScoreControllor::ShowLevelLoss() {
  GameData& data = *GameData::Instance();
  PlayerData& player = PlayerData::Instance();
  const bool credit = !data.isOutcomeCredited;
  // A loss raises the same flag, so showing it again adds no second failure to the count, the
  // analytics or the race report.
  data.isOutcomeCredited = true;
  if (goLevelColorEgg) goLevelColorEgg->SetActive(false);
  // A loss does not slide in. Both halves are put at rest explicitly, because an earlier win
  // animation moves them to their hidden positions before it starts.
  if (LeftContent) LeftContent->localPosition = glm::vec3(0.0f);
  if (RightContent) RightContent->localPosition = glm::vec3(0.0f);
  if (textNextLevelBtn) textNextLevelBtn->SetText("Level info");
  if (titleText) titleText->SetText("Try again");
  AudioManger::Instance().PlaySound(SoundName::Lose);
  if (textLevelCoinCount) textLevelCoinCount->SetText("Coins +0");
  for (Node* slot : tranArrProps)
    if (slot) slot->SetActive(false);
  RevealNoStars();
  creditedCoins = 0;
  creditedStars = 0;
  if (credit) {
    player.SetEachLevelFailCount(1);
    CollectInfoEvent::SendEventWithCount(CollectInfoEvent::EventType::Level_, std::to_string(iCurLevel),
                                         {"关卡结果", "失败", "星星数目", std::to_string(iStarCount)});
    CollectInfoEvent::FailLevel(iCurLevel);
    ReportRaceProgress({.endless = false, .won = false, .propsUsed = data.itemUseCount(), .mode = RaceMode()});
    if (!player.SaveData()) Log::Error("Results: the profile could not be saved");
  }
  // No star routine runs on a loss, so the buttons are opened here at once.
  SetButtonEnable(true);
}

void GameEndingScoreControllor::ShowEndlessResult() {
  GameData* data = GameData::Instance();
  if (!data) return;
  PlayerData& player = PlayerData::Instance();
  const bool credit = !data->isOutcomeCredited;
  data->isOutcomeCredited = true;
  const int coins = CreditedCoins(data->curCoin(), data->AddCoinPecent);
  if (credit) {
    player.AddItemNum(ItemType::ColorEgg, data->curEggCount);
    player.AddItemNum(ItemType::Coin, coins);
    // The amount is stored on the first show, and the coin text below reads the stored value, so a
    // repeat keeps the paid figure.
    creditedCoins = coins;
    creditedStars = 0;
  }
  if (textClassicCoinCount) textClassicCoinCount->SetText("Coins +" + std::to_string(creditedCoins));
  const CarManager* cars = CarManager::Instance();
  const CarMove* me = cars ? cars->playerCarMove : nullptr;
  // The distance is cut to whole metres before the jewel lookup, so the label and the table work
  // from the same number: 1234.9 m becomes 1234 for both. Without a player car it is 0.
  const int distance = me ? static_cast<int>(me->moveLen) : 0;
  if (textClassicJewelCount)
    textClassicJewelCount->SetText(
        "Jewels " + std::to_string(WuJingConfigData::Instance().GetJewelCountByDistance(static_cast<float>(distance))));
  if (textClassDistance) textClassDistance->SetText(std::to_string(distance) + " m");
  if (goClassColorEgg) goClassColorEgg->SetActive(data->curEggCount > 0);
  if (textClassicColorEggCount) textClassicColorEggCount->SetText("Eggs x" + std::to_string(data->curEggCount));
  AudioManger::Instance().PlaySound(SoundName::Win);
  if (credit) {
    CollectInfoEvent::FinishLevel(0);
    // The endless race goes to analytics as level 0 and to the progress report with won false,
    // whatever the distance.
    ReportRaceProgress({.endless = true, .won = false, .propsUsed = data->itemUseCount(), .mode = GameLevelModel::WuJing});
    if (!player.SaveData()) Log::Error("Results: the profile could not be saved");
  }
  SetButtonEnable(true);
}

void GameEndingScoreControllor::ShowCharacter() {
  if (!characterIcon) return;
  const std::string& icon = ModelData::Instance().GetRoleIcon(PlayerData::Instance().GetSelectedModel());
  // An empty icon name leaves the sprite that is already there, which is the template's role_tobi
  // at first.
  if (!icon.empty()) characterIcon->SetSpriteName(icon);
}

void GameEndingScoreControllor::SetProps() {
  creditedProps.clear();
  PlayerData& player = PlayerData::Instance();
  if (const GameData* data = GameData::Instance())
    for (const auto& [type, count] : data->RewardDic) {
      // An entry with no positive count is neither paid nor given a slot. Counts of 2, 0 and 1
      // give two entries, shown in the first two slots without a gap.
      if (count <= 0) continue;
      player.AddItemNum(type, count);
      creditedProps.emplace_back(type, count);
    }
  // Payment is already done at this point, so the number of slots limits only what is shown. Slots
  // beyond the rewards are switched off, which also clears those left from an earlier race.
  for (int i = 0; i < kPropSlots; ++i) {
    if (!tranArrProps[i]) continue;
    const bool used = i < static_cast<int>(creditedProps.size());
    tranArrProps[i]->SetActive(used);
    if (!used) continue;
    const auto [type, count] = creditedProps[i];
    const int kind = static_cast<int>(type);
    // Only kinds from Apple to Ganoderma look up an icon by number. Another kind keeps the slot's
    // present sprite and still gets its count.
    if (imageArrPropsIcon[i] && kind >= static_cast<int>(ItemType::Apple) && kind <= static_cast<int>(ItemType::Ganoderma))
      imageArrPropsIcon[i]->SetSpriteName(RewardData::Instance().GetIconName(kind));
    if (textPropsCount[i]) textPropsCount[i]->SetText("x" + std::to_string(count));
  }
  if (creditedProps.size() > static_cast<std::size_t>(kPropSlots))
    Log::Warning("Results: ", creditedProps.size(), " kinds of reward and ", kPropSlots, " slots; all are credited");
}

// Hides the bright stars only. ShowStartEffect then switches on the earned ones one by one.
void GameEndingScoreControllor::RevealNoStars() {
  for (Node* star : transArrStarsFront)
    if (star) star->SetActive(false);
}

// Places both halves at their hidden positions first and then moves them to zero. The star routine
// hangs on the end of the right panel's move, so no star appears while the panels are still
// sliding; without a right panel it starts at once.
void GameEndingScoreControllor::ShowLevelModeAni() {
  RevealNoStars();
  Tweens& tweens = GetWorld().GetTweens();
  if (LeftContent) {
    LeftContent->localPosition = GlobalConst::LeftHidePos;
    tweens.LocalMove(LeftContent->Handle(), glm::vec3(0.0f), GlobalConst::PlayTime).SetEase(Ease::OutBack);
  }
  if (!RightContent) {
    StartRoutine("ShowStartEffect", ShowStartEffect());
    return;
  }
  RightContent->localPosition = GlobalConst::RightHidePos;
  tweens.LocalMove(RightContent->Handle(), glm::vec3(0.0f), GlobalConst::PlayTime)
      .SetEase(Ease::OutBack)
      .OnComplete([this] { StartRoutine("ShowStartEffect", ShowStartEffect()); });
}

Routine GameEndingScoreControllor::ShowStartEffect() {
  RevealNoStars();
  // The cap keeps the loop inside the star array if the count exceeds the slots. A count of zero
  // or less shows no star.
  const int shown = std::min(iStarCount, kStarSlots);
  for (int i = 0; i < shown; ++i) {
    Node* star = transArrStarsFront[i];
    if (!star) continue;
    // The starting scale is set before the star is switched on; the other way round it could be
    // drawn for a moment at its old size.
    star->localScale = FronStarTempScale;
    star->SetActive(true);
    co_await WaitForSeconds{kStarShowDelay};
    Tweens& tweens = GetWorld().GetTweens();
    // The star tweens share one id, so one still running under it is ended before the next star
    // takes the id over.
    tweens.Kill("StarEffectTween");
    tweens.Scale(star->Handle(), glm::vec3(1.0f), kStarGrowTime).SetEase(Ease::InOutBack).SetId("StarEffectTween");
    AudioManger::Instance().PlaySound(SoundName::Star);
    co_await WaitForSeconds{kStarSettleTime};
  }
  if (iStarCount >= 1) co_await WaitForSeconds{kRevealTail};
  UIModuleManager* manager = CurrentUIManager();
  // Only an improvement opens the gift module: going from 1 star to 3 does, while 2 stars after an
  // earlier 3 do not. The routine then returns with this screen's buttons still locked, so nobody
  // can leave from here underneath the gift. Without a module manager the buttons are unlocked
  // instead.
  if (iStarCount > iOldStarCount && manager) {
    manager->ShowModule(UISceneModuleType::GamePassedGfit);
    co_return;
  }
  SetButtonEnable(true);
  if (GameData::Instance() && GameData::Instance()->IsWin) GuideTriggers::OnResultsReady(iCurLevel);
}

// Keeps three things in step: the flag that the click handlers test, the Android back key and the
// look of the buttons. Changing one alone would leave another way out of the screen open or shut.
void GameEndingScoreControllor::SetButtonEnable(bool enable) {
  isButtonEnable = enable;
  PublicSceneObject::Instance().SetReceiveAndroidBackKeyEvent(enable);
  for (UIButton* button : {goLevelModeRestartBtn, goNextLevelBtn, goLevelModeCloseBtn, goClassicModeCloseBtn,
                           goClassicModeRestartBtn})
    if (button) button->SetInteractable(enable);
}

void GameEndingScoreControllor::Leave(UISceneModuleType target) {
  if (target == UISceneModuleType::LevelInfo) {
    const bool won = GameData::Instance() && GameData::Instance()->IsWin;
    // After a win the next level's information opens, held at the last level: with 20 levels,
    // winning 12 leads to 13 and winning 20 leads to 20. After a loss it is the same level again.
    RaceExit::ToLevelInfo(won ? std::min(iCurLevel + 1, GlobalConst::MaxLevel()) : iCurLevel);
    return;
  }
  RaceExit::ToMenu(target);
}

// Serves the menu button of both layouts. The lock tip, when pending, is opened in place of the
// main interface.
void GameEndingScoreControllor::CloseOnClick() {
  if (!isButtonEnable) return;
  AudioManger::Instance().PlaySound(SoundName::CloseBtClick);
  if (goLevelMode) goLevelMode->SetActive(false);
  Leave(LeaveTarget(showLockTip, UISceneModuleType::MainInterface));
}

void GameEndingScoreControllor::NextLevelOnClick() {
  PlatformSetting::Instance().SetLevelFinishState(true);
  if (Prefs::HasKey("yesADS")) MediationAdsController::Instance().ShowInterstitial();
  if (!isButtonEnable) return;
  if (showLockTip)
    Leave(UISceneModuleType::LockTip);
  else
    Leave(UISceneModuleType::LevelInfo);
}

void GameEndingScoreControllor::LevelModeRestartOnClick() {
  MediationAdsController::Instance().ShowRwVideoWR();
  if (!isButtonEnable) return;
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  RetryLevel();
}

void GameEndingScoreControllor::RetryLevel() {
  // A pending lock tip comes before the retry, so the player leaves to the tip and the level is
  // not started again from here.
  if (showLockTip) {
    Leave(UISceneModuleType::LockTip);
    return;
  }
  // Without stamina the stamina offer would open; this build has none, so nothing happens.
  RaceExit::Retry(true);
}

void GameEndingScoreControllor::RestartCall() { RaceExit::Retry(true); }

// The endless restart passes false where the level retry passes true, and it does not look at the
// lock tip.
void GameEndingScoreControllor::ClassicModeRestartOnClick() {
  if (!isButtonEnable) return;
  RaceExit::Retry(false);
}

void GameEndingScoreControllor::Back() {
  AudioManger::Instance().PlaySound(SoundName::CloseBtClick);
  RaceExit::ToMenu(UISceneModuleType::MainInterface);
}

void GameEndingScoreControllor::Hide() {
  // The routine is stopped before the screen is hidden. Left waiting, it would go on revealing
  // stars and could open the gift module or unlock the buttons and the back key behind another
  // screen.
  StopRoutine("ShowStartEffect");
  UIBoxBase::Hide();
  GetNode().localPosition = GlobalConst::LeftHidePos;
  if (UIModuleManager* manager = CurrentUIManager()) manager->HideModule(UISceneModuleType::GameEndingScore);
}
