/*
 * Plays real races without a screen and compares what the in-race display shows with the state of
 * the race, the profile and the skills behind it. A test starts a race through Start(), runs it
 * frame by frame, and either reads the display's texts and markers or pushes input events into the
 * machine. Events take the normal route through input bindings and buttons, so the checks cover
 * that whole path. Race values such as the time budget are sometimes set directly to reach a rare
 * moment quickly.
 */
#include "outcome/display/GamePlayerUIControllor.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/GlobalConst.h"
#include "data/profile/PlayerData.h"
#include "outcome/RaceTimeText.h"
#include "outcome/display/PropTips.h"
#include "outcome/display/UIItemData.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/InputEvents.h"
#include "platform/Node.h"
#include "platform/UI.h"
#include "platform/UIButton.h"
#include "platform/UISprite.h"
#include "platform/UIText.h"
#include "platform/World.h"
#include "props/effects/PlayerSkills.h"
#include "props/effects/PropControl.h"
#include "race/car/CarMove.h"
#include "race/rules/CarManager.h"
#include "race/session/GameData.h"
#include "scenes/HeadlessGame.h"
#include "shared/EnumNames.h"
#include "ui/modules/PublicSceneObject.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;
using Item = PlayerDataItemType;

namespace {

// The real race scene on the headless backends, the display included, at 60 frames a second.
class DisplayRace : public test::ProfileFixture {
 protected:
  // These flags are static and outlive a race, so values left by an earlier test have to be put
  // back before a scene loads.
  DisplayRace() {
    AudioManger::ResetInstance();
    GlobalConst::FirstIn = true;
    GlobalConst::IsReady = false;
    GlobalConst::IsUIReady = false;
  }
  ~DisplayRace() override {
    // The game goes first, while the audio manager its scene has been using is still there. Left
    // to the member's own destructor, it would go after the reset.
    game.reset();
    AudioManger::ResetInstance();
  }

  // Level 0 is the endless race. Runs until the race is under way.
  void Start(int level, bool autoplay, int frontier = 5) {
    // Mode, level and frontier go into the profile before the scene loads, because the race is set
    // up from them. The frontier also decides whether the skill buttons are shown.
    PlayerData& player = PlayerData::Instance();
    player.SetGameMode(level == 0 ? "WuJin" : "Level");
    if (level > 0) player.SetSelectedLevel(level);
    player.SetCurrentChallengeLevel(frontier);
    Device::SeedAll(4);
    GameSessionOptions options;
    options.autoplay = autoplay;
    game = std::make_unique<HeadlessGame>(options);
    game->Session().LoadFirstScene(SceneType::GameScene);
    // Allows up to 1800 frames, or 30 s, and stops at the first frame in which the race runs.
    for (int frame = 0; frame < 60 * 30 && !Running(); ++frame) Frames(1);
    ASSERT_TRUE(Running()) << "the race starts";
  }
  // The display and the car manager exist only within a race, so the accessors further down may be
  // dereferenced only once this has been true.
  bool Running() {
    const GameData* data = GameData::Instance();
    return CarManager::Instance() && data && !data->IsPause() && GamePlayerUIControllor::Instance();
  }
  void Frames(int count) { game->Session().Run(count); }
  // A part of a frame is dropped: 0.01 s is 0.6 of a frame and runs nothing.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f)); }
  // A press acts in the first fixed step after the frame that read it: run up to that step.
  void UntilThePressActs() {
    // The limit of four frames keeps the loop from running forever when the fixed steps stand
    // still.
    const long long before = game->Session().GetWorld().time.fixedStepCount;
    for (int frame = 0; frame < 4 && game->Session().GetWorld().time.fixedStepCount == before; ++frame) Frames(1);
  }
  // The key stays down until a fixed step has seen it, and its release then gets a frame of its
  // own. Without that release a second Key() call for the same key would not start from a key that
  // is up.
  void Key(orvik::Key key) {
    game->Machine().Events()->Push(InputEvent::KeyEvent(InputEventType::KeyDown, key));
    Frames(1);
    UntilThePressActs();
    game->Machine().Events()->Push(InputEvent::KeyEvent(InputEventType::KeyUp, key));
    Frames(1);
  }
  void Pad(GamepadButton button) {
    game->Machine().Events()->Push(InputEvent::GamepadButtonEvent(InputEventType::GamepadButtonDown, 0, button));
    Frames(1);
    UntilThePressActs();
    game->Machine().Events()->Push(InputEvent::GamepadButtonEvent(InputEventType::GamepadButtonUp, 0, button));
    Frames(1);
  }
  // The button's position is in interface units and pointer events are in screen units, hence the
  // conversion. Press and release are queued together at one point, so both reach the same frame.
  void Tap(const UIButton& button) {
    const glm::vec2 at = UI::Current()->Space().InterfaceToScreen(glm::vec2(button.GetNode().WorldPosition()));
    game->Machine().Events()->Push(InputEvent::Pointer(InputEventType::PointerDown, kMousePointer, at));
    game->Machine().Events()->Push(InputEvent::Pointer(InputEventType::PointerUp, kMousePointer, at));
    Frames(1);
    UntilThePressActs();
  }

  GamePlayerUIControllor& Display() { return *GamePlayerUIControllor::Instance(); }
  CarManager& Cars() { return *CarManager::Instance(); }
  GameData& Data() { return *GameData::Instance(); }
  // A missing text turns into "(none)", which makes a comparison fail readably where a null
  // pointer would crash.
  static std::string Text(const UIText* text) { return text ? text->Text() : "(none)"; }

  std::unique_ptr<HeadlessGame> game;
};

TEST_F(DisplayRace, ItsNumbersAreTheRacesOwn) {
  Start(5, true);
  for (int check = 0; check < 4; ++check) {
    Seconds(4.0f);
    GamePlayerUIControllor& display = Display();
    EXPECT_EQ(Text(display.rankText.text), std::to_string(Data().rank())) << "the place handed to the record";
    EXPECT_THAT(Text(display.rankDescText), testing::EndsWith("/" + std::to_string(Cars().carMoveList.size())));
    EXPECT_EQ(Text(display.textTime.text), RaceTimeText::SecondsToTimeStr(Cars().PlayerRaceTime()));
    const std::size_t cars = Cars().carMoveList.size();
    for (std::size_t i = 1; i < GamePlayerUIControllor::kMarkers; ++i) {
      const UISprite* marker = display.carPointList[i];
      ASSERT_NE(marker, nullptr);
      ASSERT_EQ(marker->GetNode().ActiveSelf(), i < cars) << "a marker per car, no more";
      if (i >= cars) continue;
      // Marker i follows car i of the list. The bar is centred on 0, so a share of 0 lies at minus
      // half its width, 0.5 in the middle and 1 at plus half. The clamp keeps a car that has
      // driven past the path's end on the bar.
      const float share = std::clamp(Cars().carMoveList[i]->moveLen / Cars().totalPathLen, 0.0f, 1.0f);
      EXPECT_NEAR(marker->GetNode().localPosition.x, display.pathBarWidth * (share - 0.5f), 1e-3f) << "car " << i;
    }
  }
  EXPECT_GT(Data().curCoin(), 0);
  // Held still, the counter finishes its roll-up on the race's coins.
  Data().SetIsPause(true);
  Seconds(1.0f);
  EXPECT_EQ(Text(Display().textCoinCount.text), std::to_string(Data().curCoin()));
}

// The goal is a pattern that must match the whole text, the clock label is compared exactly, and
// the field is only the ending of the place text.
struct ModeCase {
  const char* name;
  int level;  // 0: the endless race
  float seconds;
  const char* goal;
  const char* clock;
  bool bar;
  const char* field;
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of ModeCase; without
// it a failing case would be printed as raw bytes.
void PrintTo(const ModeCase& mode, std::ostream* out) { *out << mode.name; }

class DisplayModeTest : public DisplayRace, public testing::WithParamInterface<ModeCase> {};

TEST_P(DisplayModeTest, ShowsTheGoalOfItsMode) {
  const ModeCase& mode = GetParam();
  Start(mode.level, true);
  Seconds(mode.seconds);
  GamePlayerUIControllor& display = Display();
  EXPECT_THAT(Text(display.goalText.text), testing::MatchesRegex(mode.goal));
  EXPECT_EQ(Text(display.timeLabel), mode.clock);
  EXPECT_EQ(display.pathLenGO->ActiveSelf(), mode.bar);
  EXPECT_THAT(Text(display.rankDescText), testing::EndsWith(mode.field));
  // The remaining time is compared only while the clock is visible, since near the end the large
  // countdown takes its place.
  if (RaceGoalText::CountsDown(Cars().gameLevelModel) && display.isShowTime) {
    EXPECT_EQ(Text(display.textTime.text),
              RaceTimeText::SecondsToTimeStr(Cars().totalUseTime - Cars().PlayerRaceTime()))
        << "the time left of the budget";
  }
}

// In the endless race the distance varies, so its goal asks for any whole number of metres from 1
// up. The other goals contain no special characters and match as they stand.
INSTANTIATE_TEST_SUITE_P(
    EveryMode, DisplayModeTest,
    testing::Values(ModeCase{"Rank", 1, 8.0f, "Lap 1/2", "Time", true, "/3"},
                    ModeCase{"LimitTime", 2, 8.0f, "Lap 1/2", "Time left", true, "/3"},
                    ModeCase{"DualMeet", 4, 8.0f, "Lap 1/3", "Time", true, "/2"},
                    // The first car is out after 28 s: the field and the places shrink with it.
                    ModeCase{"Weedout", 7, 31.0f, "4 cars in", "Next out", false, "/4"},
                    ModeCase{"WuJing", 0, 8.0f, "Lap 1  [1-9][0-9]* m", "Lap time", true, "/5"}),
    [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST(CountdownSecond, CountsWholeSecondsAndNeverGoesBelowZero) {
  // The fraction is cut off, not rounded, so the count reads 0 throughout the final second.
  EXPECT_EQ(GamePlayerUIControllor::CountdownSecond(10.99f), 10);
  EXPECT_EQ(GamePlayerUIControllor::CountdownSecond(0.5f), 0);
  EXPECT_EQ(GamePlayerUIControllor::CountdownSecond(-0.5f), 0);
  EXPECT_EQ(GamePlayerUIControllor::CountdownSecond(-7.0f), 0);
}

TEST_F(DisplayRace, TheLastTenSecondsCountDownToZeroAndStayThereUntilMoreTimeComes) {
  Start(2, true);
  GamePlayerUIControllor& display = Display();
  // The budget is set from the time already driven, which avoids waiting for the end of the race.
  // After two frames about 10.47 s remain, and the whole second shown is 10.
  Cars().totalUseTime = Cars().PlayerRaceTime() + 10.5f;
  Frames(2);
  EXPECT_FALSE(display.isShowTime);
  EXPECT_TRUE(display.timeDownGO->ActiveSelf());
  EXPECT_FALSE(display.timeGroup->ActiveSelf());
  EXPECT_EQ(Text(display.timeDownText.text), "10");
  // A clock run well past its budget (the race stopped on the time-out) keeps showing 0.
  Cars().totalUseTime = Cars().PlayerRaceTime() - 5.0f;
  for (int frame = 0; frame < 10; ++frame) {
    Frames(1);
    ASSERT_TRUE(display.timeDownGO->ActiveSelf()) << "frame " << frame << ": the count holds";
    EXPECT_EQ(Text(display.timeDownText.text), "0");
  }
  // The clock was 5 s over its budget, so 30 s more leaves almost 25 s, well clear of the last
  // ten.
  Cars().totalUseTime += 30.0f;
  Frames(2);
  EXPECT_TRUE(display.isShowTime) << "a time bonus brings the clock back";
  EXPECT_TRUE(display.timeGroup->ActiveSelf());
  EXPECT_FALSE(display.timeDownGO->ActiveSelf());
}

TEST_F(DisplayRace, AKeyAndATapPressTheSameSkillButton) {
  Start(3, false);
  PlayerData& profile = PlayerData::Instance();
  // The stock of 3 tells accepted presses from ignored ones: it goes to 2 with the first key,
  // stays there during the cool-down, and falls to 1 and 0 with the later presses.
  profile.SetItemNum(Item::FlyBomb, 3);
  PlayerSkills& skills = *PlayerSkills::Instance();
  UIItemData& bomb = *Display().FlyBombItemData;
  Key(Key::Num2);
  EXPECT_EQ(profile.GetItemNum(Item::FlyBomb), 2) << "the key pressed the button";
  EXPECT_TRUE(skills.flyBomb.coolFlag);
  EXPECT_FALSE(bomb.button->Interactable()) << "a cooling button takes no touch";
  EXPECT_TRUE(bomb.ClippedSprite->GetNode().ActiveSelf());
  Tap(*bomb.button);
  Key(Key::Num2);
  EXPECT_EQ(profile.GetItemNum(Item::FlyBomb), 2) << "neither a tap nor the key reaches a cooling button";
  // Runs six frames beyond the cool-down, so the button has had time to open again.
  Seconds(skills.flyBomb.skillTime + 0.1f);
  EXPECT_TRUE(bomb.button->Interactable());
  Tap(*bomb.button);
  EXPECT_EQ(profile.GetItemNum(Item::FlyBomb), 1) << "the tap pressed the same button";

  // A skill with no cool-down time is used again at once and never shades its button.
  skills.flyBomb.coolFlag = false;
  skills.flyBomb.skillTime = 0.0f;
  Frames(1);
  Key(Key::Num2);
  EXPECT_EQ(profile.GetItemNum(Item::FlyBomb), 0);
  EXPECT_FALSE(skills.flyBomb.coolFlag);
  EXPECT_FALSE(bomb.ClippedSprite->GetNode().ActiveSelf());
  // A fill worked out as a share of a cool-down time of 0 would be infinite or not a number.
  EXPECT_TRUE(std::isfinite(bomb.ClippedSprite->fillAmount));
}

TEST_F(DisplayRace, ARevivePutsEverySkillButtonThroughItsCoolDown) {
  Start(2, true);
  Cars().Reborn();
  Frames(1);
  // No skill was pressed in this test, so the shading on all three buttons must come from the
  // revive.
  for (const UIItemData* item : {Display().SpeedUpItemData, Display().FlyBombItemData, Display().ShieldItemData}) {
    EXPECT_TRUE(item->ClippedSprite->GetNode().ActiveSelf()) << EnumName(item->SkillType);
    EXPECT_FALSE(item->button->Interactable()) << EnumName(item->SkillType);
  }
}

TEST_F(DisplayRace, AKeyAndAPadButtonBoundToFirePropBothFireTheHeldPropThroughItsButton) {
  Start(3, false);
  PropControl& player = *PropControl::PlayerProps();
  // The following frame lets the button pick up the new prop before the key is pressed.
  player.GetProp(static_cast<int>(PropType::Shield));
  Frames(1);
  EXPECT_TRUE(Display().propIconSprite->GetNode().ActiveSelf()) << "the button shows the held prop";
  Key(Key::Space);
  // An id of 0 means that no prop is held, so it shows that the prop was used.
  EXPECT_EQ(player.curHavePropId, 0);
  EXPECT_TRUE(player.isShield);
  EXPECT_FALSE(Display().propIconSprite->GetNode().ActiveSelf());
  player.GetProp(static_cast<int>(PropType::Missile));
  Frames(1);
  Pad(GamepadButton::West);
  EXPECT_EQ(player.curHavePropId, 0) << "the pad's X is the other default binding";

  // Rebound: fire prop on Q and the left shoulder; Space and X fire nothing any more.
  InputBindings bindings = InputBindings::Defaults();
  // The first slot holds the key and the second the pad button. Both are replaced, as an untouched
  // slot would go on firing the prop.
  bindings.Bind(Action::FireProp, 0, Binding::OfKey(Key::Q));
  bindings.Bind(Action::FireProp, 1, Binding::OfButton(GamepadButton::LeftShoulder));
  // Changes to the local bindings have no effect on the race until they are handed over here.
  Input::Current()->SetBindings(bindings);
  player.GetProp(static_cast<int>(PropType::Missile));
  Frames(1);
  // The old bindings are tried while a missile is held, so one still in force would show as an id
  // of 0. The same missile then serves the shoulder button.
  Key(Key::Space);
  Pad(GamepadButton::West);
  EXPECT_EQ(player.curHavePropId, static_cast<int>(PropType::Missile));
  Pad(GamepadButton::LeftShoulder);
  EXPECT_EQ(player.curHavePropId, 0);
  player.GetProp(static_cast<int>(PropType::Missile));
  Frames(1);
  Key(Key::Q);
  EXPECT_EQ(player.curHavePropId, 0);
}

TEST_F(DisplayRace, ThePauseBindingPressesThePauseButton) {
  Start(3, false);
  Seconds(4.0f);  // past the countdown, when the pause button answers
  ASSERT_FALSE(Data().IsPause());
  Key(Key::P);
  EXPECT_TRUE(Data().IsPause());
}

TEST_F(DisplayRace, OnePropTipAtATime) {
  Start(3, false);
  PropControl& player = *PropControl::PlayerProps();
  PropTips& tips = *PropTips::Instance();
  // The event is raised directly, which tests the tip without a missile having to hit the car.
  player.ShowBeHitEvent.Invoke(PropType::Missile);
  Frames(1);
  ASSERT_TRUE(tips.isShowing);
  EXPECT_TRUE(tips.typeBeHit.node->ActiveSelf());
  EXPECT_EQ(tips.typeBeHit.text->Text(), "Hit by Missile");
  Seconds(0.5f);
  player.ShowHitEvent.Invoke(PropType::Lighting);
  EXPECT_FALSE(tips.typeHit.node->ActiveSelf()) << "a second tip within the first is dropped";
  // Together with the 0.5 s above this makes 1.7 s, past the tip's 1.5 s. Had the dropped tip
  // restarted the clock, one would still be showing now.
  Seconds(1.2f);
  EXPECT_FALSE(tips.isShowing) << "the tip is gone after its 1.5 s";
  player.ShowHitEvent.Invoke(PropType::Lighting);
  EXPECT_EQ(tips.typeHit.text->Text(), "Lightning hit!");
}

TEST_F(DisplayRace, TheSkillButtonsWaitForTheThirdLevelAndTheirKeysWithThem) {
  // The last argument puts the frontier at level 1, where other tests use the default of 5.
  Start(1, false, 1);
  EXPECT_FALSE(Display().SpeedUpItemData->GetNode().ActiveSelf());
  // The stock is read before the key press, so the check holds whatever amount the profile starts
  // with.
  const int stock = PlayerData::Instance().GetItemNum(Item::SpeedUp);
  Key(Key::Num1);
  EXPECT_EQ(PlayerData::Instance().GetItemNum(Item::SpeedUp), stock);
}

}  // namespace
