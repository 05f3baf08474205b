/*
 * Checks the renderer that draws nothing but counts what a frame would draw, and that refuses the
 * wrong data it is given. Ids returned by the create calls are used in draw lists and updates,
 * also after their mesh or texture is destroyed. Refusals are read from the returned value and,
 * for many of them, from the captured log.
 */
#include <gtest/gtest.h>

#include "platform/RenderChecks.h"
#include "platform/headless/CountingRenderer.h"
#include "support/TestSupport.h"

namespace orvik {
namespace {

MeshData Triangle() {
  MeshData mesh;
  mesh.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  return mesh;
}

TEST(CountingRenderer, CountsWhatEachFrameWouldDraw) {
  CountingRenderer renderer;
  const MeshId kept = renderer.CreateMesh(Triangle());
  const MeshId dropped = renderer.CreateMesh(Triangle());
  ASSERT_NE(kept, kNoMesh);
  ASSERT_NE(kept, dropped);
  renderer.DestroyMesh(dropped);

  DrawList list;
  list.Add(DrawItem{kept, glm::mat4(1.0f), {}});
  list.Add(DrawItem{kept, glm::mat4(1.0f), {}});
  // A destroyed mesh and the id for no mesh are skipped and counted, so the four items split into
  // 2 drawn and 2 skipped.
  list.Add(DrawItem{dropped, glm::mat4(1.0f), {}});
  list.Add(DrawItem{kNoMesh, glm::mat4(1.0f), {}});
  for (int i = 0; i < 5; ++i) list.Add(InterfaceQuad::Rect({0, 0}, {1, 1}));
  renderer.Draw(list);
  EXPECT_EQ(renderer.LastCounters().itemsDrawn, 2);
  EXPECT_EQ(renderer.LastCounters().itemsSkipped, 2);
  EXPECT_EQ(renderer.LastCounters().quadsDrawn, 5);

  list.Clear();
  renderer.Draw(list);
  EXPECT_EQ(renderer.LastCounters().itemsDrawn, 0) << "counters are per frame";
  EXPECT_EQ(renderer.LastCounters().quadsDrawn, 0);
  EXPECT_EQ(renderer.FramesDrawn(), 2);
}

TEST(CountingRenderer, RefusesBrokenDataWithALogLine) {
  test::LogCapture log;
  CountingRenderer renderer;
  MeshData broken = Triangle();
  // Three positions allow the indices 0 to 2. The 7 stands at place 2 of the list, which is what
  // the log line names.
  broken.indices = {0, 1, 7};
  EXPECT_EQ(renderer.CreateMesh(broken), kNoMesh);
  EXPECT_TRUE(log.Contains("mesh refused: index 2 is 7"));

  const MeshId mesh = renderer.CreateMesh(Triangle());
  EXPECT_FALSE(renderer.UpdateMesh(mesh, broken));
  EXPECT_TRUE(log.Contains("update refused"));
  EXPECT_FALSE(renderer.UpdateMesh(mesh + 100, Triangle()));
  EXPECT_TRUE(log.Contains("does not exist"));
  // The refused update leaves the mesh in place, so good data is still accepted under the same id.
  EXPECT_TRUE(renderer.UpdateMesh(mesh, Triangle()));

  TextureData texture;
  texture.width = texture.height = 2;
  EXPECT_EQ(renderer.CreateTexture(texture), kNoTexture);
  // 2 x 2 pixels of four bytes each make 16; without them the texture was refused just above.
  texture.rgba.resize(16);
  const TextureId id = renderer.CreateTexture(texture);
  EXPECT_NE(id, kNoTexture);
  EXPECT_TRUE(renderer.UpdateTexture(id, texture));
  renderer.DestroyTexture(id);
  EXPECT_FALSE(renderer.UpdateTexture(id, texture));
  EXPECT_EQ(renderer.LiveTextures(), 0u);

  // It draws no pixels, so it takes a texture by its size alone; the window's renderer
  // refuses one, and a texture of its size alone that carries bytes is a mistake.
  texture.pixels = Pixels::SizeOnly;
  // The 16 bytes from before are still in rgba, which contradicts a texture of its size alone;
  // once they are cleared it is accepted.
  EXPECT_EQ(renderer.CreateTexture(texture), kNoTexture);
  EXPECT_TRUE(log.Contains("of its size alone"));
  texture.rgba.clear();
  const TextureId sized = renderer.CreateTexture(texture);
  EXPECT_NE(sized, kNoTexture);
  EXPECT_TRUE(renderer.UpdateTexture(sized, texture));
  EXPECT_FALSE(CheckNewTexture(texture, Pixels::Painted));
  EXPECT_TRUE(log.Contains("texture refused: a texture of its size alone (2 x 2) has no pixels to draw"));
}

TEST(CountingRenderer, HasNoPixelsToScreenshot) {
  test::LogCapture log;
  test::TempFolder folder;
  CountingRenderer renderer;
  renderer.Draw(DrawList{});
  // A frame has been drawn by now, so the refusal does not come from a lack of frames, and no file
  // may be left behind.
  EXPECT_FALSE(renderer.Screenshot(folder.Path() / "frame.png"));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "frame.png"));
  EXPECT_TRUE(log.Contains("no screenshot"));
  EXPECT_FALSE(renderer.SupportsRadialBlur());
}

}  // namespace
}  // namespace orvik
