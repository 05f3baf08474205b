/*
 * Runs the lucky wheel's screen and the box that shows the prize won. A spin is spent and its
 * prize drawn by weight before anything moves, and the animation then only carries the wheel to
 * that sector. Fixed steps advance the spin and hand out the prize once the wheel has come to
 * rest, while the per-frame update draws the wheel between steps and runs the timers for the hint,
 * the allowance and the lights. Status text and buttons follow a cached allowance and whether the
 * wheel is rolling, so both must be refreshed after either changes. Collecting the prize calls
 * back into the wheel to read the allowance again.
 */
#include "ui/wheel/TurnplateControllor.h"

#include <cmath>
#include <optional>
#include <string>

#include "data/TimeTool.h"
#include "data/profile/PlayerData.h"
#include "data/tables/TurnplateData.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/UIButton.h"
#include "platform/UIFactory.h"
#include "platform/UISprite.h"
#include "platform/World.h"
#include "services/ads/MediationAdsController.h"
#include "services/analytics/CollectInfoEvent.h"
#include "services/rating/RatingController.h"
#include "ui/modules/UIModuleManager.h"
#include "ui/property/ShopParts.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

namespace {

constexpr glm::vec2 kPanelSize{940.0f, 500.0f};
// Places both the wheel and its pointer, so the two move together.
constexpr glm::vec2 kWheelCentre{-200.0f, -10.0f};
// Neighbouring sector centres are about 90 units apart at this radius (2 × 118 × sin 22.5°), so
// the 84 by 76 tiles nearly touch.
constexpr float kSectorRadius = 118.0f;
constexpr float kHintSeconds = 1.0f;
const Color kLightOn{1.0f, 0.9f, 0.3f, 1.0f};
const Color kLightOff{0.55f, 0.35f, 0.25f, 1.0f};

// "04:59" for a wait of 299 seconds; hours show when the wait is that long.
std::string WaitText(int seconds) {
  // Hours are not padded: 3725 seconds gives "1:02:05". Even the largest int needs only 12
  // characters and the terminator.
  char text[16];
  if (seconds >= 3600)
    std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  else
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  return text;
}

// Zero degrees points right and 90 straight up, which is why the sector under the pointer is
// placed at 90.
glm::vec3 OnCircle(float degrees, float radius) {
  const float radians = glm::radians(degrees);
  return {radius * std::cos(radians), radius * std::sin(radians), 0.0f};
}

}  // namespace

void TurnplateControllor::RegisterTemplate(Pool& uiModules) {
  uiModules.RegisterTemplate("Turnplate", [](World& world) -> Node& {
    Node& root = ShopParts::CreateRoot(world, UISceneModuleType::Turnplate, kPanelSize);
    TurnplateControllor& box = root.AddComponent<TurnplateControllor>();
    Node& circle = world.CreateNode("TurnplateCircle", &root);
    circle.localPosition = glm::vec3(kWheelCentre, 0.0f);
    box.tranTurnplateCircle = &circle;
    UIFactory::Panel(circle, "Disc", glm::vec2(0.0f), {330, 330}, {0.3f, 0.45f, 0.85f, 1.0f});
    for (int i = 0; i < flashPointCount; ++i) {
      // 24 lights stand 15 degrees apart, light 0 on the right and light 6 at the top.
      const float degrees = static_cast<float>(i) * 360.0f / flashPointCount;
      box.flashPoints[i] = &UIFactory::Icon(circle, "FlashPoint" + std::to_string(i), glm::vec2(OnCircle(degrees, circleRadius)),
                                            {14, 14}, "panel", kLightOff);
    }
    // Sectors get no position, prize icon or count here; Init does that through ShowSectors and
    // PlaceWheel.
    for (int k = 0; k < kSectors; ++k) {
      Node& sector = world.CreateNode("Sector" + std::to_string(k), &circle);
      UIFactory::Panel(sector, "Back", glm::vec2(0.0f), {84, 76}, {0.95f, 0.97f, 1.0f, 1.0f});
      box.sectorIcons[k] = &UIFactory::Icon(sector, "Icon", {0, 10}, {44, 44}, "coin_1");
      box.sectorCounts[k] = &ShopParts::AddText(sector, "Count", {0, -24}, {84, 24}, 18.0f);
      box.sectorNodes[k] = &sector;
    }
    // A child of the root, not of the circle, with its centre 200 units above the wheel's, outside
    // the ring of lights at 170.
    UIFactory::Panel(root, "Pointer", kWheelCentre + glm::vec2(0.0f, 200.0f), {22, 40}, ShopParts::kWarning);
    ShopParts::AddText(root, "Title", {200, 195}, {420, 50}, 40.0f).SetText("Lucky wheel");
    ShopParts::AddText(root, "Rule", {200, 150}, {460, 30}, 20.0f, ShopParts::kMuted)
        .SetText("Free spins every day: each one comes after a longer wait.");
    box.CurCoinText = &ShopParts::AddText(root, "Status", {200, 95}, {440, 44}, 32.0f);
    box.scoreText = &ShopParts::AddText(root, "Score", {200, 55}, {440, 28}, 20.0f, ShopParts::kMuted);
    box.goStartTurnplateBt = &ShopParts::AddButton(root, "StartButton", "Spin", {200, -10}, {260, 70}, ShopParts::kGreen, 32.0f);
    box.goStartTurnplateBt->onClick.push_back([&box] { box.StartTurnplateBtOnClick(); });
    box.CoinLessHint = &ShopParts::AddText(root, "Hint", {200, -60}, {440, 28}, 22.0f, ShopParts::kWarning);
    box.buttonToHide = &ShopParts::AddButton(root, "VideoButton", "Watch a video: one more spin", {200, -120}, {380, 56},
                                             ShopParts::kJewelButton, 22.0f);
    box.buttonToHide->onClick.push_back([&box] { box.WatchVideoClicked(); });
    box.videoText = &ShopParts::AddText(root, "VideoNote", {200, -168}, {440, 26}, 18.0f, ShopParts::kMuted);
    box.goCloseBtn = &ShopParts::AddCloseButton(root, kPanelSize);
    box.goCloseBtn->onClick.push_back([&box] { box.CloseBtnOnClick(); });
    return root;
  });
}

void TurnplateControllor::Init() {
  if (!random) random = &Device::Rules();
  ShowSectors();
  PlaceWheel(spin.Angle());
  InitTimeRecover();
  UIBoxBase::Init();
}

// Reads the prizes and the allowance again, so whatever changed since the last reading shows at
// once and not only at the next timed check.
void TurnplateControllor::Show() {
  ShopDialog::Show();
  ShowSectors();
  InitTimeRecover();
}

// Table rows count from 0 and match the sectors by index. With six rows, sectors 6 and 7 are
// hidden and leave a gap, because the spacing stays at 45 degrees.
void TurnplateControllor::ShowSectors() {
  TurnplateData& prizes = TurnplateData::Instance();
  for (int k = 0; k < kSectors; ++k) {
    const bool present = k < prizes.GetItemCount();
    sectorNodes[k]->SetActive(present);
    if (!present) continue;
    sectorIcons[k]->SetSpriteName(prizes.GetSpriteName(k));
    // A phone-credit prize shows its name: it is no item the counter bar counts.
    const bool credit = prizes.GetItemType(k) == "HuaFei";
    sectorCounts[k]->SetText(credit ? prizes.GetAwardName(k) : "x" + ShopParts::Thousands(prizes.GetAwardCount(k)));
  }
}

// Moves the sector nodes without rotating them, so icons and counts stay upright and the lights
// stay where they are. With the wheel at 90 degrees, sector 2 lands at 90 - 2 × 45 + 90 = 90,
// under the pointer.
void TurnplateControllor::PlaceWheel(float angle) {
  // Sector k sits under the pointer (straight up) when the wheel has turned k × 45 degrees.
  for (int k = 0; k < kSectors; ++k)
    sectorNodes[k]->localPosition = OnCircle(90.0f - static_cast<float>(k) * LuckyWheel::perAwardAngle + angle, kSectorRadius);
}

void TurnplateControllor::InitTimeRecover() {
  allowance = LuckyWheel::InitTimeRecover();
  // Arms the next check one second ahead; this repeated reading is what makes the shown countdown
  // tick.
  recoverCheck = 1.0f;
  RefreshStatus();
}

void TurnplateControllor::RefreshStatus() {
  if (CurCoinText) {
    // The order matters: a running spin hides the allowance texts, and a day without turns is
    // reported before any waiting time.
    if (spin.IsRolling())
      CurCoinText->SetText("Good luck!");
    else if (allowance.noTurnToday)
      CurCoinText->SetText("No turn today");
    else if (allowance.isCanTurnplate)
      CurCoinText->SetText("Starting !");
    else
      CurCoinText->SetText("Next spin in " + WaitText(allowance.leftSecond));
  }
  if (scoreText) {
    // Despite its name, leftUseTime is subtracted as the spins already used: a total of 5 with 2
    // used shows "3 of 5". The clamp keeps the text at 0 if more were used than the total.
    const int left = std::max(0, allowance.TotalTime - allowance.leftUseTime);
    scoreText->SetText(std::to_string(left) + " of " + std::to_string(allowance.TotalTime) + " free spins left today");
  }
  if (videoText) videoText->SetText(videoUnavailable ? "No video is ready right now" : "");
  if (buttonToHide) {
    const MediationAdsController& ads = MediationAdsController::Instance();
    buttonToHide->GetNode().SetActive(ads.wheelVideosCounter <= ads.maxWheelVideos);
    buttonToHide->SetInteractable(!videoUnavailable && !spin.IsRolling() && !ads.IsRewardedVideoShowing());
    if (UIText* caption = ShopParts::Caption(*buttonToHide))
      caption->SetText(videoUnavailable ? "Video unavailable" : "Watch a video: one more spin");
  }
  // Stays pressable when no spin is ready, since the press is what brings up the hint explaining
  // why.
  if (goStartTurnplateBt) goStartTurnplateBt->SetInteractable(!spin.IsRolling());
  if (goCloseBtn) goCloseBtn->SetInteractable(!spin.IsRolling());
}

void TurnplateControllor::StartTurnplateBtOnClick() {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  StartTurnplate();
}

// Returns true only when the wheel has started. A stream must be in `random` by then, which Init
// sees to.
bool TurnplateControllor::StartTurnplate(bool rewarded) {
  if (spin.IsRolling()) {
    Log::Info("Rolling....");
    return false;
  }
  // Checked before ConsumeSpin, so a wheel with nothing to draw does not cost the player a spin.
  const std::vector<int> weights = LuckyWheel::SectorWeights();
  if (weights.empty()) {
    if (CoinLessHint) CoinLessHint->SetText("The wheel is closed today");
    hintTime = kHintSeconds;
    return false;
  }
  if (!LuckyWheel::ConsumeSpin(rewarded)) {
    // ConsumeSpin decides whether a spin is ready; the cached allowance only picks the wording.
    if (CoinLessHint) CoinLessHint->SetText(allowance.noTurnToday ? "Come back tomorrow" : "Not yet: wait for the clock");
    hintTime = kHintSeconds;
    return false;
  }
  const std::optional<int> awardId = LuckyWheel::CreateAwardId(weights, *random);
  spin.Start(awardId.value_or(0));
  // Comes after Start, so the refresh already sees a rolling wheel, shows "Good luck!" and locks
  // the buttons.
  InitTimeRecover();
  return true;
}

void TurnplateControllor::WatchVideoClicked() {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  if (spin.IsRolling()) return;
  MediationAdsController& ads = MediationAdsController::Instance();
  if (ads.IsRewardedVideoShowing()) return;
  // The answer is dropped by the ad layer once this screen is closed, so `this` is still here.
  ads.LuckyRewardedVideo(GetNode().Handle(), [this](bool rewarded) { RewardAdsTurnPlate(rewarded); });
  RefreshStatus();
}

void TurnplateControllor::RewardAdsTurnPlate(bool granted) {
  videoUnavailable = !granted;
  if (granted) ++MediationAdsController::Instance().wheelVideosCounter;
  // A watched video spins at once; the spin counts as one of the day's and restarts the wait.
  if (granted && !spin.IsRolling()) StartTurnplate(true);
  // Needed for a refused video, where no spin starts and nothing else would update the note and
  // the button.
  RefreshStatus();
}

// The box cannot be closed during a spin: the spin is already spent, and its prize is handed out
// only when the wheel rests.
void TurnplateControllor::Back() {
  if (spin.IsRolling()) return;
  AudioManger::Instance().PlaySound(SoundName::CloseBtClick);
  Hide();
}

void TurnplateControllor::CloseBtnOnClick() { Back(); }

void TurnplateControllor::FixedUpdate() {
  if (!spin.IsRolling()) return;
  spin.Step();
  if (spin.GetPhase() == WheelSpin::Phase::Done) {
    // Reset changes only the phase, so AwardId still names the prize in the call that follows.
    spin.Reset();
    DealWithAwardData();
  }
}

void TurnplateControllor::Update() {
  const float dt = GetWorld().time.unscaledDeltaTime;
  // Drawn between the last two steps, going the short way round.
  const float from = spin.PreviousAngle();
  // Angles wrap at 360: a step from 358 to 8 gives -350, corrected to 10, and half way through it
  // the wheel is drawn at 363, the same place as 3. At rest both angles are equal, so nothing
  // moves.
  float delta = spin.Angle() - from;
  if (delta < -180.0f) delta += 360.0f;
  PlaceWheel(from + delta * GetWorld().time.fixedStepFraction);
  if (hintTime > 0.0f) {
    hintTime -= dt;
    if (hintTime <= 0.0f && CoinLessHint) CoinLessHint->SetText("");
  }
  recoverCheck -= dt;
  // The timer keeps falling during a spin, so the check comes with the first update after it and
  // unlocks the buttons.
  if (recoverCheck <= 0.0f && !spin.IsRolling()) InitTimeRecover();
  // The ring of lights chases faster while the wheel turns.
  flashTime -= dt;
  if (flashTime <= 0.0f) {
    // The pause on the prize counts as rolling but not as slowing down, so the lights go back to
    // 0.08 seconds there.
    flashTime = spin.IsRolling() ? (spin.IsSlowingDown() ? 0.2f : 0.08f) : 0.6f;
    ++flashStep;
    // Each step swaps the lit and unlit halves. The even number of lights keeps neighbours
    // different all the way round.
    for (int i = 0; i < flashPointCount; ++i) flashPoints[i]->color = (i + flashStep) % 2 ? kLightOn : kLightOff;
  }
}

void TurnplateControllor::DealWithAwardData() {
  const int awardId = spin.AwardId();
  TurnplateData& prizes = TurnplateData::Instance();
  // The prize is given before the award box opens; that box only shows it, and collecting adds
  // nothing.
  prizes.AddAward(awardId);
  CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::Turnplate,
                              {"Type", prizes.GetItemType(awardId), "Count", std::to_string(prizes.GetAwardCount(awardId)),
                               "Level", std::to_string(PlayerData::Instance().GetCurrentChallengeLevel())});
  UIModuleManager* manager = CurrentUIManager();
  // The cast is unchecked, so the box registered for this module must be a
  // TurnplateAwardControllor.
  auto* award = manager ? static_cast<TurnplateAwardControllor*>(manager->GetBox(UISceneModuleType::TurnplateAward)) : nullptr;
  if (award) {
    // Filled before it is shown, so the box never opens with the previous prize. The callback
    // holds `this`, so the wheel must still exist when the player collects.
    award->InitData(awardId, [this] { CompleteShowAwardCall(); });
    manager->ShowModule(UISceneModuleType::TurnplateAward);
  } else {
    // Without an award box the closing step runs at once, so the status is still refreshed.
    CompleteShowAwardCall();
  }
}

void TurnplateControllor::CompleteShowAwardCall() { InitTimeRecover(); }

void TurnplateAwardControllor::RegisterTemplate(Pool& uiModules) {
  uiModules.RegisterTemplate("TurnplateAward", [](World& world) -> Node& {
    constexpr glm::vec2 size{480.0f, 360.0f};
    Node& root = ShopParts::CreateRoot(world, UISceneModuleType::TurnplateAward, size);
    TurnplateAwardControllor& box = root.AddComponent<TurnplateAwardControllor>();
    ShopParts::AddText(root, "Title", {0, 135}, {400, 50}, 38.0f).SetText("You won");
    box.imageIcon = &UIFactory::Icon(root, "Icon", {0, 40}, {100, 100}, "coin_1");
    box.textCount = &ShopParts::AddText(root, "Count", {0, -30}, {300, 40}, 32.0f);
    box.nameText = &ShopParts::AddText(root, "Name", {0, -70}, {400, 30}, 24.0f, ShopParts::kMuted);
    ShopParts::AddButton(root, "GetButton", "Collect", {0, -130}, {220, 60}, ShopParts::kGreen, 30.0f)
        .onClick.push_back([&box] { box.GetButtonOnClick(); });
    return root;
  });
}

void TurnplateAwardControllor::InitData(int awardId, std::function<void()> callback) {
  TurnplateData& prizes = TurnplateData::Instance();
  imageIcon->SetSpriteName(prizes.GetSpriteName(awardId));
  const bool credit = prizes.GetItemType(awardId) == "HuaFei";
  // Set both ways because the same box can serve several prizes: an ordinary prize after a credit
  // one must show its count again.
  textCount->GetNode().SetActive(!credit);
  textCount->SetText("X" + ShopParts::Thousands(prizes.GetAwardCount(awardId)));
  nameText->SetText(prizes.GetAwardName(awardId));
  TurnplateAwardEvent = std::move(callback);
}

// Back leads here too, so leaving the box by either way runs the callback.
void TurnplateAwardControllor::GetButtonOnClick() {
  AudioManger::Instance().PlaySound(SoundName::CashMachine);
  Hide();
  // Taken out of the member before it runs, so a later press cannot run it twice. A moved-from
  // std::function has no specified content, hence the explicit clearing afterwards; a callback
  // stored during this call would be lost to it.
  if (auto event = std::move(TurnplateAwardEvent)) event();
  TurnplateAwardEvent = nullptr;
  RatingController::Instance().OnWheelAwardCollected();
}
