/*
 * Drives the interface widgets as a player would and checks what they report and draw. Each test
 * builds a small canvas in a harness, feeds it taps or pointer events in canvas units, runs frames
 * and then reads click counts, scroll and slider values or the list of quads. The last part
 * compares a widget that has been changed step by step with one newly made from the same settings,
 * which guards the reuse of quads between frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "ui/UIHarness.h"
#include "platform/UIBoxCollider.h"
#include "platform/UIButton.h"
#include "platform/UICanvas.h"
#include "platform/UIFactory.h"
#include "platform/UIInputCamera.h"
#include "platform/UISlider.h"
#include "platform/UISprite.h"
#include "platform/UIText.h"
#include "support/TestSupport.h"

namespace orvik {
namespace {

using test::UIHarness;

// The sorting order decides which canvas is drawn and hit on top, while the layer is what an input
// camera's event mask selects by. Tests that do not care about the mask use the default layer.
Node& Canvas(World& world, const char* name, int order, int layer = 5) {
  Node& node = world.CreateNode(name);
  node.layer = layer;
  node.AddComponent<UICanvas>().sortingOrder = order;
  return node;
}

struct Counter {
  int clicks = 0;
  // The button stores a pointer to this counter, so the counter must stay at the same address for
  // as long as the button can be clicked.
  void Bind(UIButton& button) { button.onClick.push_back([this] { ++clicks; }); }
};

TEST(UIToolkit, PointerHitsButtonsOnEveryScreenShape) {
  const glm::ivec2 screens[] = {{1000, 600}, {1920, 1080}, {800, 600}, {2400, 1080}, {640, 960}};
  for (glm::ivec2 screen : screens) {
    // A new harness for each shape keeps the clicks apart. The shapes run from portrait to very
    // wide, while the tap positions stay the same canvas units.
    UIHarness ui(screen);
    Node& canvas = Canvas(ui.world, "Canvas", 0);
    // The button covers 140 to 260 across and -130 to -70 upwards. Two of the taps below fall
    // inside and two fall 5 units outside.
    UIButton& button = UIFactory::Button(canvas, "Go", {200, -100}, {120, 60}, "Go", Color(1));
    Counter counter;
    counter.Bind(button);
    ui.Tap({200, -100});
    ui.Tap({255, -75});  // just inside the corner
    ui.Tap({265, -100});  // just outside the right edge
    ui.Tap({200, -135});  // below
    EXPECT_EQ(counter.clicks, 2) << screen.x << "x" << screen.y;
  }
}

TEST(UIToolkit, InputLayerMaskDecidesWhichButtonIsPressed) {
  UIHarness ui;
  Node& page = Canvas(ui.world, "Page", 0, 5);
  Node& dialog = Canvas(ui.world, "Dialog", 20, 11);
  Counter under, over;
  under.Bind(UIFactory::Button(page, "Under", {0, 0}, {200, 100}, "", Color(1)));
  over.Bind(UIFactory::Button(dialog, "Over", {0, 0}, {200, 100}, "", Color(1)));
  // No mask is set yet, so the first tap shows the default, which lets all layers receive.
  auto& camera = ui.world.CreateNode("Camera").AddComponent<UIInputCamera>();

  ui.Tap({0, 0});
  EXPECT_EQ(over.clicks, 1) << "every layer: the topmost wins";
  // The mask has one bit per layer: bit 5 admits the page, bit 11 the dialog. A masked button does
  // not block the one beneath it, although it is still on top.
  camera.eventMask = 1u << 5;
  ui.Tap({0, 0});
  EXPECT_EQ(under.clicks, 1) << "the dialog's layer is masked out, so the page gets it";
  camera.eventMask = 1u << 11;
  ui.Tap({0, 0});
  EXPECT_EQ(over.clicks, 2);
  camera.eventMask = 0;
  ui.Tap({0, 0});
  // One click from the page and two from the dialog make 3, so the last tap reached neither.
  EXPECT_EQ(under.clicks + over.clicks, 3) << "nothing receives with an empty mask";
}

TEST(UIToolkit, DisabledColliderAndInactiveButtonIgnoreTouchesAndCode) {
  UIHarness ui;
  Node& canvas = Canvas(ui.world, "Canvas", 0);
  UIButton& button = UIFactory::Button(canvas, "B", {0, 0}, {100, 50}, "", Color(1));
  Counter counter;
  counter.Bind(button);
  button.SetInteractable(false);
  ui.Tap({0, 0});
  // Click reports whether the press was accepted. A button that is not interactable or whose node
  // is inactive refuses a call from code as well as a touch.
  EXPECT_FALSE(button.Click());
  button.SetInteractable(true);
  button.GetNode().SetActive(false);
  EXPECT_FALSE(button.Click());
  button.GetNode().SetActive(true);
  EXPECT_TRUE(button.Click());
  // Of one tap and three direct calls, just the last call got through.
  EXPECT_EQ(counter.clicks, 1);
}

TEST(UIToolkit, ScrollAreaClipsHitsAndADragScrollsInsteadOfClicking) {
  UIHarness ui;
  Node& canvas = Canvas(ui.world, "Canvas", 0);
  // 600 units of content in a view of 200 leave 400 to scroll. The content's origin sits at the
  // top of the view, at y = 100, and its children lie below it at negative y.
  UIScrollArea& scroll =
      UIFactory::ScrollArea(canvas, "List", {0, 0}, {300, 200}, UIScrollArea::Direction::Vertical, 600);
  Node& content = *ui.world.Get(scroll.content);
  Counter first, far;
  first.Bind(UIFactory::Button(content, "First", {0, -50}, {200, 60}, "", Color(1)));
  UIButton& farButton = UIFactory::Button(content, "Far", {0, -450}, {200, 60}, "", Color(1));
  far.Bind(farButton);
  ui.Frames(1);

  // At 100 - 450 = -350 the button is well below the view's lower edge at -100, so the tap lands
  // on its rectangle but outside the visible area.
  ui.Tap(glm::vec2(farButton.GetNode().WorldPosition()));
  EXPECT_EQ(far.clicks, 0) << "a button scrolled out of view cannot be hit";

  // This presses on "First", which lies at 100 - 50 = 50, so a click would have been counted if
  // the pointer had not moved.
  ui.Pointer(InputEventType::PointerDown, {0, 50});
  ui.Frames(1);
  ui.Pointer(InputEventType::PointerMove, {0, 100});
  ui.Frames(3);  // held still before lifting: no flick
  ui.Pointer(InputEventType::PointerUp, {0, 100});
  ui.Frames(1);
  EXPECT_EQ(first.clicks, 0) << "the press became a drag";
  // Dragging up by 50 moves the content up with the pointer, which raises the scroll position by
  // the same 50.
  EXPECT_NEAR(scroll.ScrollPosition(), 50.0f, 1.0f);

  scroll.ScrollToItem(farButton.GetNode());
  EXPECT_NEAR(scroll.ScrollPosition(), 350.0f, 0.01f) << "centred: 450 down less half of 200";
  ui.Frames(1);
  // The scrolled button now lies at -350 + 350 = 0, the middle of the view, and the same tap that
  // missed before reaches it.
  ui.Tap(glm::vec2(farButton.GetNode().WorldPosition()));
  EXPECT_EQ(far.clicks, 1);
  scroll.SetScrollPosition(10000.0f);
  EXPECT_EQ(scroll.ScrollPosition(), 400.0f) << "clamped to content less visible length";
}

TEST(UIToolkit, OverscrollSpringsBackAndShortContentDoesNotScroll) {
  UIHarness ui;
  Node& canvas = Canvas(ui.world, "Canvas", 0);
  UIScrollArea& scroll =
      UIFactory::ScrollArea(canvas, "List", {0, 0}, {300, 200}, UIScrollArea::Direction::Horizontal, 900);
  ui.Pointer(InputEventType::PointerDown, {0, 0});
  ui.Frames(1);
  ui.Pointer(InputEventType::PointerMove, {100, 0});  // dragging right pulls before the start
  ui.Pointer(InputEventType::PointerUp, {100, 0});
  ui.Frames(1);
  // A drag may pull the position below 0, whereas SetScrollPosition clamps. Once the pointer is
  // up, the position is free to spring back.
  EXPECT_LT(scroll.ScrollPosition(), 0.0f);
  ui.Seconds(1.0f);
  // Exact equality: the spring has to come to rest on the limit, not just approach it.
  EXPECT_EQ(scroll.ScrollPosition(), 0.0f);

  scroll.contentLength = 150.0f;
  // Content of 150 in a view of 300 gives 0 and not -150, so the clamp range stays valid and any
  // position set ends at 0.
  EXPECT_EQ(scroll.MaxScroll(), 0.0f);
  scroll.SetScrollPosition(50.0f);
  EXPECT_EQ(scroll.ScrollPosition(), 0.0f);
}

TEST(UIToolkit, SliderFollowsThePointerAndFillsItsBar) {
  UIHarness ui;
  Node& canvas = Canvas(ui.world, "Canvas", 0);
  // The track is 400 wide around x = 100, so it runs from -100 to 300. A press at 0 is 100 along
  // it, 100 / 400 = 0.25.
  UISlider& slider = UIFactory::Slider(canvas, "Volume", {100, 0}, {400, 20}, Color(1), 1.0f);
  float reported = -1.0f;
  slider.onChange.push_back([&](float value) { reported = value; });
  ui.Pointer(InputEventType::PointerDown, {0, 0});  // a quarter along the track
  ui.Frames(1);
  EXPECT_NEAR(slider.Value(), 0.25f, 1e-4f);
  EXPECT_NEAR(reported, 0.25f, 1e-4f);
  // This point would be 600 / 400 = 1.5 along the track. The pointer is also off the bar by now,
  // but the drag goes on following it until it is lifted.
  ui.Pointer(InputEventType::PointerMove, {500, 5});
  ui.Pointer(InputEventType::PointerUp, {500, 5});
  ui.Frames(1);
  EXPECT_EQ(slider.Value(), 1.0f) << "clamped past the end";
  auto* bar = ui.world.Get(slider.foreground)->GetComponent<UISprite>();
  EXPECT_EQ(bar->fillAmount, 1.0f);
}

TEST(UIToolkit, CanvasOrderThenDepthThenTreeOrderDecideDrawing) {
  UIHarness ui;
  Node& front = Canvas(ui.world, "Front", 10);
  Node& back = Canvas(ui.world, "Back", 0);
  // The red value serves as a name for each sprite, so the draw order can be read back from the
  // quad colours.
  const auto sprite = [](Node& parent, float red, int depth) {
    UISprite& s = UIFactory::Icon(parent, "S", {0, 0}, {10, 10}, "white", Color(red, 0, 0, 1));
    s.depth = depth;
  };
  sprite(front, 0.6f, 0);
  sprite(back, 0.3f, 5);
  sprite(back, 0.1f, 0);
  sprite(back, 0.2f, 0);
  ui.Frames(1);
  std::vector<float> reds;
  for (const InterfaceQuad& quad : ui.list.quads) reds.push_back(quad.color.r);
  // The front canvas was made first but is drawn last because of its order. On the back canvas
  // depth 5 comes after depth 0, and the two at depth 0 keep the order in which they were made.
  EXPECT_EQ(reds, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.6f}));
}

TEST(UIToolkit, UnknownSpriteLogsOnceAndDrawsThePlaceholder) {
  test::LogCapture log;
  UIHarness ui;
  Node& canvas = Canvas(ui.world, "Canvas", 0);
  UIFactory::Icon(canvas, "A", {0, 0}, {10, 10}, "no_such_icon");
  UIFactory::Icon(canvas, "B", {20, 0}, {10, 10}, "no_such_icon");
  ui.Frames(3);
  // Two icons over three frames look the name up repeatedly, and there must still be one warning,
  // or a missing picture would flood the log.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("no_such_icon"));
  const SpriteFrame& placeholder = ui.ui.Atlas().Find(SpriteAtlas::kPlaceholderName);
  ASSERT_EQ(ui.list.quads.size(), 2u);
  EXPECT_EQ(ui.list.quads[0].corners[0].uv, placeholder.uvTopLeft);
}

TEST(UIToolkit, FilledSpritesShowTheirShare) {
  UIHarness ui;
  Node& canvas = Canvas(ui.world, "Canvas", 0);
  UISprite& bar = UIFactory::Icon(canvas, "Bar", {0, 0}, {200, 20}, "white");
  bar.type = UISprite::Type::Filled;
  // The bar spans -100 to 100. Half filled it ends at 0, and a quarter inverted covers 50 to 100
  // because it fills from the other side. A radial quarter lies in the right half, or in the left
  // when inverted. Radial 0.7 reaches into the third quarter, hence three quads.
  const struct {
    UISprite::FillMethod method;
    float amount;
    bool invert;
    std::size_t quads;
    float minX, maxX;
  } cases[] = {
      {UISprite::FillMethod::Horizontal, 0.5f, false, 1, -100, 0},
      {UISprite::FillMethod::Horizontal, 0.25f, true, 1, 50, 100},
      {UISprite::FillMethod::Radial, 0.25f, false, 1, 0, 100},
      {UISprite::FillMethod::Radial, 0.25f, true, 1, -100, 0},
      {UISprite::FillMethod::Radial, 0.7f, false, 3, -100, 100},
      {UISprite::FillMethod::Horizontal, 0.0f, false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    bar.fillMethod = c.method;
    bar.fillAmount = c.amount;
    bar.fillInvert = c.invert;
    ui.Frames(1);
    ASSERT_EQ(ui.list.quads.size(), c.quads) << c.amount;
    // An empty bar draws nothing, so there are no corners to measure and the bounds would keep
    // their starting values.
    if (c.quads == 0) continue;
    float minX = 1e9f, maxX = -1e9f;
    for (const InterfaceQuad& quad : ui.list.quads)
      for (const InterfaceVertex& corner : quad.corners) {
        minX = std::min(minX, corner.position.x);
        maxX = std::max(maxX, corner.position.x);
      }
    EXPECT_NEAR(minX, c.minX, 0.01f) << c.amount << (c.invert ? " inverted" : "");
    EXPECT_NEAR(maxX, c.maxX, 0.01f) << c.amount << (c.invert ? " inverted" : "");
  }
}

TEST(UIToolkit, MirroredSpriteSwapsItsPictureAndSlicedKeepsItsBorders) {
  UIHarness ui;
  Node& canvas = Canvas(ui.world, "Canvas", 0);
  UISprite& arrow = UIFactory::Icon(canvas, "Arrow", {0, 0}, {64, 64}, "arrow_left");
  arrow.flipHorizontal = true;
  ui.Frames(1);
  const SpriteFrame& frame = ui.ui.Atlas().Find("arrow_left");
  ASSERT_EQ(ui.list.quads.size(), 1u);
  // The corner positions stay put under a flip; what changes is which side of the picture they
  // sample.
  EXPECT_EQ(ui.list.quads[0].corners[0].uv.x, frame.uvBottomRight.x) << "left corner shows the right edge";
  // The arrow has to go, or its quad would be counted among the panel's.
  ui.world.Destroy(arrow.GetNode());

  UIFactory::Panel(canvas, "Panel", {0, 0}, {300, 200}, Color(1));
  ui.Frames(1);
  // A sliced sprite is cut into three columns and three rows: the corners keep their size and the
  // pieces between them stretch.
  ASSERT_EQ(ui.list.quads.size(), 9u);
  const InterfaceQuad& corner = ui.list.quads[0];  // bottom-left piece
  // The corner piece is 24 wide although the panel is 300, so the border is not stretched with it.
  EXPECT_NEAR(corner.corners[1].position.x - corner.corners[0].position.x, 24.0f, 0.01f);
}

// A widget draws the quads it made last frame again while nothing they came from changed.
// After every change, to itself, its node, its parent or its canvas, it must draw exactly
// (bit for bit) what a widget made afresh with the same settings draws.
template <typename Widget>
void ExpectRedrawnAsNew(const std::vector<std::function<void(Widget&)>>& changes,
                        const std::function<Widget&(Node&)>& make) {
  UIHarness ui;
  Node& canvas = Canvas(ui.world, "Canvas", 0);
  // The holder sits between the canvas and the widget so that a change can move the parent. Both
  // widgets hang under it and share its transform.
  Node& holder = ui.world.CreateNode("Holder");
  holder.SetParent(&canvas);
  Widget& kept = make(holder);
  const auto quads = [&] {
    ui.Frames(1);
    // Returned as a copy, because the next frame writes the harness's list anew.
    return ui.list.quads;
  };
  const auto same = [](const std::vector<InterfaceQuad>& a, const std::vector<InterfaceQuad>& b) {
    // The size is compared first, and empty lists skip memcmp, whose pointers must not be null
    // even for zero bytes.
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(InterfaceQuad)) == 0);
  };
  // Step 0 compares the untouched widgets, so there is one pass more than there are changes.
  for (std::size_t step = 0; step <= changes.size(); ++step) {
    if (step > 0) changes[step - 1](kept);
    const std::vector<InterfaceQuad> drawn = quads();
    // The second frame follows with nothing altered in between, so it exercises the path that
    // draws the kept quads again.
    EXPECT_TRUE(same(drawn, quads())) << "step " << step << ": a frame with no change";
    // The same settings on a widget that never drew: every change so far, in order.
    kept.GetNode().SetActive(false);
    Widget& fresh = make(holder);
    fresh.GetNode().localPosition = kept.GetNode().localPosition;
    fresh.GetNode().localRotation = kept.GetNode().localRotation;
    fresh.GetNode().localScale = kept.GetNode().localScale;
    // Replaying the changes also applies them to the shared holder a second time. A change must
    // therefore assign fixed values; one that added to the old value would move the holder further
    // on each pass.
    for (std::size_t k = 0; k < step; ++k) changes[k](fresh);
    // This is the new widget's first frame, drawn after all its settings are in place, so it
    // cannot have older quads to reuse. The kept widget is inactive and adds none.
    const std::vector<InterfaceQuad> made = quads();
    EXPECT_TRUE(same(drawn, made)) << "step " << step << ": " << drawn.size() << " quads kept, "
                                   << made.size() << " made afresh";
    // The new widget is removed before the kept one returns, so the next pass again draws one
    // widget.
    ui.world.Destroy(fresh.GetNode());
    kept.GetNode().SetActive(true);
  }
}

TEST(UIToolkit, ASpriteDrawsWhatAFreshOneDrawsAfterEveryChange) {
  using Change = std::function<void(UISprite&)>;
  const auto parent = [](UISprite& s) -> Node& { return *s.GetNode().Parent(); };
  // The changes build on one another, so their order matters: borderScale needs the sliced type
  // before it, and the fill settings need the filled type. Adding a field that affects drawing
  // calls for an entry at a point where it shows.
  const std::vector<Change> changes = {
      [](UISprite& s) { s.GetNode().localPosition = {30, -20, 0}; },
      [&](UISprite& s) { parent(s).localPosition = {-50, 10, 0}; },
      [&](UISprite& s) { parent(s).localScale = {1.5f, 1.5f, 1}; },
      [](UISprite& s) { s.GetNode().localRotation = glm::angleAxis(0.3f, glm::vec3(0, 0, 1)); },
      [](UISprite& s) { s.color = Color(0.2f, 0.5f, 0.9f, 0.8f); },
      [](UISprite& s) { s.tint = Color(0.5f); },
      [](UISprite& s) { s.size = {180, 90}; },
      [](UISprite& s) { s.pivot = {0, 1}; },
      [](UISprite& s) { s.SetSpriteName("panel"); },
      [](UISprite& s) { s.type = UISprite::Type::Sliced; },
      [](UISprite& s) { s.borderScale = 0.5f; },
      [](UISprite& s) { s.flipHorizontal = true; },
      [](UISprite& s) { s.flipVertical = true; },
      [](UISprite& s) { s.SetSpriteName("white"); s.type = UISprite::Type::Filled; },
      [](UISprite& s) { s.fillAmount = 0.4f; },
      [](UISprite& s) { s.fillInvert = true; },
      [](UISprite& s) { s.fillMethod = UISprite::FillMethod::Vertical; },
      [](UISprite& s) { s.fillMethod = UISprite::FillMethod::Radial; s.fillAmount = 0.8f; },
      [](UISprite& s) { s.SetAlpha(0.0f); },
      [](UISprite& s) { s.SetAlpha(1.0f); },
      [](UISprite& s) { s.GetNode().localScale = {-1, 1, 1}; },
  };
  // The widget type is written out because a lambda does not let the compiler deduce it from a
  // std::function parameter.
  ExpectRedrawnAsNew<UISprite>(changes, [](Node& holder) -> UISprite& {
    return UIFactory::Icon(holder, "Sprite", {0, 0}, {64, 64}, "arrow_left");
  });
}

TEST(UIToolkit, ALabelDrawsWhatAFreshOneDrawsAfterEveryChange) {
  using Change = std::function<void(UIText&)>;
  // Records that the atlas really grew. Without it, the first change could do nothing and the test
  // would still pass.
  bool grew = false;
  const std::vector<Change> changes = {
      // Another label's new letters grow the font's atlas, which moves every glyph's uv.
      [&](UIText&) {
        // The font is looked up when the change runs, because the harness that owns it does not
        // exist yet while this list is being built.
        Font& font = *UI::Current()->GetFont();
        const int height = font.Atlas().height;
        std::string letters;
        for (char32_t c = 0x410; c < 0x450; ++c) {  // Cyrillic, two bytes each in UTF-8
          // The lead byte carries the upper bits and the next one the lower six. For 0x410 that
          // gives 0xD0 0x90, and from 0x440 on the lead byte becomes 0xD1.
          letters += static_cast<char>(0xC0 | (c >> 6));
          letters += static_cast<char>(0x80 | (c & 0x3F));
        }
        font.Prepare(letters);
        // The change runs again for each new label, when the letters are already in the atlas and
        // its height stays the same, so an earlier success has to be kept.
        grew = grew || font.Atlas().height > height;
      },
      [](UIText& t) { t.SetText("Lap 2/3"); },
      [](UIText& t) { t.GetNode().localPosition = {12, 8, 0}; },
      [](UIText& t) { t.GetNode().Parent()->localPosition = {-40, 0, 0}; },
      [](UIText& t) { t.fontSize = 40.0f; },
      [](UIText& t) { t.alignment = UIText::Align::Right; },
      [](UIText& t) { t.verticalAlignment = UIText::VerticalAlign::Bottom; },
      [](UIText& t) { t.SetText("Fresh glyphs: QXZ jq 0:09:07 wrap me round"); },
      [](UIText& t) { t.size = {120, 200}; },
      [](UIText& t) { t.wrap = false; },
      [](UIText& t) { t.lineSpacing = 1.4f; },
      [](UIText& t) { t.shadow = true; },
      [](UIText& t) { t.shadowColor = Color(1, 0, 0, 0.5f); },
      [](UIText& t) { t.shadowOffset = {3, 3}; },
      [](UIText& t) { t.outline = true; },
      [](UIText& t) { t.outlineColor = Color(0, 0, 1, 1); },
      [](UIText& t) { t.outlineWidth = 4.0f; },
      [](UIText& t) { t.color = Color(1, 1, 0, 0.5f); },
      [](UIText& t) { t.tint = Color(0.5f, 0.5f, 0.5f, 1); },
      [](UIText& t) { t.pivot = {1, 0}; },
      [](UIText& t) { t.SetText(""); },
      [](UIText& t) { t.SetText("1st"); },
  };
  // The starting text "Time" stays unchanged through the first step, so there the label's quads
  // can go stale through the font alone.
  ExpectRedrawnAsNew<UIText>(changes, [](Node& holder) -> UIText& {
    return UIFactory::Label(holder, "Label", {0, 0}, {300, 60}, "Time", 28.0f);
  });
  EXPECT_TRUE(grew) << "the atlas was meant to grow under a label that kept its text";
}

}  // namespace
}  // namespace orvik
