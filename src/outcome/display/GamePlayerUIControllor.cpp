/*
 * Draws the race display by polling the car manager, the game data and the player's prop control
 * instead of being told of changes. Show lays the screen out for the race mode; after that Update
 * refreshes the readings every frame, while FixedUpdate times how long a prop is held. The clock
 * has two states, a running time and a large closing countdown, told apart by isShowTime. Taps and
 * keys meet in the same buttons, whose prop and pause handlers here only send player commands.
 * Nodes and widgets may be absent, hence the null checks before they are used.
 */
#include "outcome/display/GamePlayerUIControllor.h"

#include <algorithm>
#include <cmath>

#include "data/profile/PlayerData.h"
#include "data/tables/ModelData.h"
#include "data/tables/PropConfigData.h"
#include "outcome/RaceTimeText.h"
#include "outcome/display/UIItemData.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Tween.h"
#include "platform/UIButton.h"
#include "platform/UISprite.h"
#include "platform/UIText.h"
#include "platform/World.h"
#include "props/effects/PropControl.h"
#include "race/car/CarMove.h"
#include "race/drivers/PlayerCarControl.h"
#include "race/session/GameData.h"
#include "race/session/PlayerCommands.h"
#include "ui/guide/GuideSteps.h"
#include "ui/guide/GuideTriggers.h"
#include "ui/guide/UIGuideControllor.h"
#include "ui/modules/GameUIManager.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

namespace {
// Names the coin roll so that OnEnable and ShowCoins can stop it without holding a tween object.
const char* const kCoinTween = "CoinCountChange";
constexpr float kCoinRollTime = 0.8f;

std::string Number(int n) { return std::to_string(n); }
}  // namespace

// Drops the fraction, so 3.9 seconds left reads 3 and 0.4 reads 0; a negative time or NaN gives 0
// too.
int GamePlayerUIControllor::CountdownSecond(float left) {
  return left > 0.0f ? static_cast<int>(left) : 0;
}

void GamePlayerUIControllor::OnDestroy() { UnregisterInstance(this); }

// The coin roll is stopped before the counters are cleared, because its callback writes iCoinCount
// and would bring the old number back.
void GamePlayerUIControllor::OnEnable() {
  GetWorld().GetTweens().Kill(kCoinTween);
  iCoinCount = 0.0f;
  coinTarget = 0;
  textCoinCount.Show(0, Number);
  if (timeDownGO) timeDownGO->SetActive(false);
}

void GamePlayerUIControllor::Init() {
  UIBoxBase::Init();
  GetNode().localPosition = glm::vec3(0.0f);
  SetPropIcon({});
  SetPropLock(false);
}

// Without a car manager the layout falls back to the Rank mode and the faces stay as they are.
// Setting isShowTime together with the two groups puts the clock back in its running state, even
// if the last race ended during the countdown.
void GamePlayerUIControllor::Show() {
  UIBoxBase::Show();
  const CarManager* cars = CarManager::Instance();
  const GameLevelModel mode = cars ? cars->gameLevelModel : GameLevelModel::Rank;
  if (pathLenGO) pathLenGO->SetActive(RaceGoalText::ShowsProgress(mode));
  // The endless race's bar is one lap of many: it has no finish.
  if (finishPoint) finishPoint->SetActive(mode != GameLevelModel::WuJing);
  if (cars) ShowFaces(*cars);
  if (timeLabel) timeLabel->SetText(RaceGoalText::ClockLabel(mode));
  if (timeDownLabel) timeDownLabel->SetText(RaceGoalText::ClockLabel(mode));
  isShowTime = true;
  if (timeGroup) timeGroup->SetActive(true);
  if (timeDownGO) timeDownGO->SetActive(false);
  // Beginners meet props first; the paid skills come with the third level.
  const bool skills = PlayerData::Instance().GetCurrentChallengeLevel() >= kSkillsFromLevel;
  const std::array<std::pair<UIItemData*, PlayerDataItemType>, 3> items{{
      {SpeedUpItemData, PlayerDataItemType::SpeedUp},
      {FlyBombItemData, PlayerDataItemType::FlyBomb},
      {ShieldItemData, PlayerDataItemType::ProtectShield}}};
  // Hidden skill items are initialised as well, so each has its type whether or not it is on
  // screen.
  for (const auto& [item, type] : items) {
    if (!item) continue;
    item->GetNode().SetActive(skills);
    item->Init(type);
  }
  ShowFirstRaceButtons();
}

// A new player's first race starts with the road alone: its lessons bring in the steering
// buttons, then the prop's and the pause button, each as it is taught.
void GamePlayerUIControllor::ShowFirstRaceButtons() {
  // Both conditions must hold: a level-1 player whose tutorial is not under way gets the buttons
  // at once. Any other race switches them back on here.
  const bool firstRace = PlayerData::Instance().GetCurrentChallengeLevel() == 1 && GuideSteps::TutorialUnderWay();
  for (UIButton* button : {leftBtn, rightBtn, pickPropBtn, pauseBtn})
    if (button) button->GetNode().SetActive(!firstRace);
  if (propEffectGO && firstRace) propEffectGO->SetActive(false);
}

// Answers false only for a button that exists and is switched off. With no display, no such
// button, or a command that has none, the answer is true, so a missing widget does not count as
// hidden. The check reads the button's own switch, not that of its parents.
bool GamePlayerUIControllor::Shows(PlayerCommand command) {
  const GamePlayerUIControllor* display = Instance();
  if (!display) return true;
  const auto shown = [](const UIButton* button) { return !button || button->GetNode().ActiveSelf(); };
  const auto skillShown = [](const UIItemData* item) { return !item || item->GetNode().ActiveSelf(); };
  switch (command) {
    case PlayerCommand::LeftDown: return shown(display->leftBtn);
    case PlayerCommand::RightDown: return shown(display->rightBtn);
    case PlayerCommand::UseProp: return shown(display->pickPropBtn);
    case PlayerCommand::Pause: return shown(display->pauseBtn);
    case PlayerCommand::SpeedUp: return skillShown(display->SpeedUpItemData);
    case PlayerCommand::FlyBomb: return skillShown(display->FlyBombItemData);
    case PlayerCommand::Shield: return skillShown(display->ShieldItemData);
    default: return true;
  }
}

// Faces and cars are paired by index up to the shorter list; spare faces keep their sprite.
void GamePlayerUIControllor::ShowFaces(const CarManager& cars) {
  ModelData& models = ModelData::Instance();
  const std::size_t shown = std::min(cars.carMoveList.size(), carFaces.size());
  for (std::size_t i = 0; i < shown; ++i)
    if (carFaces[i] && cars.carMoveList[i]) carFaces[i]->SetSpriteName(models.GetPlayerIcon(cars.carMoveList[i]->carId));
}

// Covers the prop, the three skills and pause; steering keys are not read here.
void GamePlayerUIControllor::PressKeys() {
  const Input* input = Input::Current();
  // While a tutorial step is shown only its copy can be pressed.
  if (!input || UIGuideControllor::IsGuiding()) return;
  // The player's bindings press the display's own buttons, so a key does what a tap does.
  if (input->GetActionDown(Action::FireProp) && pickPropBtn) pickPropBtn->Click();
  const std::array<std::pair<Action, UIItemData*>, 3> skills{
      {{Action::SpeedUp, SpeedUpItemData}, {Action::FlyBomb, FlyBombItemData}, {Action::Shield, ShieldItemData}}};
  for (const auto& [action, item] : skills)
    if (input->GetActionDown(action) && item && item->button) item->button->Click();
  if (input->GetActionDown(Action::Pause) && pauseBtn) pauseBtn->Click();
}

// Keys are handled before the guard, so they work even when there is no player car to report on;
// the readings then keep their last values. The speed shown is twice the car's speed with the
// fraction dropped: 30.7 reads 61 km/h.
void GamePlayerUIControllor::Update() {
  PressKeys();
  const CarManager* cars = CarManager::Instance();
  const GameData* data = GameData::Instance();
  const CarMove* me = cars ? cars->playerCarMove : nullptr;
  if (!me || !data) return;
  // A waiting kart stands still.
  speedText.Show(data->IsPause() ? 0 : static_cast<int>(me->speed * 2.0f), [](int kmh) {
    return std::to_string(kmh) + " km/h";
  });
  ShowRank(*cars, data->rank());
  goalText.Show(RaceGoalText::Read(*cars), [mode = cars->gameLevelModel](const RaceGoalText::Goal& goal) {
    return RaceGoalText::Text(mode, goal);
  });
  ShowProgress(*cars);
  ShowClock(*cars);
  ShowCoins(data->curCoin());
  ShowHeldProp();
  ShowCarBehind(*cars);
}

// The field size is printed inside the rank's formatter, yet the text is keyed by place alone.
// Forgetting the old place when the size changes gets the suffix label rewritten even if the
// player's place is the same.
void GamePlayerUIControllor::ShowRank(const CarManager& cars, int rank) {
  const int field = RaceGoalText::FieldSize(cars);
  if (field != rankField) {
    rankField = field;
    rankText.Forget();
  }
  rankText.Show(rank, [this, field](int place) {
    if (rankDescText) rankDescText->SetText(std::string(RaceGoalText::RankSuffix(place)) + "/" + std::to_string(field));
    return std::to_string(place);
  });
}

void GamePlayerUIControllor::ShowProgress(const CarManager& cars) {
  if (!pathLenGO || !pathLenGO->ActiveSelf()) return;
  const PlayerCarControl* driver = PlayerCarControl::Instance();
  const float own = std::clamp(driver ? driver->GetPathPercent() : 0.0f, 0.0f, 1.0f);
  if (pathProgressFront) pathProgressFront->fillAmount = own;
  // The bar's centre is x = 0, so shares 0 to 1 span half the width either way: on a bar 400 wide,
  // a share of 0.25 lands at -100.
  const auto place = [this](UISprite& marker, float share) {
    marker.GetNode().localPosition.x = pathBarWidth * (share - 0.5f);
  };
  // Marker 0 is the player's and follows the path percentage; the loop below starts at 1 and
  // places the others by distance covered.
  if (carPointList[0]) place(*carPointList[0], own);
  // The endless race's bar is one lap long: the others' markers would mean nothing on it.
  const bool others = cars.gameLevelModel != GameLevelModel::WuJing && cars.totalPathLen > 0.0f;
  const std::size_t shown = std::min(cars.carMoveList.size(), carPointList.size());
  for (std::size_t i = 1; i < carPointList.size(); ++i) {
    UISprite* marker = carPointList[i];
    if (!marker) continue;
    // Markers beyond the car list get a null car and are switched off.
    const CarMove* car = i < shown ? cars.carMoveList[i] : nullptr;
    const bool on = others && car && car->GetNode().ActiveInHierarchy();
    marker->GetNode().SetActive(on);
    if (on) place(*marker, std::clamp(car->moveLen / cars.totalPathLen, 0.0f, 1.0f));
  }
}

void GamePlayerUIControllor::ShowClock(const CarManager& cars) {
  const float raced = cars.PlayerRaceTime();
  if (RaceGoalText::CountsDown(cars.gameLevelModel)) {
    // Can go below zero once the time is used up; both time readings turn that into 0.
    ShowTimeLeft(cars.totalUseTime - raced);
    return;
  }
  // Keyed by hundredths, then divided back to seconds for the formatter. The tolerance in
  // Hundredths makes the round trip hold: 907 becomes 9.07 and reads as 907 again.
  textTime.Show(RaceTimeText::Hundredths(raced),
                [](long long h) { return RaceTimeText::SecondsToTimeStr(static_cast<float>(h) / 100.0f); });
}

// Runs the two clock states. The running clock hands over once the time left drops under
// kCountdownFrom, and the first large number follows on the next call. The countdown goes back to
// the clock when the whole seconds left rise above kCountdownTop.
void GamePlayerUIControllor::ShowTimeLeft(float left) {
  if (isShowTime) {
    textTime.Show(RaceTimeText::Hundredths(left),
                  [](long long h) { return RaceTimeText::SecondsToTimeStr(static_cast<float>(h) / 100.0f); });
    if (left < kCountdownFrom) StartTimeDown();
    return;
  }
  const int second = CountdownSecond(left);
  // More time came (a revive, the next interval or lap): back to the clock.
  if (second > kCountdownTop) {
    StopTimeDown();
    return;
  }
  // The pulse and the sound sit in the formatter so that they go with a new number, not with every
  // frame.
  timeDownText.Show(second, [this](int n) {
    if (timeDownGO) Pulse(*timeDownGO);
    AudioManger::Instance().PlaySound(SoundName::Fuelout);
    return std::to_string(n);
  });
}

void GamePlayerUIControllor::StartTimeDown() {
  isShowTime = false;
  if (timeGroup) timeGroup->SetActive(false);
  if (timeDownGO) timeDownGO->SetActive(true);
  // Without this, a countdown starting on the number where the previous one stopped could pass for
  // unchanged and skip its pulse and sound.
  timeDownText.Forget();
}

void GamePlayerUIControllor::StopTimeDown() {
  isShowTime = true;
  if (timeGroup) timeGroup->SetActive(true);
  if (timeDownGO) timeDownGO->SetActive(false);
  textTime.Forget();
}

// The old pulse is stopped and the scale reset first, so a node caught halfway does not start from
// an enlarged size. The sequence takes the node as its target, which is how the next call finds
// it. Growing takes 0.1 s and shrinking 0.4 s, so a pulse ends well within one countdown second.
void GamePlayerUIControllor::Pulse(Node& node) {
  Tweens& tweens = GetWorld().GetTweens();
  tweens.KillTarget(node.Handle());
  node.localScale = glm::vec3(1.0f);
  tweens.NewSequence()
      .Append(tweens.Scale(node.Handle(), glm::vec3(1.3f), 0.1f))
      .Append(tweens.Scale(node.Handle(), glm::vec3(1.0f), 0.4f))
      .SetTarget(node.Handle());
}

// The counter rolls up to the race's coins instead of jumping.
void GamePlayerUIControllor::ShowCoins(int coins) {
  // This runs every frame, so an unchanged target must leave the roll alone; restarting it each
  // time would keep it from getting anywhere.
  if (coins == coinTarget) return;
  coinTarget = coins;
  Tweens& tweens = GetWorld().GetTweens();
  // Two rolls at once would both write iCoinCount. The new one starts from the number now showing:
  // at 40 on the way to 100, a new total of 120 rolls from 40 to 120.
  tweens.Kill(kCoinTween);
  tweens.Value(GetNode().Handle(), iCoinCount, static_cast<float>(coins), kCoinRollTime, [this](float value) {
         iCoinCount = value;
         textCoinCount.Show(static_cast<int>(value), Number);
       })
      .SetId(kCoinTween);
}

// Touches the icon and lock only when they differ from what is shown. Id 0 means no prop and
// becomes an empty icon name. The icon change also rearms or clears the nudge, so redrawing it
// every frame would undo the single nudge per prop.
void GamePlayerUIControllor::ShowHeldProp() {
  const PropControl* props = PropControl::PlayerProps();
  if (!props) return;
  if (props->curHavePropId != shownProp) {
    shownProp = props->curHavePropId;
    SetPropIcon(shownProp ? PropConfigData::Instance().GetIconName(shownProp) : std::string());
  }
  if (props->IsPropLocked() != isPropLock) SetPropLock(props->IsPropLocked());
}

// Counted in fixed steps, as the race is: the nudge comes at the same moment of a race at any
// frame rate, and a tutorial nudge stops the race.
void GamePlayerUIControllor::FixedUpdate() {
  const CarManager* cars = CarManager::Instance();
  const PropControl* props = PropControl::PlayerProps();
  if (!cars || !props) return;
  // Kept apart from shownProp because that one changes with the frames, while this timing must
  // depend on fixed steps alone.
  if (props->curHavePropId != heldProp) {
    heldProp = props->curHavePropId;
    heldSinceStep = cars->raceSteps;
  }
  // Held for ten seconds of racing: the race clock does not run while the race waits.
  if (!isPreShowUsePropGuide || heldProp == 0 || cars->raceSteps - heldSinceStep < GetWorld().time.StepsIn(kNudgeAfter))
    return;
  // Cleared before the checks below, so a nudge that they turn down is not tried again until
  // another prop icon arms it.
  isPreShowUsePropGuide = false;
  const GameData* data = GameData::Instance();
  if (cars->isFinish || isPropLock || props->IsPropLocked() || !data || data->IsWin) return;
  // While the tutorial runs the race waits for the prop to be fired; afterwards a bubble
  // reminds the player without stopping anything.
  if (GuideSteps::TutorialUnderWay() && !PlayerData::Instance().GetIsUIGuideEnd()) {
    GuideTriggers::OnPropHeldTooLong();
    return;
  }
  if (propGuideGO) {
    propGuideGO->SetActive(true);
    Pulse(*propGuideGO);
  }
}

// An empty name stands for no prop and hides the icon and the ring. Any call takes down the
// reminder bubble, since it belonged to the previous prop, and the nudge is armed only for a held
// prop in the first kNudgeLevels levels.
void GamePlayerUIControllor::SetPropIcon(const std::string& iconName) {
  const bool held = !iconName.empty();
  if (propIconSprite) {
    propIconSprite->GetNode().SetActive(held);
    if (held) propIconSprite->SetSpriteName(iconName);
  }
  // The ring goes round the prop button, which a new player's first race brings in later.
  if (propEffectGO) propEffectGO->SetActive(held && (!pickPropBtn || pickPropBtn->GetNode().ActiveSelf()));
  if (propGuideGO) propGuideGO->SetActive(false);
  isPreShowUsePropGuide =
      held && PlayerData::Instance().GetCurrentChallengeLevel() <= kNudgeLevels;
}

void GamePlayerUIControllor::SetPropLock(bool lockFlag) {
  isPropLock = lockFlag;
  if (lockGO) lockGO->SetActive(lockFlag);
}

// Sends the command instead of firing the prop, so this display holds no firing rules.
void GamePlayerUIControllor::UsePropOnClick() { PlayerCommands::Press(PlayerCommand::UseProp); }

void GamePlayerUIControllor::ShowCarBehind(const CarManager& cars) {
  const CarManager::OpponentTips& tip = cars.opponentTips;
  // The tip is about the road: it goes with the race, not with a paused or decided one.
  if (!tip.isShow || cars.isFinish) {
    HideOpponentTips();
    return;
  }
  ShowOpponentTips(tip.carId, tip.xPercent, tip.distance);
}

void GamePlayerUIControllor::ShowOpponentTips(int carId, float xPercent, float distance) {
  if (!opponentTipsGO) return;
  opponentTipsGO->SetActive(true);
  // The sprite is set only when the car changes, while the distance and position follow every
  // frame.
  if (opponentIcon && carId != tipCarId) opponentIcon->SetSpriteName(ModelData::Instance().GetPlayerIcon(carId));
  tipCarId = carId;
  opponentDisText.Show(static_cast<int>(distance), [](int metres) { return std::to_string(metres) + " m behind"; });
  // Maps 0 to 1 onto -200 to 200: 0.5 is the centre and 0.75 gives 100. Values outside the range
  // stop at the ends.
  opponentTipsGO->localPosition.x = 400.0f * std::clamp(xPercent, 0.0f, 1.0f) - 200.0f;
}

void GamePlayerUIControllor::HideOpponentTips() {
  if (opponentTipsGO) opponentTipsGO->SetActive(false);
}

void GamePlayerUIControllor::PuaseButtonOnClick() { PlayerCommands::Press(PlayerCommand::Pause); }

// Opens the pause screen, separately from the button handler above, which only sends the command.
// Missing game data blocks it, but a missing car manager does not.
void GamePlayerUIControllor::OpenPause() {
  const GameData* data = GameData::Instance();
  const CarManager* cars = CarManager::Instance();
  // Only a running race pauses: not the countdown, not a finished race.
  if (!data || data->IsPause() || (cars && cars->isFinish)) return;
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  if (GameUIManager* ui = GameUIManager::Instance()) ui->ShowModule(UISceneModuleType::GamePause);
}
