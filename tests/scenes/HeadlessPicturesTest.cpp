/*
 * Checks that the interface is laid out the same whether textures are really painted or only their
 * sizes are known. The same seeded game is played twice, each time through a recorder that asks
 * for one kind of texture, passes the work to a counting renderer, and keeps one digest per frame
 * along with the texture sizes. The two recordings must then agree in race summary, sizes and
 * frames.
 */
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/GlobalConst.h"
#include "data/profile/PlayerData.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/RenderChecks.h"
#include "platform/SceneRenderer.h"
#include "platform/headless/CountingRenderer.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessBackend.h"
#include "scenes/GameSession.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

namespace {

// Keeps the headless renderer's books, asks for the textures a renderer of the given kind
// asks for (the window's wants them painted, the headless one takes their sizes alone), and
// keeps a digest of each frame's interface quads: every corner, uv, colour, texture, clip and
// sort order.
class FrameRecorder final : public Renderer {
 public:
  explicit FrameRecorder(Pixels needed) : needed(needed) {}

  std::string Name() const override { return "recorder"; }
  Pixels TexturePixels() const override { return needed; }
  MeshId CreateMesh(const MeshData& mesh) override { return books.CreateMesh(mesh); }
  bool UpdateMesh(MeshId id, const MeshData& mesh) override { return books.UpdateMesh(id, mesh); }
  void DestroyMesh(MeshId id) override { books.DestroyMesh(id); }
  TextureId CreateTexture(const TextureData& texture) override {
    // A texture that does not suit the wanted kind is turned away before it reaches the size list
    // or the books.
    if (!CheckNewTexture(texture, needed)) return kNoTexture;
    // Sizes are kept in the order of the calls, and updates add to the same list, so the runs must
    // agree in sequence as well as in content.
    textureSizes.emplace_back(texture.width, texture.height);
    return books.CreateTexture(texture);
  }
  bool UpdateTexture(TextureId id, const TextureData& texture) override {
    textureSizes.emplace_back(texture.width, texture.height);
    return CheckTextureUpdate(id, true, texture, needed) && books.UpdateTexture(id, texture);
  }
  void DestroyTexture(TextureId id) override { books.DestroyTexture(id); }
  void Draw(const DrawList& list) override {
    books.Draw(list);
    // Each byte is xored in and the result multiplied, wrapping at 64 bits, so the order of quads
    // matters too. A frame without quads still records this starting value, which keeps the frame
    // numbers of both runs in step.
    std::uint64_t digest = 1469598103934665603ull;
    for (const InterfaceQuad& quad : list.quads) {
      unsigned char bytes[sizeof quad];
      std::memcpy(bytes, &quad, sizeof quad);
      for (const unsigned char byte : bytes) digest = (digest ^ byte) * 1099511628211ull;
    }
    frames.push_back(digest);
    quads += list.quads.size();
  }
  RenderCounters LastCounters() const override { return books.LastCounters(); }
  glm::ivec2 ScreenSize() const override { return books.ScreenSize(); }
  bool SupportsRadialBlur() const override { return false; }
  bool Screenshot(const std::filesystem::path&) override { return false; }
  void KeepFramesForScreenshots(bool) override {}

  std::vector<std::uint64_t> frames;
  std::size_t quads = 0;
  std::vector<std::pair<int, int>> textureSizes;

 private:
  Pixels needed;
  CountingRenderer books;
};

// Padding bytes have no defined value, so two equal quads could give different digests. A member
// added to the quad has to be added to this sum as well.
static_assert(sizeof(InterfaceQuad) == 4 * sizeof(InterfaceVertex) + sizeof(Color) + sizeof(TextureId) +
                                           sizeof(InterfaceRect) + sizeof(int),
              "the digest reads every byte of a quad, so a quad must have no padding");

class HeadlessPicturesTest : public test::ProfileFixture {
 protected:
  // The game from a fresh profile past the tutorial on the headless machine, drawn by
  // `renderer`, until the race's results or `frames` frames; the race's summary line, if one
  // was raced.
  static std::string Play(FrameRecorder& renderer, SceneType scene, long long frames) {
    // Profile, sound manager, start flags and seed are all set again for each run; anything
    // carried over from the first run could make the second differ.
    PlayerData::ResetInstance();
    PastTheTutorial();
    AudioManger::ResetInstance();
    GlobalConst::FirstIn = true;
    GlobalConst::IsReady = false;
    GlobalConst::IsUIReady = false;
    PlayerData::Instance().SetGameMode("Level");
    PlayerData::Instance().SetSelectedLevel(1);
    Device::SeedAll(5);
    HeadlessBackend backend;
    HeadlessAudio audio;
    // Set before the session is made and cleared after the inner block has destroyed it, so the
    // session has a renderer and sound for its whole life.
    SetCurrentRenderer(&renderer);
    Audio::Set(&audio);
    std::string summary;
    {
      GameSessionOptions options;
      options.autoplay = true;
      GameSession session(backend, renderer, std::move(options));
      session.LoadFirstScene(scene);
      // Ends a race once its summary exists. Without a race there is no summary, and the run goes
      // on for all its frames.
      session.Loop().AddHook(LoopPhase::FrameEnd, [&] {
        if (!session.RaceSummary().empty()) session.Quit();
      });
      session.Run(frames);
      // Copied out here because the session ends with this block.
      summary = session.RaceSummary();
    }
    Audio::Set(nullptr);
    SetCurrentRenderer(nullptr);
    AudioManger::ResetInstance();
    return summary;
  }
};

TEST_F(HeadlessPicturesTest, TheInterfaceOfSizesAloneDrawsEveryFrameAsThePaintedOne) {
  struct Case {
    const char* name;
    SceneType scene;
    long long frames;
  };
  for (const Case& run : {Case{"the main screen", SceneType::UIScene, 600},
                          Case{"a level-1 race to its results", SceneType::GameScene, 60 * 60 * 4}}) {
    FrameRecorder painted(Pixels::Painted);
    FrameRecorder sizes(Pixels::SizeOnly);
    const std::string paintedSummary = Play(painted, run.scene, run.frames);
    const std::string sizesSummary = Play(sizes, run.scene, run.frames);
    // The main screen must give no summary and the race must give one, which also shows that the
    // race finished within its 14,400 frames.
    EXPECT_EQ(paintedSummary.empty(), run.scene == SceneType::UIScene) << run.name;
    EXPECT_EQ(sizesSummary, paintedSummary) << run.name;
    // Two empty recordings would agree as well, so the interface must really have been drawn.
    EXPECT_GT(painted.quads, 1000u) << run.name << " draws an interface";
    EXPECT_EQ(sizes.textureSizes, painted.textureSizes) << run.name;
    // Fatal, because the loop below uses one index for both lists.
    ASSERT_EQ(sizes.frames.size(), painted.frames.size()) << run.name;
    for (std::size_t frame = 0; frame < painted.frames.size(); ++frame)
      ASSERT_EQ(sizes.frames[frame], painted.frames[frame]) << run.name << ": frame " << frame << " differs";
  }
}

}  // namespace
