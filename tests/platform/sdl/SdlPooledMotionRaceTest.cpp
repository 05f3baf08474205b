#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "data/DataFixture.h"
#include "data/GlobalConst.h"
#include "data/profile/PlayerData.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/InterpolatedNode.h"
#include "platform/Node.h"
#include "platform/SceneRenderer.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/sdl/SdlBackend.h"
#include "props/effects/PropControl.h"
#include "props/projectiles/TrackProjectile.h"
#include "race/rules/CarManager.h"
#include "race/session/GameData.h"
#include "race/traffic/NormalCarControl.h"
#include "scenes/GameSession.h"
#include "ui/sound/AudioManger.h"

namespace orvik {
namespace {

// Inside the fixed step, where the race launches them, the player fires a shell and a missile
// when asked.
struct Trigger : Component {
  bool fire = false;
  void FixedUpdate() override {
    if (!fire) return;
    fire = false;
    const CarManager* cars = CarManager::Instance();
    if (!cars || cars->propConList.empty()) return;
    cars->propConList.front()->StartGreenTurtleShell();
    cars->propConList.front()->StartMissile(1);
  }
};

std::uint64_t KeyOf(NodeHandle handle) { return static_cast<std::uint64_t>(handle.index) << 32 | handle.generation; }
NodeHandle HandleOf(std::uint64_t key) {
  return NodeHandle{static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key)};
}

// Where one pooled node was drawn, frame after frame, from the frame it came out of its pool.
struct Track {
  std::vector<glm::vec3> drawn;
  std::vector<double> at;  // the race time each frame shows, in fixed steps
  bool traffic = false;
  bool done = false;  // went back to its pool
};

// Level 40's race in a real window (under a virtual X display in CI): the shells and missiles
// launched in the fixed step and the traffic cars laid ahead come out of their pools mid-step,
// and each must be drawn moving in every frame from the first one, not slid in from where it
// waited in the pool.
class SdlPooledMotionRaceTest : public test::ProfileFixture {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY: run the tests under xvfb-run to draw";
    AudioManger::ResetInstance();
    GlobalConst::FirstIn = true;
    PlayerData::Instance().SetGameMode("Level");
    PlayerData::Instance().SetSelectedLevel(40);
    Device::SeedAll(4);
    std::string error;
    backend = SdlBackend::Create({.title = "pooled motion test", .width = 480, .height = 288, .vsync = false}, error);
    ASSERT_NE(backend, nullptr) << error;
    SetCurrentRenderer(&backend->GetRenderer());
    Audio::Set(&audio);
    GameSessionOptions options;
    options.autoplay = true;
    session = std::make_unique<GameSession>(*backend, backend->GetRenderer(), options);
    session->LoadFirstScene(SceneType::GameScene);
  }
  void TearDown() override {
    session.reset();
    Audio::Set(nullptr);
    SetCurrentRenderer(nullptr);
    AudioManger::ResetInstance();
  }

  // Each drawn frame: every active shell, missile and traffic car, where the frame shows it.
  void Record() {
    World& world = session->GetWorld();
    const float fraction = world.time.fixedStepFraction;
    // A pause (the gift bag's offer) stops everything: what was followed so far is judged.
    const GameData* data = GameData::Instance();
    const bool paused = !data || data->IsPause();
    for (auto& [key, track] : tracks)
      if (paused) track.done = true;
    if (paused) return;
    for (auto& [key, track] : tracks)
      if (const Node* node = world.Get(HandleOf(key)); !node || !node->ActiveInHierarchy()) track.done = true;
    const auto see = [&](const Node& node, bool traffic) {
      if (!node.ActiveInHierarchy()) return;
      const InterpolatedNode* drawn = node.GetComponent<InterpolatedNode>();
      ASSERT_NE(drawn, nullptr) << node.Name() << " is drawn as the fixed step left it";
      Track& track = tracks[KeyOf(node.Handle())];
      if (track.done) return;
      track.traffic = traffic;
      track.drawn.push_back(drawn->DrawnPlacement(fraction).position);
      track.at.push_back(static_cast<double>(world.time.fixedStepCount) + fraction);
    };
    world.ForEachRoot([&](const Node& root) {
      shots.clear();
      root.GetComponentsInChildren(shots);
      for (const TrackProjectile* shot : shots)
        if (shot->isFlying) see(shot->GetNode(), false);
      cars.clear();
      root.GetComponentsInChildren(cars);
      for (const NormalCarControl* car : cars) see(car->GetNode(), true);
    });
  }

  HeadlessAudio audio;
  std::unique_ptr<SdlBackend> backend;
  std::unique_ptr<GameSession> session;
  test::TempFolder folder;
  std::map<std::uint64_t, Track> tracks;  // by handle
  std::vector<TrackProjectile*> shots;
  std::vector<NormalCarControl*> cars;
};

TEST_F(SdlPooledMotionRaceTest, ShotsAndTrafficAreDrawnMovingFromTheirFirstFrame) {
  World& world = session->GetWorld();
  for (int i = 0; i < 200; ++i) {
    const GameData* data = GameData::Instance();
    if (data && !data->IsPause()) break;
    session->Run(15);
  }
  ASSERT_FALSE(GameData::Instance()->IsPause()) << "the race never got going";
  Trigger& trigger = world.CreateNode("Trigger").AddComponent<Trigger>();
  session->Loop().AddHook(LoopPhase::Render, [this] { Record(); });
  for (int volley = 0; volley < 4; ++volley) {
    trigger.fire = true;
    session->Run(45);
  }

  int shotsSeen = 0, trafficSeen = 0;
  for (const auto& [key, track] : tracks) {
    // A node seen from its first frame out of the pool, for long enough to judge.
    if (track.drawn.size() < 8) continue;
    ++(track.traffic ? trafficSeen : shotsSeen);
    // Speeds per fixed step, so that a busy machine's long frame is no jump.
    const auto speed = [&track](std::size_t frame) {
      const double steps = track.at[frame] - track.at[frame - 1];
      return steps > 1e-6 ? glm::distance(track.drawn[frame], track.drawn[frame - 1]) / static_cast<float>(steps) : 0.0f;
    };
    float fastest = 0.0f;
    for (std::size_t frame = 2; frame < track.drawn.size(); ++frame) fastest = std::max(fastest, speed(frame));
    // Its first step has nothing to blend from: every frame drawn before that step is over may
    // show it where it came out (a fast or a busy machine draws several).
    const double firstStep = std::floor(track.at[0]);
    for (std::size_t frame = 2; frame < track.drawn.size(); ++frame) {
      if (std::floor(track.at[frame - 1]) > firstStep) {
        EXPECT_NE(track.drawn[frame], track.drawn[frame - 1])
            << (track.traffic ? "traffic car" : "shot") << " stands still in frame " << frame;
      }
    }
    EXPECT_LE(speed(1), 1.5f * fastest + 0.01f)
        << (track.traffic ? "traffic car" : "shot") << " jumps on its first frame from "
        << track.drawn[0].x << ", " << track.drawn[0].y << ", " << track.drawn[0].z;
  }
  EXPECT_GE(shotsSeen, 2) << "the volleys flew";
  EXPECT_GE(trafficSeen, 1) << "traffic was laid ahead";
}

}  // namespace
}  // namespace orvik
