/*
 * Steps HouseAds by hand through a rewarded video and an interstitial and checks their callbacks,
 * their timing and the camera's event mask. Time is whatever Frame passes in: input is updated
 * first, then the world, then the ads, so 250 frames of 0.02 s make up the five seconds an ad
 * lasts. A panel opened by one call is closed by time, a click or a key in later frames.
 */
#include "services/ads/view/HouseAds.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/UIButton.h"
#include "platform/UIInputCamera.h"
#include "platform/UISprite.h"
#include "platform/World.h"
#include "ui/modules/CoverInput.h"

using namespace orvik;

namespace {

class HouseAdsTest : public testing::Test {
 protected:
  HouseAdsTest() {
    World::SetCurrent(&world);
    Input::SetCurrent(&input);
    camera = &world.CreateNode("UICamera").AddComponent<UIInputCamera>();
    // A known mask, to be found again once the panel has closed.
    camera->eventMask = 1u << 11;
  }
  // The members are destroyed after this body, so the global pointers to them are cleared first.
  ~HouseAdsTest() override {
    Input::SetCurrent(nullptr);
    World::SetCurrent(nullptr);
  }
  // One frame of `seconds`, with `key` pressed in it.
  void Frame(float seconds, Key key = Key::Unknown) {
    std::vector<InputEvent> events;
    // The key of the last frame is released before the new one goes down, so passing the same key
    // in two frames running makes two separate presses. The Enter check depends on this.
    if (held != Key::Unknown) events.push_back(InputEvent{.type = InputEventType::KeyUp, .key = held});
    if (key != Key::Unknown) events.push_back(InputEvent{.type = InputEventType::KeyDown, .key = key});
    held = key;
    input.Update(events, seconds);
    world.time.unscaledDeltaTime = seconds;
    world.RunUpdate();
    ads.Update();
  }

  // The ads are built from the world, so they are declared after it and destroyed before it.
  World world;
  Input input;
  UIInputCamera* camera = nullptr;
  Key held = Key::Unknown;
  HouseAds ads{world};
};

}  // namespace

TEST_F(HouseAdsTest, TheRewardedVideoFillsItsBarForFiveSecondsAndASkipRewardsNothing) {
  std::vector<AdResult> results;
  ads.ShowRewardedVideo("rewardedVideo", [&](AdResult result) { results.push_back(result); });
  ASSERT_TRUE(ads.Showing());
  EXPECT_EQ(camera->eventMask, CoverInput::kMask) << "the pointer reaches only the panel";
  // 240 frames are 4.8 s, which fills 4.8 / 5 = 0.96 of the bar, within the tolerance around 0.95.
  // The 20 frames that follow bring it to 5.2 s, past the end.
  for (int frame = 0; frame < 240; ++frame) Frame(0.02f);
  EXPECT_TRUE(results.empty()) << "4.8 s is not the end";
  EXPECT_NEAR(ads.Panel()->bar->fillAmount, 0.95f, 0.02f);
  for (int frame = 0; frame < 20; ++frame) Frame(0.02f);
  EXPECT_EQ(results, std::vector<AdResult>{AdResult::Finished});
  EXPECT_FALSE(ads.Showing());
  EXPECT_EQ(camera->eventMask, 1u << 11) << "the layer beneath is given back";

  // Skipped by the Skip button, by Enter (a pad's confirm) and by the back key.
  ads.ShowRewardedVideo("rewardedVideo", [&](AdResult result) { results.push_back(result); });
  Frame(0.02f);
  ASSERT_TRUE(ads.Panel()->skipButton->Click());
  ads.ShowRewardedVideo("rewardedVideo", [&](AdResult result) { results.push_back(result); });
  Frame(0.02f, Key::Enter);
  EXPECT_TRUE(ads.Showing()) << "the key that asked for the video does not skip it";
  Frame(0.02f, Key::Enter);
  ads.ShowRewardedVideo("rewardedVideo", [&](AdResult result) { results.push_back(result); });
  // One frame without a key goes by first, because a key pressed in the video's first frame does
  // not skip it.
  Frame(0.02f);
  Frame(0.02f, Key::Escape);
  // Six more seconds, longer than a whole video, so a skipped one that still ran on would add a
  // Finished to the list.
  for (int frame = 0; frame < 300; ++frame) Frame(0.02f);
  EXPECT_EQ(results, (std::vector<AdResult>{AdResult::Finished, AdResult::Skipped, AdResult::Skipped, AdResult::Skipped}));
}

TEST_F(HouseAdsTest, AnInterstitialIsReadyOnTheNextFrameAndClosesOnItsOwnOrAtAClick) {
  int loaded = 0, closed = 0;
  InterstitialEvents events;
  events.loaded = [&] { ++loaded; };
  events.closed = [&] { ++closed; };
  // Loading does not complete inside this call; the loaded callback comes from the update in the
  // next frame.
  const Ads::InterstitialId id = ads.LoadInterstitial("unit", events);
  EXPECT_FALSE(ads.IsInterstitialLoaded(id));
  Frame(0.02f);
  EXPECT_TRUE(ads.IsInterstitialLoaded(id));
  EXPECT_EQ(loaded, 1);
  ASSERT_TRUE(ads.ShowInterstitial(id));
  EXPECT_FALSE(ads.ShowInterstitial(id)) << "one interstitial shows once";
  // 200 frames are 4 s, still open; 60 more make 5.2 s, past the closing time.
  for (int frame = 0; frame < 200; ++frame) Frame(0.02f);
  EXPECT_EQ(closed, 0);
  for (int frame = 0; frame < 60; ++frame) Frame(0.02f);
  EXPECT_EQ(closed, 1) << "closed on its own after five seconds";

  const Ads::InterstitialId next = ads.LoadInterstitial("unit", events);
  Frame(0.02f);
  ASSERT_TRUE(ads.ShowInterstitial(next));
  Frame(0.02f);
  Node* backdrop = ads.Panel()->GetNode().Find("Backdrop");
  ASSERT_NE(backdrop, nullptr);
  // The second click arrives when the ad has already closed and must not report it again. The
  // count of 2 includes the first interstitial, which closed on its own.
  backdrop->GetComponent<UIButton>()->Click();
  backdrop->GetComponent<UIButton>()->Click();
  EXPECT_EQ(closed, 2) << "a click anywhere closes it, once";
  EXPECT_FALSE(ads.IsInterstitialLoaded(next));
}
