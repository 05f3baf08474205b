/*
 * Draws a single text label through the interface harness and checks the quads that come out. The
 * fixture puts the label on a canvas; a test changes the label's public fields, runs a frame and
 * compares the bounds, count or colours of the drawn quads. Changes show up in the next frame, so
 * each measurement has to follow a frame run after the change.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ui/UIHarness.h"
#include "platform/UICanvas.h"
#include "platform/UIFactory.h"
#include "platform/UIText.h"

namespace orvik {
namespace {

using test::UIHarness;

struct Box {
  // The box starts inside out so that the first corner sets all four sides. With no quads it stays
  // that way, and its width is a large negative number.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
};

// Merges all quads into one box, so shadow and outline copies count as well when they are drawn.
Box Bounds(const std::vector<InterfaceQuad>& quads) {
  Box box;
  for (const InterfaceQuad& quad : quads)
    for (const InterfaceVertex& corner : quad.corners) {
      box.minX = std::min(box.minX, corner.position.x);
      box.maxX = std::max(box.maxX, corner.position.x);
      box.minY = std::min(box.minY, corner.position.y);
      box.maxY = std::max(box.maxY, corner.position.y);
    }
  return box;
}

class UITextLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test goes on to use the
    // null label.
    ASSERT_NE(ui.ui.GetFont(), nullptr) << "the interface font ships with the game";
    Node& canvas = ui.world.CreateNode("Canvas");
    canvas.AddComponent<UICanvas>();
    // The label is centred on the origin, so its area runs from -150 to 150 across and from -100
    // to 100 upwards. The numbers in the tests are measured against these edges.
    label = &UIFactory::Label(canvas, "Label", {0, 0}, {300, 200}, "Start", 30.0f);
  }
  // Runs one frame first, so the result reflects the label's current fields and not an earlier
  // drawing.
  Box Drawn() {
    ui.Frames(1);
    return Bounds(ui.list.quads);
  }
  UIHarness ui;
  UIText* label = nullptr;
};

TEST_F(UITextLayout, EachAlignmentPutsTheLineWhereItSays) {
  label->alignment = UIText::Align::Left;
  const Box left = Drawn();
  // The margin is there because a glyph's visible pixels need not begin exactly at the edge of its
  // line.
  EXPECT_NEAR(left.minX, -150.0f, 4.0f);
  label->alignment = UIText::Align::Right;
  const Box right = Drawn();
  EXPECT_NEAR(right.maxX, 150.0f, 4.0f);
  label->alignment = UIText::Align::Center;
  const Box centre = Drawn();
  EXPECT_NEAR((centre.minX + centre.maxX) * 0.5f, 0.0f, 3.0f);
  EXPECT_NEAR(right.maxX - right.minX, centre.maxX - centre.minX, 0.01f) << "alignment only moves";
}

TEST_F(UITextLayout, VerticalAlignmentPlacesTheBlock) {
  label->verticalAlignment = UIText::VerticalAlign::Top;
  const Box top = Drawn();
  EXPECT_LE(top.maxY, 100.0f);
  // With y pointing up, the top edge is at 100, and the text must begin within one font size of
  // it.
  EXPECT_GT(top.maxY, 100.0f - 30.0f);
  label->verticalAlignment = UIText::VerticalAlign::Bottom;
  const Box bottom = Drawn();
  EXPECT_GE(bottom.minY, -100.0f - 0.01f);
  EXPECT_LT(bottom.minY, -100.0f + 30.0f);
  label->verticalAlignment = UIText::VerticalAlign::Middle;
  const Box middle = Drawn();
  EXPECT_GT(middle.maxY, 0.0f);
  EXPECT_LT(middle.minY, 0.0f);
}

TEST_F(UITextLayout, LongTextWrapsWithinTheWidthAndEveryLineIsAligned) {
  label->SetText("Collect three stars on every level to open the golden kart");
  label->alignment = UIText::Align::Right;
  const Box wrapped = Drawn();
  const TextLayout& layout = label->Layout(*ui.ui.GetFont());
  EXPECT_GE(layout.lines.size(), 2u);
  EXPECT_LE(wrapped.maxX, 150.0f + 1.0f);
  EXPECT_GE(wrapped.minX, -150.0f - 1.0f);
  for (const TextLine& line : layout.lines)
    EXPECT_NEAR(label->LineOffset(line) + line.width, 300.0f, 0.01f);

  label->wrap = false;
  Drawn();
  EXPECT_EQ(label->Layout(*ui.ui.GetFont()).lines.size(), 1u);
}

TEST_F(UITextLayout, ShrinkToFitDrawsAWideLineSmallerAndAShortOneAsItIs) {
  // Wrapping would break the long text into lines that fit, and then there would be nothing to
  // shrink.
  label->wrap = false;
  label->shrinkToFit = true;
  const Box shortText = Drawn();
  label->shrinkToFit = false;
  const Box plain = Drawn();
  EXPECT_NEAR(plain.maxX - plain.minX, shortText.maxX - shortText.minX, 0.01f) << "room to spare";

  label->SetText("1,234,567,890 coins and counting");
  const Box overflowing = Drawn();
  EXPECT_GT(overflowing.maxX - overflowing.minX, 300.0f) << "the fixture must overflow";
  label->shrinkToFit = true;
  const Box fitted = Drawn();
  EXPECT_LE(fitted.maxX - fitted.minX, 300.0f + 1.0f);
  // The lower bound catches a label that shrinks too far: the fitted line must still fill at least
  // 270 of its 300 units.
  EXPECT_GT(fitted.maxX - fitted.minX, 300.0f * 0.9f) << "no smaller than it needs";
  EXPECT_EQ(label->Layout(*ui.ui.GetFont()).lines.size(), 1u);

  label->size.x = 600.0f;  // a wider widget lays it out again at full size
  const Box roomy = Drawn();
  // The width matches the earlier unshrunk one, so the smaller scale is not kept once there is
  // room.
  EXPECT_NEAR(roomy.maxX - roomy.minX, overflowing.maxX - overflowing.minX, 0.01f);
}

TEST_F(UITextLayout, SizeScalesTheGlyphsAndUtf8IsDrawn) {
  const Box small = Drawn();
  label->fontSize = 60.0f;
  const Box big = Drawn();
  EXPECT_NEAR((big.maxX - big.minX) / (small.maxX - small.minX), 2.0f, 0.1f);

  label->SetText("Käse ÿ €");
  ui.Frames(1);
  // The string has 12 bytes but 8 characters, two of them spaces. Reading it byte by byte would
  // not give six glyphs.
  EXPECT_EQ(ui.list.quads.size(), 6u) << "six glyphs with pixels, spaces draw nothing";
}

TEST_F(UITextLayout, ShadowDrawsUnderTheText) {
  label->shadow = true;
  ui.Frames(1);
  // Five letters are drawn twice. Later quads cover earlier ones, so the shadow takes indices 0 to
  // 4 and the text 5 to 9.
  ASSERT_EQ(ui.list.quads.size(), 10u);
  EXPECT_LT(ui.list.quads[0].color.r, 0.5f) << "the dark copy comes first";
  EXPECT_EQ(ui.list.quads[5].color, Color(1.0f));
}

TEST_F(UITextLayout, OutlineRingsTheTextUnderTheFillAndFadesWithIt) {
  label->outline = true;
  label->outlineWidth = 3.0f;
  ui.Frames(1);
  ASSERT_EQ(ui.list.quads.size(), 9u * 5u) << "eight ring copies and the fill of five glyphs";
  // The draw order splits the list: the first 40 quads are the ring and the last five are the
  // fill.
  const std::vector<InterfaceQuad> fill(ui.list.quads.end() - 5, ui.list.quads.end());
  const std::vector<InterfaceQuad> ring(ui.list.quads.begin(), ui.list.quads.end() - 5);
  for (const InterfaceQuad& quad : fill) EXPECT_EQ(quad.color, Color(1.0f)) << "the fill is drawn last, on top";
  for (const InterfaceQuad& quad : ring) EXPECT_LT(quad.color.r, 0.2f);
  const Box inner = Bounds(fill), outer = Bounds(ring);
  // The ring copies are shifted by the outline width, so their bounds reach 3 units past the fill.
  EXPECT_NEAR(inner.minX - outer.minX, 3.0f, 0.01f);
  EXPECT_NEAR(outer.maxY - inner.maxY, 3.0f, 0.01f);

  label->color.a = 0.5f;
  ui.Frames(1);
  // The first quad belongs to the ring. Its alpha is the outline's own alpha times the label's,
  // here half.
  EXPECT_NEAR(ui.list.quads.front().color.a, label->outlineColor.a * 0.5f, 1e-4f) << "a fading label takes its ring along";
}

}  // namespace
}  // namespace orvik
