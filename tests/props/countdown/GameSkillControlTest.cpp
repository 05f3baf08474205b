/*
 * Plays the start countdown in a headless race scene and checks its timing, sounds and animation.
 * Showing the GameSkill module starts it; from then on the tests only advance frames and read the
 * sprite, the pause flag and the module manager. The race counts as started when the pause is
 * lifted, which comes before the last picture has run its course.
 */
#include "props/countdown/GameSkillControl.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/UISprite.h"
#include "race/RaceSceneHarness.h"

using namespace orvik;

namespace {

class GameSkillControlTest : public test::RaceSceneHarness {
 protected:
  void SetUp() override {
    BuildScene();
    // The countdown belongs to the scene, so its instance is fetched only after BuildScene.
    countdown = GameSkillControl::Instance();
    ASSERT_NE(countdown, nullptr);
    ASSERT_NE(countdown->CountDownSprite, nullptr);
  }
  GameSkillControl* countdown = nullptr;
};

TEST_F(GameSkillControlTest, CountsThreeTwoOneGoThenStartsTheRace) {
  // Sounds requested while the scene was built are dropped, so that the counts below belong to the
  // countdown alone.
  audio.ClearRequests();
  manager->ShowModule(UISceneModuleType::GameSkill);
  EXPECT_EQ(Played("StartGo"), 1);

  // Each picture as it first appears, and the time it appears at.
  std::vector<std::string> pictures;
  std::vector<float> shownAt;
  // Negative means not started yet; if the pause is never lifted, the value stays -1 and the check
  // against 3.4 s fails.
  float startedAt = -1.0f;
  const UISprite& sprite = *countdown->CountDownSprite;
  // Called once a frame, it notes a picture only when its name differs from the last one noted, so
  // a picture shown over many frames gives one entry with its first time.
  auto look = [&](float now) {
    if (sprite.GetNode().ActiveInHierarchy() && (pictures.empty() || pictures.back() != sprite.SpriteName())) {
      pictures.push_back(sprite.SpriteName());
      shownAt.push_back(now);
    }
    if (startedAt < 0.0f && !data->IsPause()) startedAt = now;
  };
  // The first picture must be up before any frame has run, so it is noted at time 0.
  look(0.0f);
  for (int frame = 1; frame <= 300; ++frame) {
    ui.Frames(1);
    look(frame * HeadlessBackend::kFrameSeconds);
  }

  EXPECT_EQ(pictures, (std::vector<std::string>{"Countdown_3", "Countdown_2", "Countdown_1", "Countdown_go"}));
  ASSERT_EQ(shownAt.size(), 4u);
  // Picture i is due i whole steps after the start: the first at 0, "Countdown_go" after three
  // steps.
  for (std::size_t i = 0; i < shownAt.size(); ++i)
    EXPECT_NEAR(shownAt[i], i * GameSkillControl::kStepTime, 0.04f) << "picture " << i;
  EXPECT_NEAR(startedAt, 3.4f, 0.04f);
  EXPECT_EQ(Played("CountDown"), 4);
  EXPECT_FALSE(countdown->GetNode().ActiveSelf());
  EXPECT_EQ(manager->curBoxType, UISceneModuleType::GamePlayerUI) << "the module handed the focus back";
}

TEST_F(GameSkillControlTest, EachPictureFadesToHalfAndGrows) {
  manager->ShowModule(UISceneModuleType::GameSkill);
  EXPECT_FLOAT_EQ(countdown->ColorA, 1.0f);
  // Three quarters of a step in, alpha has gone 0.75 of the way from 1 to 0.5, which is 0.625, and
  // the scale 0.75 of the way from 0 to 1.5, which is 1.125. The tolerances leave room for whole
  // frames.
  ui.Seconds(GameSkillControl::kStepTime * 0.75f);
  const Node& picture = countdown->CountDownSprite->GetNode();
  EXPECT_NEAR(countdown->ColorA, 1.0f - 0.5f * 0.75f, 0.05f);
  EXPECT_FLOAT_EQ(countdown->CountDownSprite->Alpha(), countdown->ColorA);
  EXPECT_NEAR(picture.localScale.x, 1.5f * 0.75f, 0.08f);
}

}  // namespace
