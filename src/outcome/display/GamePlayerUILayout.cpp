// Where the race display's parts sit and how they look. Every word over the 3D scene sits on
// a dark panel: white letters alone vanish on the glacier's snow.
#include "outcome/OutcomePanel.h"
#include "outcome/display/GamePlayerUIControllor.h"
#include "outcome/display/InkOverlay.h"
#include "outcome/display/PropTips.h"
#include "outcome/display/UIItemData.h"
#include "outcome/results/MissionBoard.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/UIButton.h"
#include "platform/Settings.h"
#include "platform/UIFactory.h"
#include "platform/UISprite.h"
#include "platform/UIText.h"
#include "platform/World.h"
#include "props/PropPalette.h"
#include "props/drops/DropCoinItem.h"
#include "race/session/PlayerCommands.h"

using namespace orvik;

namespace {
const Color kSteerColor{0.15f, 0.45f, 0.9f, 0.8f};
const Color kPropColor{0.95f, 0.75f, 0.15f, 0.85f};
const Color kBackColor{0.06f, 0.07f, 0.14f, 0.62f};
const Color kBarBack{0.06f, 0.07f, 0.14f, 0.7f};
const Color kBarFront{0.35f, 0.85f, 0.35f, 0.95f};
const Color kGold{1.0f, 0.86f, 0.3f, 1.0f};
constexpr glm::vec2 kSteerSize{170.0f, 130.0f};
constexpr float kTopRow = 262.0f;
// The prop button's centre. The ring and the guide bubble are placed from it too, so changing it
// moves the three together.
constexpr glm::vec2 kPropAt{390.0f, -60.0f};
constexpr float kPropSize = 120.0f;
constexpr float kSkillSize = 96.0f;
// The fill, its back, the finish mark and the display's pathBarWidth come from this one width, so
// a change here keeps them in step. With the centre at -25 the fill runs from x = -160 to 110.
constexpr float kBarWidth = 270.0f;
constexpr float kBarCentre = -25.0f;
constexpr float kBarRow = 213.0f;

// Makes the panel first and hangs the text on it at its centre, so moving or hiding the panel
// takes the words along. The text is 16 narrower, 8 clear on each side: the 250-wide goal panel
// gets a 234-wide text. The text is what comes back, as that is what the callers keep.
UIText& BackedLabel(Node& parent, const char* name, glm::vec2 at, glm::vec2 size, float fontSize,
                    UIText::Align align = UIText::Align::Center) {
  Node& back = UIFactory::Panel(parent, name, at, size, kBackColor).GetNode();
  UIText& text = UIFactory::Label(back, "Text", {0.0f, 0.0f}, size - glm::vec2(16.0f, 0.0f), "", fontSize,
                                  Color(1.0f), align);
  text.shadow = true;
  return text;
}

// Steering goes on for as long as the finger stays, so this listens to onPress, which reports both
// the press and the release, and not to onClick as the pause and prop buttons do. The left button
// sends LeftDown, then LeftUp.
UIButton& SteeringButton(Node& root, const char* name, const char* caption, glm::vec2 at, bool left) {
  UIButton& button = UIFactory::Button(root, name, at, kSteerSize, caption, kSteerColor, 60.0f);
  // `left` is captured by value because the handler is called long after this function has
  // returned.
  button.onPress.push_back([left](bool down) {
    using C = PlayerCommand;
    PlayerCommands::Press(left ? (down ? C::LeftDown : C::LeftUp) : (down ? C::RightDown : C::RightUp));
  });
  return button;
}

// The race's clock, its place and speed along the top; the goal at the left above the
// mission board; the pause button in the corner.
void BuildTopRow(Node& root, GamePlayerUIControllor& display) {
  display.goalText.text = &BackedLabel(root, "Goal", {-372.0f, kTopRow}, {250.0f, 56.0f}, 32.0f);
  // This panel carries two texts, which BackedLabel can't do. The display keeps the panel as well
  // as the texts, so the clock can be hidden whole.
  Node& time = UIFactory::Panel(root, "Time", {-110.0f, kTopRow}, {240.0f, 56.0f}, kBackColor).GetNode();
  display.timeGroup = &time;
  display.timeLabel = &UIFactory::Label(time, "Label", {-62.0f, 0.0f}, {110.0f, 50.0f}, "", 20.0f,
                                        Color(0.8f, 0.85f, 1.0f, 1.0f));
  display.textTime.text = &UIFactory::Label(time, "TextTime", {50.0f, 0.0f}, {140.0f, 50.0f}, "", 32.0f);
  display.textTime.text->shadow = true;
  Node& rank = UIFactory::Panel(root, "Rank", {100.0f, kTopRow}, {150.0f, 56.0f}, kBackColor).GetNode();
  // The number is right-aligned and the text after it left-aligned, so they meet whatever the
  // number's width: its box ends at -18 + 30 = 12 and the next begins at 44 - 35 = 9.
  display.rankText.text = &UIFactory::Label(rank, "RankText", {-18.0f, 4.0f}, {60.0f, 56.0f}, "", 46.0f,
                                            kGold, UIText::Align::Right);
  display.rankText.text->shadow = true;
  display.rankDescText = &UIFactory::Label(rank, "RankDescText", {44.0f, 2.0f}, {70.0f, 40.0f}, "", 24.0f,
                                           Color(1.0f), UIText::Align::Left);
  display.speedText.text = &BackedLabel(root, "Speed", {282.0f, kTopRow}, {170.0f, 56.0f}, 30.0f);
  // Taller than the panels beside it, so it sits 4 lower to keep the tops level: 258 + 32 and 262
  // + 28 both give 290.
  UIButton& pause = UIFactory::Button(root, "PauseButton", {448.0f, kTopRow - 4.0f}, {84.0f, 64.0f}, "II",
                                      kSteerColor, 32.0f);
  pause.onClick.push_back([&display] { display.PuaseButtonOnClick(); });
  display.pauseBtn = &pause;
}

// The track bar: the player's share of the race, filled, and a face per car along it; the
// coin counter beside it, where flying coins land.
void BuildProgressRow(Node& root, GamePlayerUIControllor& display) {
  World& world = root.GetWorld();
  // The parts of the bar are children of this node, so their x counts from the bar's middle: the
  // start of the race is at -135 and the finish at 135.
  Node& bar = world.CreateNode("PathLen", &root);
  bar.localPosition = glm::vec3(kBarCentre, kBarRow, 0.0f);
  display.pathLenGO = &bar;
  display.pathBarWidth = kBarWidth;
  UIFactory::Panel(bar, "Back", {0.0f, 0.0f}, {kBarWidth + 16.0f, 22.0f}, kBarBack);
  UISprite& front = UIFactory::Panel(bar, "PathProgressFront", {0.0f, 0.0f}, {kBarWidth, 12.0f}, kBarFront, "white");
  // A filled sprite keeps its size and shows just the share in fillAmount, from 0 to 1: 0.5 shows
  // 135 of the 270 units. It starts empty.
  front.type = UISprite::Type::Filled;
  front.fillMethod = UISprite::FillMethod::Horizontal;
  front.fillAmount = 0.0f;
  display.pathProgressFront = &front;
  // Stands just past the end of the fill: its centre is at 135 + 14 = 149 and it is 24 wide, so it
  // begins at 137.
  display.finishPoint = &UIFactory::Icon(bar, "Point", {kBarWidth * 0.5f + 14.0f, 0.0f}, glm::vec2(24.0f), "check").GetNode();
  // Opponents first, so the player's face is drawn over theirs. With the shapes on, the
  // player's marker is a star, so it is told from the others without its colour.
  const bool shapes = AccessibilitySettings::Current().shapes;
  // Slot 0 is the player's and comes last. The index has to stay signed, or counting down past 0
  // would never end the loop.
  for (int i = GamePlayerUIControllor::kMarkers - 1; i >= 0; --i) {
    const bool mine = i == 0;
    const float size = mine ? (shapes ? 58.0f : 44.0f) : 32.0f;
    UISprite& marker =
        UIFactory::Icon(bar, "CarPoint", {0.0f, 0.0f}, glm::vec2(size), mine && shapes ? "symbol_star" : "circle",
                        mine ? PropPalette::PlayerMarker() : PropPalette::RivalMarker());
    const auto slot = static_cast<std::size_t>(i);
    // The face is a child of its marker and travels with it. On a circle it is 6 smaller, which
    // leaves a coloured rim of 3: 38 in the player's 44, 26 in a rival's 32. The star needs more
    // room round the face, so there it is 34 in 58.
    display.carFaces[slot] =
        &UIFactory::Icon(marker.GetNode(), "Face", {0.0f, 0.0f}, glm::vec2(mine && shapes ? 34.0f : size - 6.0f), "");
    display.carPointList[slot] = &marker;
  }
  // The counter's place is the drop coin's own constant. The back, the icon and the number are
  // offsets from it, so the counter has to be moved there and not here.
  const glm::vec2 coinAt{DropCoinItem::kCoinBarPos.x, DropCoinItem::kCoinBarPos.y};
  UIFactory::Panel(root, "CoinBack", coinAt + glm::vec2(44.0f, 0.0f), {130.0f, 44.0f}, kBackColor);
  UIFactory::Icon(root, "CoinIcon", coinAt, glm::vec2(40.0f), "coin_1");
  display.textCoinCount.text = &UIFactory::Label(root, "TextCoinCount", coinAt + glm::vec2(64.0f, 0.0f),
                                                 {90.0f, 40.0f}, "0", 30.0f, kGold, UIText::Align::Left);
  display.textCoinCount.text->shadow = true;
}

void BuildPropButton(Node& root, GamePlayerUIControllor& display) {
  World& world = root.GetWorld();
  // The ring is made before the button so that it lies behind it. It is 34 larger, so 17 units
  // show all round.
  display.propEffectGO = &UIFactory::Icon(root, "PropEffect", kPropAt, glm::vec2(kPropSize + 34.0f), "ring", kGold)
                              .GetNode();
  UIButton& prop = UIFactory::Button(root, "PickPropBtn", kPropAt, glm::vec2(kPropSize), "", kPropColor);
  prop.onClick.push_back([&display] { display.UsePropOnClick(); });
  display.pickPropBtn = &prop;
  display.propIconSprite = &UIFactory::Icon(prop.GetNode(), "PropIcon", {0.0f, 0.0f}, glm::vec2(kPropSize - 24.0f), "");
  display.lockGO = &UIFactory::Icon(prop.GetNode(), "LockGO", {0.0f, 0.0f}, glm::vec2(60.0f), "lock").GetNode();
  Node& guide = world.CreateNode("PropGuide", &root);
  // The guide's centre comes to x = 390 - 210 = 180. Its arrow, 150 further right, lands on 330,
  // the left edge of the 120-wide button, so it points at the button from outside the bubble.
  guide.localPosition = glm::vec3(kPropAt.x - 210.0f, kPropAt.y + 10.0f, 0.0f);
  UIFactory::Panel(guide, "Bubble", {0.0f, 0.0f}, {270.0f, 84.0f}, Color(1.0f, 0.97f, 0.85f, 0.96f));
  UIText& words = UIFactory::Label(guide, "Text", {0.0f, 0.0f}, {250.0f, 80.0f}, "Tap here to use your prop!",
                                   26.0f, Color(0.15f, 0.12f, 0.1f, 1.0f));
  words.wrap = true;
  UIFactory::Label(guide, "Arrow", {150.0f, 0.0f}, {40.0f, 60.0f}, ">", 44.0f, kPropColor);
  // Built hidden; the display switches it on through propGuideGO.
  guide.SetActive(false);
  display.propGuideGO = &guide;
}

void BuildSkillButtons(Node& root, GamePlayerUIControllor& display) {
  // One row per stocked skill. `item` is a pointer to member that names the display's field the
  // built button goes into, so a further skill needs a row here, a field there and a command.
  struct Skill {
    const char* name;
    const char* icon;
    float x;
    UIItemData* GamePlayerUIControllor::*item;
    PlayerCommand use;
  };
  const Skill skills[] = {
      {"UseSpeedupBtn", "skill_speedup", -150.0f, &GamePlayerUIControllor::SpeedUpItemData, PlayerCommand::SpeedUp},
      {"UseFlyBombBtn", "skill_flybomb", 0.0f, &GamePlayerUIControllor::FlyBombItemData, PlayerCommand::FlyBomb},
      {"UseShieldBtn", "skill_shield", 150.0f, &GamePlayerUIControllor::ShieldItemData, PlayerCommand::Shield}};
  for (const Skill& skill : skills) {
    UIItemData& item = UIItemData::Build(root, skill.name, skill.icon, {skill.x, -235.0f}, kSkillSize);
    // The command is copied into the handler. Capturing `skill` by reference would leave it
    // pointing into this function's local table after the return.
    item.button->onClick.push_back([use = skill.use] { PlayerCommands::Press(use); });
    // `.` binds tighter than `.*`, so this reads as display.*(skill.item): the field the row
    // names.
    display.*skill.item = &item;
  }
}

// Above the skill buttons, slid across to the side the car behind is on.
void BuildCarBehindTip(Node& root, GamePlayerUIControllor& display) {
  // Its lower edge is at -140 - 26 = -166 and the skill buttons reach up to -235 + 48 = -187, so
  // the tip clears them at whatever x it is slid to.
  Node& tip = UIFactory::Panel(root, "OpponentTips", {0.0f, -140.0f}, {210.0f, 52.0f}, kBackColor).GetNode();
  display.opponentIcon = &UIFactory::Icon(tip, "OpponentIcon", {-76.0f, 0.0f}, glm::vec2(44.0f), "");
  display.opponentDisText.text = &UIFactory::Label(tip, "OpponentDisText", {22.0f, 0.0f}, {160.0f, 44.0f}, "", 26.0f,
                                                   Color(1.0f, 0.7f, 0.6f, 1.0f));
  display.opponentDisText.text->shadow = true;
  tip.SetActive(false);
  display.opponentTipsGO = &tip;
}

// The last ten seconds, big in the middle of the road on a round dark disc.
void BuildCountdown(Node& root, GamePlayerUIControllor& display) {
  // The count and its label are children of the disc, so switching timeDownGO shows or hides the
  // three at once.
  Node& disc = UIFactory::Icon(root, "TimeDown", {0.0f, 60.0f}, glm::vec2(150.0f), "circle",
                               Color(0.08f, 0.06f, 0.12f, 0.7f))
                   .GetNode();
  display.timeDownText.text = &UIFactory::Label(disc, "TimeDownText", {0.0f, 4.0f}, {150.0f, 130.0f}, "", 96.0f,
                                                Color(1.0f, 0.45f, 0.35f, 1.0f));
  display.timeDownText.text->outline = true;
  // The count keeps the clock's name, so a new player knows what runs out.
  display.timeDownLabel = &UIFactory::Label(disc, "TimeDownLabel", {0.0f, -58.0f}, {150.0f, 30.0f}, "", 22.0f);
  display.timeDownLabel->shadow = true;
  disc.SetActive(false);
  display.timeDownGO = &disc;
}

}  // namespace

void GamePlayerUIControllor::RegisterTemplate(Pool& uiModules) {
  uiModules.RegisterTemplate("GamePlayerUI", [](World& world) -> Node& {
    Node& root = OutcomePanel::CreateRoot(world, UISceneModuleType::GamePlayerUI, glm::vec2(0.0f));
    // The display is added before its parts are built, since the build steps write their pointers
    // into its fields and the pause and prop handlers keep a reference to it. Those buttons live
    // under the same root as the display.
    GamePlayerUIControllor& display = root.AddComponent<GamePlayerUIControllor>();
    InkOverlay::Build(root);
    BuildTopRow(root, display);
    BuildProgressRow(root, display);
    MissionBoard::Create(root, {-490.0f, 225.0f});
    // The steering buttons mirror each other about the middle. The right one's top is at -215 + 65
    // = -150 and the prop button's bottom at -60 - 60 = -120, which leaves 30 between two buttons
    // the same thumb uses.
    display.leftBtn = &SteeringButton(root, "LeftButton", "<", {-390.0f, -215.0f}, true);
    display.rightBtn = &SteeringButton(root, "RightButton", ">", {390.0f, -215.0f}, false);
    BuildPropButton(root, display);
    BuildSkillButtons(root, display);
    BuildCarBehindTip(root, display);
    BuildCountdown(root, display);
    PropTips::Build(root);
    return root;
  });
}
