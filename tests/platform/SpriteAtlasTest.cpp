/*
 * Packs small generated pictures into atlases and checks that sheets, repeated packing and
 * size-only atlases agree with one another. A packed atlas gives a texture and a text index, which
 * AddSheet takes to refill another atlas; Pack must follow before the new texture and frames are
 * compared. Damaged index lines and undecodable bytes are expected to be logged and skipped.
 */
#include "platform/SpriteAtlas.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/Image.h"
#include "support/TestSupport.h"

using namespace orvik;

namespace {

SpriteImage Solid(int width, int height, std::uint8_t shade, glm::vec4 border = glm::vec4(0.0f)) {
  SpriteImage image{.width = width, .height = height, .rgba = {}, .border = border};
  image.rgba.assign(static_cast<std::size_t>(width) * height * 4, shade);
  // Numbers the red channel by pixel, wrapping at 251, so a shifted or swapped copy differs from
  // the original. Pixel 250 gets 250, pixel 251 gets 0 again.
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) image.rgba[i] = static_cast<std::uint8_t>(i / 4 % 251);
  return image;
}

// Three pictures of unlike shapes, one sliced, packed as the sprite painter packs a sheet.
SpriteAtlas PaintedSheet() {
  SpriteAtlas sheet;
  // One border edge is fractional, so an index that rounded its numbers would fail the border
  // comparison.
  sheet.Add("panel", Solid(64, 64, 200, glm::vec4(24.0f, 24.0f, 24.5f, 24.0f)));
  sheet.Add("dot", Solid(5, 3, 90));
  sheet.Add("wide", Solid(300, 40, 10));
  sheet.Pack();
  return sheet;
}

}  // namespace

TEST(SpriteAtlasSheet, ASheetReadBackGivesTheSameAtlas) {
  const SpriteAtlas painted = PaintedSheet();

  SpriteAtlas loaded;
  // AddSheet returns how many pictures it took in.
  EXPECT_EQ(loaded.AddSheet(painted.Texture(), painted.SheetIndex(), "test"), 3);
  loaded.Pack();
  EXPECT_EQ(loaded.Texture().rgba, painted.Texture().rgba) << "pictures added in their painted order pack alike";
  for (const char* name : {"panel", "dot", "wide"}) {
    const SpriteFrame& a = painted.Find(name);
    const SpriteFrame& b = loaded.Find(name);
    EXPECT_EQ(a.uvTopLeft, b.uvTopLeft) << name;
    EXPECT_EQ(a.pixelSize, b.pixelSize) << name;
    EXPECT_EQ(a.border, b.border) << name;
  }
}

TEST(SpriteAtlas, PackingAgainKeepsThePicturesAlreadyPacked) {
  SpriteAtlas once;
  SpriteAtlas twice;
  for (SpriteAtlas* atlas : {&once, &twice}) {
    atlas->Add("panel", Solid(64, 64, 200));
    atlas->Add("dot", Solid(5, 3, 90));
  }
  // Only this atlas packs halfway, so its first pictures must later be recovered from its own
  // texture.
  twice.Pack();
  for (SpriteAtlas* atlas : {&once, &twice}) {
    atlas->Add("wide", Solid(300, 40, 10));
    // The same name with another size: 7 by 2 must replace 5 by 3, whether or not the old picture
    // was already packed.
    atlas->Add("dot", Solid(7, 2, 30));
  }
  once.Pack();
  twice.Pack();
  EXPECT_EQ(twice.Texture().rgba, once.Texture().rgba) << "packed pixels come back from the texture, borders and all";
  EXPECT_EQ(twice.Find("dot").pixelSize, glm::vec2(7, 2)) << "a picture added again replaces the packed one";
}

TEST(SpriteAtlasSheet, LinesThatDoNotFitThePictureAreLoggedAndLeftOut) {
  SpriteAtlas painted;
  painted.Add("dot", Solid(5, 3, 90));
  painted.Pack();
  const std::string index = painted.SheetIndex() +
                            "outside 510 0 8 8 0 0 0 0\n"
                            "short 0 0 4\n"
                            "negative -1 0 4 4 0 0 0 0\n";
  test::LogCapture log;
  SpriteAtlas loaded;
  EXPECT_EQ(loaded.AddSheet(painted.Texture(), index, "broken"), 1);
  EXPECT_TRUE(loaded.Has("dot"));
  EXPECT_FALSE(loaded.Has("outside"));
  // One error for each bad line, while the good one is still taken.
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  EXPECT_TRUE(log.Contains("sheet \"broken\" line 2"));

  // The line is well formed and inside the 4 by 4 texture, so the missing pixels are what makes it
  // fail.
  EXPECT_EQ(loaded.AddSheet(TextureData{.width = 4, .height = 4}, "dot 0 0 1 1 0 0 0 0\n", "empty"), 0)
      << "a sheet without its pixels adds nothing";
}

TEST(DecodePng, BytesThatAreNoPictureGiveNothing) {
  test::LogCapture log;
  // The second argument is the name that the log line quotes.
  EXPECT_FALSE(DecodePng("not a picture", "junk"));
  EXPECT_FALSE(DecodePng("", "empty"));
  EXPECT_TRUE(log.Contains("\"junk\" is not a picture"));
}

TEST(SpriteAtlasSheet, AnAtlasOfSizesAloneLaysEveryPictureOutAsAPaintedOne) {
  const SpriteAtlas sheet = PaintedSheet();
  // Has the real sheet's width and height but no bytes, so layout can be tested apart from pixels.
  const TextureData sizeOnly{.width = sheet.Texture().width, .height = sheet.Texture().height,
                             .pixels = Pixels::SizeOnly};

  SpriteAtlas painted;
  SpriteAtlas sizes(Pixels::SizeOnly);
  EXPECT_EQ(painted.AddSheet(sheet.Texture(), sheet.SheetIndex(), "sheet"), 3);
  EXPECT_EQ(sizes.AddSheet(sizeOnly, sheet.SheetIndex(), "sheet"), 3);
  // Then as a downloaded picture joins a packed atlas, replacing one and adding another.
  for (SpriteAtlas* atlas : {&painted, &sizes}) {
    atlas->Pack();
    // At 700 high it stands far above the sheet's tallest picture, 64, so the second pack has real
    // layout work to do.
    atlas->Add("tall", Solid(20, 700, 40));
    atlas->Add("dot", Solid(9, 4, 30));
    atlas->Pack();
  }
  EXPECT_EQ(sizes.Names(), painted.Names());
  // The index holds the placements as text, so equal text means both atlases laid the pictures out
  // alike.
  EXPECT_EQ(sizes.SheetIndex(), painted.SheetIndex());
  for (const std::string& name : painted.Names()) {
    const SpriteFrame& a = painted.Find(name);
    const SpriteFrame& b = sizes.Find(name);
    EXPECT_EQ(a.uvTopLeft, b.uvTopLeft) << name;
    EXPECT_EQ(a.uvBottomRight, b.uvBottomRight) << name;
    EXPECT_EQ(a.pixelSize, b.pixelSize) << name;
    EXPECT_EQ(a.border, b.border) << name;
  }
  EXPECT_EQ(sizes.Texture().width, painted.Texture().width);
  EXPECT_EQ(sizes.Texture().height, painted.Texture().height);
  EXPECT_EQ(sizes.Texture().pixels, Pixels::SizeOnly);
  EXPECT_TRUE(sizes.Texture().rgba.empty()) << "no pixels are held for a renderer that reads none";

  test::LogCapture log;
  // A default atlas needs pixels, so it takes nothing from the size-only sheet that the other kind
  // accepted.
  SpriteAtlas needsPixels;
  EXPECT_EQ(needsPixels.AddSheet(sizeOnly, sheet.SheetIndex(), "sizes"), 0)
      << "a painted atlas cannot be filled from a sheet's size alone";
  EXPECT_TRUE(log.Contains("sheet \"sizes\" has no valid pixels"));
}
