#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/MeshRenderer.h"
#include "platform/sdl/SdlRaceWindow.h"
#include "race/camera/CarCameraFollow.h"
#include "race/car/CarMove.h"
#include "race/rules/CarManager.h"

namespace orvik {
namespace {

// Stands between the race and the window's renderer and keeps, frame by frame, what the
// window was handed: where the camera stood and where the first mesh of each watched car was
// drawn. It reads the draw list itself, so it sees what a player sees, whatever moved the
// nodes before the frame was built.
class WatchingRenderer : public Renderer {
 public:
  struct Frame {
    glm::vec3 eye{0.0f};
    std::vector<glm::vec3> cars;  // in the order of `watched`
    std::vector<bool> drawn;      // false while a car blinks out (after a hit)
  };

  Renderer* inner = nullptr;
  World* world = nullptr;
  std::vector<const MeshRenderer*> watched;
  bool recording = false;
  std::vector<Frame> frames;

  std::string Name() const override { return inner->Name(); }
  MeshId CreateMesh(const MeshData& mesh) override { return inner->CreateMesh(mesh); }
  bool UpdateMesh(MeshId id, const MeshData& mesh) override { return inner->UpdateMesh(id, mesh); }
  void DestroyMesh(MeshId id) override { inner->DestroyMesh(id); }
  Pixels TexturePixels() const override { return inner->TexturePixels(); }
  TextureId CreateTexture(const TextureData& texture) override { return inner->CreateTexture(texture); }
  bool UpdateTexture(TextureId id, const TextureData& texture) override { return inner->UpdateTexture(id, texture); }
  void DestroyTexture(TextureId id) override { inner->DestroyTexture(id); }
  RenderCounters LastCounters() const override { return inner->LastCounters(); }
  glm::ivec2 ScreenSize() const override { return inner->ScreenSize(); }
  bool SupportsRadialBlur() const override { return inner->SupportsRadialBlur(); }
  bool Screenshot(const std::filesystem::path& path) override { return inner->Screenshot(path); }
  void KeepFramesForScreenshots(bool keep) override { inner->KeepFramesForScreenshots(keep); }

  void Draw(const DrawList& list) override {
    if (recording) Record(list);
    inner->Draw(list);
  }

 private:
  // The scene's items are listed in the order of the live meshes of the world, one for each
  // that has a mesh; the mesh ids confirm the match.
  void Record(const DrawList& list) {
    Frame frame;
    frame.eye = list.camera.position;
    frame.cars.assign(watched.size(), glm::vec3(0.0f));
    frame.drawn.assign(watched.size(), false);
    std::size_t item = 0;
    for (const MeshRenderer* mesh : MeshRenderer::Live()) {
      if (mesh->mesh == kNoMesh || &mesh->GetWorld() != world) continue;
      const auto found = std::find(watched.begin(), watched.end(), mesh);
      if (found != watched.end()) {
        ASSERT_LT(item, list.items.size());
        ASSERT_EQ(list.items[item].mesh, mesh->mesh) << "the draw list follows the live meshes";
        const auto car = static_cast<std::size_t>(found - watched.begin());
        frame.cars[car] = glm::vec3(list.items[item].model[3]);
        frame.drawn[car] = true;
      }
      ++item;
    }
    frames.push_back(std::move(frame));
  }
};

// What one frame showed of the race, beside what was drawn.
struct RaceMoment {
  bool moving = false;        // the player's car under way, the race running
  // The camera follows smoothly: it neither holds still (the car thrown, slipping or struck)
  // nor shakes (a jolt meant to go any way).
  bool cameraFollows = false;
  std::vector<bool> steady;   // each watched car under way and not disturbed
  std::vector<glm::vec3> ahead;  // each watched car's direction of travel
  double shown = 0.0;            // the race time the frame shows, in fixed steps
};

// The first level raced in a real window at a fixed frame rate, the bot driving: the player's
// car, the chase camera and an opponent must be drawn further along their way in every frame
// while they move, never in the same place twice and never back.
class SdlSmoothRaceTest : public test::SdlRaceWindow, public testing::WithParamInterface<int> {
 protected:
  Renderer& DrawingRenderer() override {
    watching.inner = &backend->GetRenderer();
    return watching;
  }

  static const char* Name(std::size_t car) { return car == 0 ? "the player's car" : "the opponent"; }

  WatchingRenderer watching;
  std::vector<RaceMoment> moments;
};

TEST_P(SdlSmoothRaceTest, CarsAndCameraAreDrawnFurtherAlongInEveryFrame) {
  const int frameRate = GetParam();
  StartRace(480, 288, true);
  backend->SetFrameCap(frameRate);
  const CarManager* field = CarManager::Instance();
  ASSERT_NE(field, nullptr);
  std::vector<const CarMove*> cars{field->playerCarMove};
  for (const CarMove* car : field->carMoveList)
    if (car != field->playerCarMove) {
      cars.push_back(car);
      break;
    }
  ASSERT_EQ(cars.size(), 2u) << "the first level has opponents";
  watching.world = &session->GetWorld();
  for (const CarMove* car : cars) {
    const MeshRenderer* body = car->GetNode().GetComponentInChildren<MeshRenderer>();
    ASSERT_NE(body, nullptr) << "a car is drawn";
    watching.watched.push_back(body);
  }

  // Each frame's state is read as the frame is drawn; the draw list is kept at the same time.
  session->Loop().AddHook(LoopPhase::Render, [&] {
    RaceMoment moment;
    const GameData* data = GameData::Instance();
    const bool running = data && !data->IsPause();
    const CarMove& player = *cars.front();
    moment.moving = running && player.speed > 1.0f;
    const CarCameraFollow* camera = CarCameraFollow::Instance();
    moment.cameraFollows =
        camera && !camera->shakeFlag && !player.isCarExplode && !player.isSliping && !player.isLighting;
    const Time& time = session->GetWorld().time;
    moment.shown = static_cast<double>(time.fixedStepCount) + time.fixedStepFraction;
    for (const CarMove* car : cars) {
      moment.steady.push_back(running && car->speed > 1.0f && !car->isCarExplode && !car->isSliping &&
                              !car->isLighting);
      moment.ahead.push_back(glm::normalize(glm::vec3(car->carMoveDir.x, 0.0f, car->carMoveDir.z)));
    }
    moments.push_back(std::move(moment));
  });
  // The same 15 s of the race at any pace: a busy machine draws fewer frames than the cap
  // allows, and counting frames would carry it on into the hits and blinks of later laps.
  const auto raceSeconds = [&] {
    return moments.size() < 2 ? 0.0 : (moments.back().shown - moments.front().shown) * Time::kFixedDeltaTime;
  };
  watching.recording = true;
  for (int frame = 0; frame < frameRate * 60 && raceSeconds() < 15.0; ++frame) session->Run(1);
  watching.recording = false;
  ASSERT_EQ(watching.frames.size(), moments.size()) << "one draw list a frame";

  int judged = 0, cameraJudged = 0;
  std::vector<int> still(cars.size() + 1, 0), back(cars.size() + 1, 0);
  std::vector<float> least(cars.size() + 1, 1e9f);
  std::vector<std::string> first(cars.size() + 1);
  const auto judge = [&](std::size_t who, glm::vec3 from, glm::vec3 to, glm::vec3 ahead, std::size_t frame) {
    const float along = glm::dot(to - from, ahead);
    least[who] = std::min(least[who], along);
    if (to == from) ++still[who];
    else if (along <= 0.0f) ++back[who];
    if ((to == from || along <= 0.0f) && first[who].empty())
      first[who] = "frame " + std::to_string(frame) + ", " + std::to_string(along) + " forward";
  };
  for (std::size_t frame = 1; frame < moments.size(); ++frame) {
    const RaceMoment& was = moments[frame - 1];
    const RaceMoment& is = moments[frame];
    const WatchingRenderer::Frame& before = watching.frames[frame - 1];
    const WatchingRenderer::Frame& now = watching.frames[frame];
    if (!was.moving || !is.moving) continue;
    ++judged;
    for (std::size_t car = 0; car < cars.size(); ++car)
      if (was.steady[car] && is.steady[car] && before.drawn[car] && now.drawn[car])
        judge(car, before.cars[car], now.cars[car], is.ahead[car], frame);
    if (was.cameraFollows && is.cameraFollows) {
      ++cameraJudged;
      judge(cars.size(), before.eye, now.eye, is.ahead[0], frame);
    }
  }
  // A busy machine draws fewer frames than the cap allows; each still shows a later moment.
  const double drawnSeconds = (moments.back().shown - moments.front().shown) * Time::kFixedDeltaTime;
  const double drawnRate = static_cast<double>(moments.size() - 1) / drawnSeconds;
  std::printf("%d Hz cap (%.0f frames a second drawn): %zu frames, %d of them with the car under way, %d with the "
              "camera following; least step forward: car %.4f, opponent %.4f, camera %.4f\n",
              frameRate, drawnRate, moments.size(), judged, cameraJudged, least[0], least[1], least[2]);
  EXPECT_GE(drawnSeconds, 15.0) << "the race ran";
  EXPECT_GT(judged, static_cast<int>(moments.size()) * 3 / 4) << "with the car under way";
  for (std::size_t who = 0; who <= cars.size(); ++who) {
    const char* what = who < cars.size() ? Name(who) : "the camera";
    EXPECT_EQ(still[who], 0) << frameRate << " Hz: " << what << " drawn in the same place twice; first " << first[who];
    EXPECT_EQ(back[who], 0) << frameRate << " Hz: " << what << " drawn further back; first " << first[who];
  }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, SdlSmoothRaceTest, testing::Values(60, 144),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "Hz"; });

}  // namespace
}  // namespace orvik
