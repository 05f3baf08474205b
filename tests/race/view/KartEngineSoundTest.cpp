/*
 * Checks the player's engine sound at two levels. The mix is first tested as a plain function of
 * the kart's speed share, with helpers that tell which engine is loudest, how strong the mix is
 * and how high it revs. Then a bot drives a whole race, and a hook at the end of each frame reads
 * the loops back from the headless sound card, compares them with the kart's speed, and pauses,
 * resumes, mutes and unmutes on a fixed schedule. The counts it gathers are judged after the run.
 */
#include "race/view/KartEngineSound.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/GlobalConst.h"
#include "data/profile/PlayerData.h"
#include "platform/Device.h"
#include "platform/Node.h"
#include "race/car/CarMove.h"
#include "race/rules/CarManager.h"
#include "race/session/GameController.h"
#include "race/session/GameData.h"
#include "scenes/HeadlessGame.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

namespace {

using Mix = KartEngineSound::Mix;

// Which engine a player hears most.
enum class Loudest { None, Middle, High, Limiter };
// A tie goes to the lower engine, so equal middle and high volumes count as Middle. None means
// that no loop has any volume.
Loudest LoudestOf(const Mix& mix) {
  const float middle = mix.middle.volume, high = mix.high.volume, limiter = mix.limiter.volume;
  if (middle <= 0.0f && high <= 0.0f && limiter <= 0.0f) return Loudest::None;
  if (middle >= high && middle >= limiter) return Loudest::Middle;
  return high >= limiter ? Loudest::High : Loudest::Limiter;
}
float Total(const Mix& mix) { return mix.middle.volume + mix.high.volume + mix.limiter.volume; }
// Sums squared volumes, which is how loud two unrelated sounds seem together. Halfway through a
// hand-over two loops at about 0.707 have a power of 1, although their plain volumes add up to
// 1.41.
float Power(const Mix& mix) {
  float power = 0.0f;
  for (const KartEngineSound::Loop& loop : {mix.middle, mix.high, mix.limiter}) power += loop.volume * loop.volume;
  return power;
}
// The cycles a second of the loudest engine as it plays: the clips run at 90, 150 and 190 Hz.
float HeardRevs(const Mix& mix) {
  switch (LoudestOf(mix)) {
    case Loudest::Middle: return 90.0f * mix.middle.pitch;
    case Loudest::High: return 150.0f * mix.high.pitch;
    case Loudest::Limiter: return 190.0f * mix.limiter.pitch;
    case Loudest::None: break;
  }
  return 0.0f;
}

TEST(KartEngineSoundMix, TheEngineClimbsFromMiddleToHighToTheLimiterAsTheKartSpeedsUp) {
  struct Case {
    float share;
    Loudest loudest;
    int clipsPlaying;
  };
  // The shares run upwards, since each case is compared with the one before. At 0.65 and 1.15 a
  // hand-over is under way, so two clips play while the lower one still leads.
  const Case cases[] = {{0.0f, Loudest::Middle, 1}, {0.4f, Loudest::Middle, 1}, {0.65f, Loudest::Middle, 2},
                        {1.0f, Loudest::High, 1},   {1.15f, Loudest::High, 2},   {2.5f, Loudest::Limiter, 1}};
  float previousPower = 0.0f, previousRevs = 0.0f;
  for (const Case& c : cases) {
    const Mix mix = KartEngineSound::MixAt(c.share);
    EXPECT_EQ(LoudestOf(mix), c.loudest) << c.share;
    // Each comparison adds 1 when true, which counts the clips that can be heard.
    EXPECT_EQ((mix.middle.volume > 0) + (mix.high.volume > 0) + (mix.limiter.volume > 0), c.clipsPlaying) << c.share;
    EXPECT_GE(Power(mix), previousPower - 1e-4f) << "a hand-over neither dips nor swells: " << c.share;
    EXPECT_GT(HeardRevs(mix), previousRevs) << "the revs climb with the speed: " << c.share;
    for (const KartEngineSound::Loop& loop : {mix.middle, mix.high, mix.limiter}) {
      if (loop.volume <= 0.0f) continue;
      EXPECT_GT(loop.pitch, 0.5f) << c.share;
      EXPECT_LT(loop.pitch, 1.6f) << "no loop is stretched out of its character: " << c.share;
    }
    previousPower = Power(mix);
    previousRevs = HeardRevs(mix);
  }
  const Mix handOver = KartEngineSound::MixAt(0.65f);
  // The clips have different base rates, so equal revs need different pitches: the middle clip at
  // 1.2 and the high one at 0.72 both give 108.
  EXPECT_NEAR(90.0f * handOver.middle.pitch, 150.0f * handOver.high.pitch, 0.01f)
      << "both engines of a hand-over run at the same revs";
  EXPECT_GT(Total(KartEngineSound::MixAt(1.0f)), Total(KartEngineSound::MixAt(0.0f)))
      << "the engine grows louder as the kart gains speed";
}

// A whole race of the real scene on the headless sound card, with the bot at the wheel: what
// the player would hear of the engine, frame by frame.
class KartEngineSoundRace : public test::ProfileFixture {
 protected:
  // The sound manager and these flags outlive a single test, so they are put back to their
  // starting state before the game is made.
  KartEngineSoundRace() {
    AudioManger::ResetInstance();
    GlobalConst::FirstIn = true;
    GlobalConst::IsReady = false;
    GlobalConst::IsUIReady = false;
  }
  ~KartEngineSoundRace() override { AudioManger::ResetInstance(); }
};

TEST_F(KartEngineSoundRace, TheEngineFollowsThePlayersSpeedAndIsSilentWhenPausedMutedOrDecided) {
  PlayerData& player = PlayerData::Instance();
  player.SetGameMode("Level");
  player.SetSelectedLevel(1);
  Device::SeedAll(4);
  GameSessionOptions options;
  options.autoplay = true;
  HeadlessGame game(options);
  GameSession& session = game.Session();
  HeadlessAudio& sound = game.Sound();
  session.LoadFirstScene(SceneType::GameScene);
  // Taken straight after loading, so that the last check can show the race itself read no further
  // clips.
  const int clipsReadAtLoad = sound.ClipsRead();
  EXPECT_GT(clipsReadAtLoad, 100) << "the race scene reads every clip as it loads";

  World& world = session.GetWorld();
  std::vector<KartEngineSound*> engines;
  for (Node* root : world.Roots()) root->GetComponentsInChildren<KartEngineSound>(engines, true);
  ASSERT_EQ(engines.size(), 1u) << "only the player's kart has an engine sound";
  const CarMove* kart = engines[0]->GetComponent<CarMove>();
  ASSERT_TRUE(kart && kart->isPlayer);

  // Ten seconds after the start a one-second pause, five seconds later the sound switched
  // off for a second.
  const long long pauseAt = 60 * 10, resumeAt = pauseAt + 60, muteAt = 60 * 15, unmuteAt = muteAt + 60;
  // Stays at -1 until the first frame that is not paused; the schedule counts from that frame.
  long long goFrame = -1, framesRunning = 0;
  int wrongBand = 0, heardWhenSilent = 0, silentWhenRunning = 0, framesDecided = 0;
  bool heardMiddle = false, heardHigh = false, heardAfterPause = false, wasRunning = false;
  float slowTotal = 0.0f, fastTotal = 0.0f, slowRevs = 0.0f, fastRevs = 0.0f;
  session.Loop().AddHook(LoopPhase::FrameEnd, [&] {
    const GameData* race = GameData::Instance();
    const CarManager* field = CarManager::Instance();
    if (!race || !field) return;
    // Asks the sound card what is playing instead of calling MixAt, so the test covers the whole
    // way from the kart's speed to the sound.
    auto loop = [&](const char* clip) {
      const HeadlessAudio::Loop playing = sound.Looping(SoundClips::PathOf(clip));
      return KartEngineSound::Loop{playing.volume, playing.pitch};
    };
    const Mix heard{loop("Engine_Middle"), loop("Engine_High"), loop("Engine_Limiter")};
    const Loudest loudest = LoudestOf(heard);
    const bool decided = field->verdict != CarManager::Verdict::None;
    const bool running = !race->IsPause() && !decided && player.GetSoundState();
    // Measured against the original top speed, so a kart going faster than that has a share above
    // 1.
    const float share = kart->speed / kart->origMaxSpeed;
    framesDecided += decided;
    // A state that changed during the frame may have changed after the engine looked at it.
    if (running == wasRunning && !running) heardWhenSilent += loudest != Loudest::None;
    if (running == wasRunning && running) {
      ++framesRunning;
      silentWhenRunning += loudest == Loudest::None;
      // The bands leave gaps, 0.5 to 0.8 and 1.05 to 1.35, where one engine hands over to the next
      // and either may be the loudest.
      if (share < 0.5f) wrongBand += loudest != Loudest::Middle;
      if (share > 0.8f && share < 1.05f) wrongBand += loudest != Loudest::High;
      if (share > 1.35f) wrongBand += loudest != Loudest::Limiter;
      heardMiddle |= loudest == Loudest::Middle;
      heardHigh |= loudest == Loudest::High;
      if (share < 0.3f) {
        slowTotal = std::max(slowTotal, Total(heard));
        slowRevs = std::max(slowRevs, HeardRevs(heard));
      }
      if (share > 0.95f && share < 1.05f) {
        fastTotal = std::max(fastTotal, Total(heard));
        fastRevs = std::max(fastRevs, HeardRevs(heard));
      }
    }
    // Stored after the comparisons above, so a frame is judged only if the frame before it was in
    // the same state.
    wasRunning = running;
    if (goFrame < 0 && !race->IsPause()) goFrame = world.time.frameCount;
    const long long sinceGo = goFrame < 0 ? -1 : world.time.frameCount - goFrame;
    heardAfterPause |= sinceGo > resumeAt && loudest != Loudest::None;
    // The schedule acts at the end of the hook, after this frame has been judged. Frames go on
    // counting during the pause, so the resume 60 frames later is still reached.
    if (sinceGo == pauseAt) GameController::Instance()->PauseGame();
    if (sinceGo == resumeAt) GameController::Instance()->ResumeGame();
    if (sinceGo == muteAt) player.SetSoundState(false);
    if (sinceGo == unmuteAt) player.SetSoundState(true);
    if (!session.RaceSummary().empty()) session.Quit();
  });
  // An upper limit of 18,000 frames, five minutes at 60 a second; the hook quits as soon as there
  // is a summary.
  session.Run(60 * 60 * 5);
  ASSERT_FALSE(session.RaceSummary().empty());
  // Without enough running frames the zero counts below would prove nothing.
  EXPECT_GT(framesRunning, 60 * 30);
  EXPECT_EQ(wrongBand, 0) << "the engine heard most is the one of the kart's speed";
  EXPECT_EQ(silentWhenRunning, 0);
  EXPECT_EQ(heardWhenSilent, 0) << "no engine before the start, paused, muted or once the race is decided";
  EXPECT_TRUE(heardMiddle && heardHigh);
  EXPECT_TRUE(heardAfterPause) << "the engine comes back with the race";
  EXPECT_GT(fastTotal, slowTotal) << "louder at top speed than pulling away";
  // Slow is below 0.3 of top speed and fast within 0.05 of it, each represented by its highest
  // value.
  EXPECT_GT(fastRevs, slowRevs * 1.5f) << "and revving much higher";
  EXPECT_GT(framesDecided, 0) << "the race was watched past its verdict";
  EXPECT_EQ(sound.ClipsRead(), clipsReadAtLoad) << "no clip file is read once the race scene has loaded";
}

}  // namespace
