/*
 * Draws known frames in a 320 by 192 window, saves them as PNG files and checks the pixels read
 * back. Frame builds the common scene of a lit square and two interface quads, DrawAndShoot takes
 * it through one frame and a screenshot, and Image loads the file. Some tests compare single
 * pixels with worked-out colours; others compare two whole screenshots byte for byte, across a
 * change of drawing path or a rebuilt GL context. A screenshot taken after EndFrame needs the
 * renderer to keep its frames, which SetUp turns on.
 */
#include <gtest/gtest.h>
#include <SDL2/SDL.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/sdl/SdlBackend.h"
#include "support/TestSupport.h"

namespace orvik {
namespace {

// Draws one frame in a real window (CI runs this under a virtual X display) and reads the
// screenshot back: pixels where the quads and the lit mesh should be, the clear colour where
// nothing is, nothing outside a clip rectangle.

constexpr Color kClear{0.1f, 0.2f, 0.6f, 1.0f};

struct Image {
  int width = 0;
  int height = 0;
  // stb allocates the pixels, so its own function frees them. The pointer stays null when the file
  // cannot be read, so tests check it before calling At.
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels{nullptr, stbi_image_free};

  explicit Image(const std::filesystem::path& path) {
    int channels = 0;
    // Asking for 4 channels gives four bytes a pixel whatever the file holds, which At and the
    // whole-image comparisons count on; channels receives the file's own number.
    pixels.reset(stbi_load(path.string().c_str(), &width, &height, &channels, 4));
  }
  // Row 0 is the top of the picture. There is no range check: x and y must lie inside the image.
  glm::ivec3 At(int x, int y) const {
    const stbi_uc* p = pixels.get() + (static_cast<std::size_t>(y) * width + x) * 4;
    return {p[0], p[1], p[2]};
  }
};

void ExpectColour(const Image& image, glm::ivec2 at, glm::ivec3 expected, const char* what) {
  const glm::ivec3 got = image.At(at.x, at.y);
  // The limit is on the sum over the three channels, so a colour may be off by 3 in each, or by 9
  // in one.
  EXPECT_LE(glm::abs(got - expected).x + glm::abs(got - expected).y + glm::abs(got - expected).z, 9)
      << what << " at " << at.x << ", " << at.y << ": got " << got.r << " " << got.g << " " << got.b;
}

// A square of side 2 facing the camera from 5 units ahead, wound clockwise as seen from it.
MeshData FacingSquare() {
  MeshData mesh;
  mesh.positions = {{-1, -1, 5}, {-1, 1, 5}, {1, 1, 5}, {1, -1, 5}};
  mesh.normals.assign(4, {0.0f, 0.0f, -1.0f});
  mesh.indices = {0, 1, 2, 0, 2, 3};
  return mesh;
}

class SdlScreenshotTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY: run the tests under xvfb-run to draw";
    std::string error;
    backend =
        SdlBackend::Create({.title = "screenshot test", .width = 320, .height = 192, .vsync = false}, error);
    ASSERT_NE(backend, nullptr) << error;
    backend->GetRenderer().KeepFramesForScreenshots(true);
  }

  // The sampled pixels fit an interface space with its origin in the middle, y up and 0.32 pixels
  // to a unit. The green quad's centre at -400, 240 lands at 160 - 128 = 32 and 96 - 76.8 = 19.2,
  // which is where the tests look for it.
  DrawList Frame(MeshId mesh) const {
    DrawList list;
    list.clearColor = kClear;
    list.sun.direction = {0.0f, 0.0f, 1.0f};  // straight onto the square's face
    list.sun.color = Color(0.5f);
    // Ambient 0.5 plus a sun of 0.5 falling straight on the face makes 1, so the square shows its
    // plain tint: 255, 128, 0.
    list.sun.ambient = Color(0.5f);
    DrawItem square{mesh, glm::mat4(1.0f), {}};
    square.material.tint = {1.0f, 0.5f, 0.0f, 1.0f};
    list.Add(square);
    list.Add(InterfaceQuad::Rect({-450.0f, 200.0f}, {-350.0f, 280.0f}, {0.0f, 1.0f, 0.0f, 1.0f}));
    InterfaceQuad clipped =
        InterfaceQuad::Rect({100.0f, -280.0f}, {450.0f, -150.0f}, {1.0f, 1.0f, 0.0f, 1.0f});
    // The clip cuts the quad on its left side alone, at x = 200. Pixel 260 stands for x = 312.5
    // and stays yellow; pixel 200 stands for x = 125, inside the quad but clipped away.
    clipped.clip = {{200.0f, -1000.0f}, {1000.0f, 1000.0f}};
    list.Add(clipped);
    return list;
  }

  // The screenshot comes after EndFrame, so this works only while frames are being kept.
  void DrawAndShoot(const DrawList& list, const std::filesystem::path& path) {
    ASSERT_TRUE(backend->BeginFrame());
    backend->GetRenderer().Draw(list);
    backend->EndFrame();
    ASSERT_TRUE(backend->GetRenderer().Screenshot(path));
  }

  std::unique_ptr<SdlBackend> backend;
  test::TempFolder folder;
};

TEST_F(SdlScreenshotTest, FrameShowsQuadsAndTheLitMesh) {
  EXPECT_NE(backend->GlVersion().find("OpenGL ES 3"), std::string::npos) << backend->GlVersion();
  Renderer& renderer = backend->GetRenderer();
  const MeshId mesh = renderer.CreateMesh(FacingSquare());
  ASSERT_NE(mesh, kNoMesh);
  const std::filesystem::path path = folder.Path() / "frame.png";
  DrawAndShoot(Frame(mesh), path);
  EXPECT_EQ(renderer.LastCounters().itemsDrawn, 1);
  // The clipped quad still counts as drawn, as part of it is visible.
  EXPECT_EQ(renderer.LastCounters().quadsDrawn, 2);

  const Image image(path);
  ASSERT_TRUE(image.pixels) << "the screenshot is a readable PNG";
  ASSERT_EQ(glm::ivec2(image.width, image.height), renderer.ScreenSize());
  ASSERT_EQ(image.width, 320) << "the test's pixel positions assume the window it asked for";
  // About 26, 51 and 153.
  const glm::ivec3 clear = glm::ivec3(glm::round(glm::vec3(kClear) * 255.0f));
  ExpectColour(image, {300, 20}, clear, "empty screen");
  ExpectColour(image, {32, 19}, {0, 255, 0}, "green quad");
  ExpectColour(image, {160, 96}, {255, 128, 0}, "square lit by ambient plus a full sun");
  ExpectColour(image, {260, 165}, {255, 255, 0}, "yellow quad inside its clip");
  ExpectColour(image, {200, 165}, clear, "yellow quad outside its clip");
}

TEST_F(SdlScreenshotTest, AFrameDrawnStraightIntoTheWindowLooksTheSameButIsNotKept) {
  Renderer& renderer = backend->GetRenderer();
  const DrawList list = Frame(renderer.CreateMesh(FacingSquare()));
  DrawAndShoot(list, folder.Path() / "kept.png");

  renderer.KeepFramesForScreenshots(false);
  ASSERT_TRUE(backend->BeginFrame());
  renderer.Draw(list);
  // With nothing kept, the pixels can be read only between Draw and EndFrame.
  ASSERT_TRUE(renderer.Screenshot(folder.Path() / "direct.png")) << "read before the window shows it";
  backend->EndFrame();
  test::LogCapture log;
  EXPECT_FALSE(renderer.Screenshot(folder.Path() / "gone.png"));
  EXPECT_TRUE(log.Contains("no frame has been kept")) << "the shown frame is gone";

  const Image kept(folder.Path() / "kept.png");
  const Image direct(folder.Path() / "direct.png");
  ASSERT_TRUE(kept.pixels && direct.pixels);
  // std::equal reads as many bytes from the second image as the first one has, so the sizes must
  // match before the comparison.
  ASSERT_EQ(glm::ivec2(kept.width, kept.height), glm::ivec2(direct.width, direct.height));
  EXPECT_TRUE(std::equal(kept.pixels.get(), kept.pixels.get() + kept.width * kept.height * 4, direct.pixels.get()));
}

TEST_F(SdlScreenshotTest, RadialBlurSmearsTheSceneButNotTheInterface) {
  Renderer& renderer = backend->GetRenderer();
  ASSERT_TRUE(renderer.SupportsRadialBlur());
  const MeshId mesh = renderer.CreateMesh(FacingSquare());
  DrawList list = Frame(mesh);
  list.radialBlur = {true, {0.5f, 0.5f}, 0.5f};
  const std::filesystem::path path = folder.Path() / "blurred.png";
  DrawAndShoot(list, path);

  const Image image(path);
  ASSERT_TRUE(image.pixels);
  // Just right of the square's edge the blur pulls in orange from nearer the centre.
  EXPECT_GT(image.At(200, 96).r, 26 + 20) << "the scene is smeared";
  // The same colour is expected here as in the frame without blur, so the quads must not pass
  // through the blur.
  ExpectColour(image, {32, 19}, {0, 255, 0}, "the interface stays sharp");
}

// A phone takes the GL context away when the game goes to the background. Everything the
// renderer had must come back under the same ids: the same frame draws the same pixels,
// whether the desktop drops and remakes the context or SDL reports that it has replaced it.
struct ContextRebuild {
  // Becomes the end of the test's name, where GoogleTest takes only letters, digits and
  // underscores.
  const char* name;
  // A plain function pointer, so the lambdas given for it cannot capture anything. False means the
  // rebuild failed and ends the test.
  bool (*rebuild)(SdlBackend& backend);
};

class SdlContextRebuildTest : public SdlScreenshotTest, public testing::WithParamInterface<ContextRebuild> {};

TEST_P(SdlContextRebuildTest, TheSameFrameDrawsTheSameInARebuiltContext) {
  Renderer& renderer = backend->GetRenderer();
  const MeshId mesh = renderer.CreateMesh(FacingSquare());
  TextureData checker;
  checker.width = checker.height = 2;
  // Red, blue, blue, red. Without smoothing each texel stays a flat block, so a single pixel can
  // be checked for pure red.
  checker.rgba = {255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255, 255, 0, 0, 255};
  checker.smooth = false;
  const TextureId texture = renderer.CreateTexture(checker);
  DrawList list = Frame(mesh);
  list.Add(InterfaceQuad::Rect({-450.0f, -280.0f}, {-250.0f, -80.0f}, Color(1.0f), texture));
  // The blur is switched on so that whatever it needs on the GL side has to survive the rebuild
  // too.
  list.radialBlur = {true, {0.5f, 0.5f}, 0.3f};
  DrawAndShoot(list, folder.Path() / "before.png");

  ASSERT_TRUE(GetParam().rebuild(*backend));
  // The very same list is drawn again with its old mesh and texture ids; nothing is uploaded anew
  // by the test.
  DrawAndShoot(list, folder.Path() / "after.png");
  EXPECT_EQ(renderer.LastCounters().itemsSkipped, 0) << "the mesh is known by its old id";
  const Image before(folder.Path() / "before.png");
  const Image after(folder.Path() / "after.png");
  ASSERT_TRUE(before.pixels && after.pixels);
  ASSERT_EQ(glm::ivec2(before.width, before.height), glm::ivec2(after.width, after.height));
  EXPECT_TRUE(std::equal(before.pixels.get(), before.pixels.get() + before.width * before.height * 4,
                         after.pixels.get()))
      << "mesh, texture, shaders, blur and interface all drawn again";
  // The checker quad covers columns 16 to 80 and rows 121.6 to 185.6, 32 pixels to a texel, so
  // this pixel lies in its upper left block.
  ExpectColour(after, {16, 150}, {255, 0, 0}, "the checker texture's first texel");

  // If numbering started afresh after the rebuild, a new mesh could take an id that older draw
  // lists still use.
  const MeshId made = renderer.CreateMesh(FacingSquare());
  EXPECT_NE(made, mesh) << "ids made after the rebuild do not reuse the kept ones";
}

INSTANTIATE_TEST_SUITE_P(
    BothWays, SdlContextRebuildTest,
    testing::Values(ContextRebuild{"DroppedAndMadeAgain", [](SdlBackend& b) { return b.RecreateContext(); }},
                    ContextRebuild{"DeviceResetEvent",
                                   [](SdlBackend& b) {
                                     // Pushing the event only queues it; BeginFrame is what reads
                                     // it, so the context is dealt with before the next frame is
                                     // drawn.
                                     SDL_Event reset{};
                                     reset.type = SDL_RENDER_DEVICE_RESET;
                                     return SDL_PushEvent(&reset) == 1 && b.BeginFrame();
                                   }}),
    [](const testing::TestParamInfo<ContextRebuild>& info) { return std::string(info.param.name); });

TEST_F(SdlScreenshotTest, ScreenshotIntoAMissingFolderFailsWithALogLine) {
  test::LogCapture log;
  // An empty list still makes a frame, and saving it here succeeds first, so the failure below
  // comes from the folder and not from having no frame to save.
  DrawAndShoot(DrawList{}, folder.Path() / "frame.png");
  EXPECT_FALSE(backend->GetRenderer().Screenshot(folder.Path() / "missing" / "frame.png"));
  EXPECT_TRUE(log.Contains("cannot be written"));
}

}  // namespace
}  // namespace orvik
