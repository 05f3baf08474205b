// The character screen's layout: the portrait with its arrows and page dots on the left, the
// three driving values with their bars, the level skill and the action button on the right.
#include <string>

#include "data/tables/ModelData.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/UIBoxCollider.h"
#include "platform/UIButton.h"
#include "platform/UIFactory.h"
#include "platform/UISprite.h"
#include "platform/World.h"
#include "ui/character/CharacterDetailControllor.h"
#include "ui/character/SwipeArea.h"
#include "ui/modules/FocusPoint.h"

using namespace orvik;

namespace {

// Size of the visible panel; the close button gets the same size, so the two must change together.
constexpr glm::vec2 kPanelSize{960.0f, 490.0f};
// Below the counter bar.
constexpr float kPanelY = -32.0f;
// Centre of the left column. The arrows sit 190 to either side of it, so the left one reaches -250
// - 190 - 28 = -468, just inside the panel's edge at -480.
constexpr float kLeftX = -250.0f;
constexpr float kRightX = 200.0f;
// Shared by the track and both bars of a row, so that the fills line up with the track behind
// them.
constexpr glm::vec2 kBarSize{250.0f, 14.0f};

// Makes a bar whose visible length comes from its horizontal fill, so a value can change without
// touching the node's size or position.
UISprite& Bar(Node& parent, std::string_view name, glm::vec2 position, Color color) {
  UISprite& bar = UIFactory::Icon(parent, name, position, kBarSize, "white", color);
  bar.type = UISprite::Type::Filled;
  bar.fillMethod = UISprite::FillMethod::Horizontal;
  return bar;
}

// Builds one driving value: label on the left, number on the right, bars beneath. The track, the
// next level's bar and the current bar share one position and size and are made back to front; the
// darker current fill has to lie over the paler next one, so that only the gain sticks out.
CharacterDetailControllor::ValueRow AddValueRow(Node& root, const char* name, const char* label, float y) {
  Node& row = root.GetWorld().CreateNode(name, &root);
  row.localPosition = {kRightX, y, 0.0f};
  ShopParts::AddText(row, "Label", {-150, 12}, {180, 30}, 22.0f, ShopParts::kMuted, UIText::Align::Left);
  row.Find("Label")->GetComponent<UIText>()->SetText(label);
  CharacterDetailControllor::ValueRow parts;
  parts.text = &ShopParts::AddText(row, "Value", {100, 12}, {200, 30}, 24.0f, ShopParts::kInk, UIText::Align::Right);
  UIFactory::Icon(row, "Track", {0, -14}, kBarSize, "white", Color(0.86f, 0.89f, 0.94f, 1.0f));
  parts.nextBar = &Bar(row, "NextBar", {0, -14}, Color(0.55f, 0.85f, 0.6f, 1.0f));
  parts.currentBar = &Bar(row, "CurrentBar", {0, -14}, Color(0.2f, 0.6f, 0.3f, 1.0f));
  return parts;
}

}  // namespace

// Registers a builder, not a screen: the lambda makes the whole node tree, stores the pieces that
// change later in the controller's parts, and returns the root.
void CharacterDetailControllor::RegisterTemplate(Pool& uiModules) {
  uiModules.RegisterTemplate("CharacterDetail", [](World& world) -> Node& {
    Node& root = ShopParts::CreateRoot(world, UISceneModuleType::CharacterDetail, glm::vec2(0.0f));
    Node& panel = world.CreateNode("Content", &root);
    panel.localPosition = {0.0f, kPanelY, 0.0f};
    UIFactory::Panel(panel, "Panel", glm::vec2(0.0f), kPanelSize, ShopParts::kPanel);
    // The controller sits on the root while the visible layout hangs under Content. The handlers
    // below capture it by reference, which works because their buttons belong to the same tree.
    CharacterDetailControllor& box = root.AddComponent<CharacterDetailControllor>();
    Parts& parts = box.parts;

    parts.titleText = &ShopParts::AddText(panel, "Title", {kLeftX, 205}, {420, 50}, 40.0f);
    parts.descText = &ShopParts::AddText(panel, "Desc", {kLeftX, 165}, {420, 30}, 18.0f, ShopParts::kMuted);

    Node& stage = world.CreateNode("Stage", &panel);
    stage.localPosition = {kLeftX, 10, 0};
    UIFactory::Panel(stage, "Back", glm::vec2(0.0f), {300, 250}, Color(0.88f, 0.93f, 1.0f, 1.0f));
    // The same size as the stage's back panel, so a swipe can begin anywhere on the portrait's
    // background.
    stage.AddComponent<UIBoxCollider>().size = {300, 250};
    SwipeArea& swipe = stage.AddComponent<SwipeArea>();
    swipe.onDown = [&box](glm::vec2 at) { box.SlideOnDown(at); };
    swipe.onUp = [&box](glm::vec2 at) { box.SlideOnUp(at); };
    parts.roleIcon = &UIFactory::Icon(stage, "RoleIcon", {0, 15}, {190, 190}, "role_tobi");
    parts.lockIcon = &UIFactory::Icon(stage, "Lock", {0, 15}, {90, 90}, "lock");
    parts.stateText = &ShopParts::AddText(stage, "State", {0, -105}, {280, 30}, 22.0f, ShopParts::kInk);

    // The stage is 300 wide and this button 56, so an offset of 190 leaves a gap of 190 - 150 - 28
    // = 12 between them.
    UIButton& left = UIFactory::Button(panel, "LeftButton", {kLeftX - 190, 10}, {56, 80}, "", ShopParts::kJewelButton);
    UIFactory::Icon(left.GetNode(), "Arrow", glm::vec2(0.0f), {30, 30}, "arrow_left");
    left.onClick.push_back([&box] { box.LeftOnClick(); });
    UIButton& right = UIFactory::Button(panel, "RightButton", {kLeftX + 190, 10}, {56, 80}, "", ShopParts::kJewelButton);
    UIFactory::Icon(right.GetNode(), "Arrow", glm::vec2(0.0f), {30, 30}, "arrow_right");
    right.onClick.push_back([&box] { box.RightOnClick(); });

    Node& dots = world.CreateNode("PageDots", &panel);
    dots.localPosition = {kLeftX, -140, 0};
    // Read once, while the tree is built; the number of dots does not follow a later change of the
    // count.
    const int count = ModelData::Instance().GetUseModelDataCount();
    // Centres the dots on the parent, 28 apart: three land at -28, 0 and 28, four at -42, -14, 14
    // and 42. A count of zero makes none.
    for (int i = 0; i < count; ++i)
      UIFactory::Icon(dots, "Dot" + std::to_string(i), {(static_cast<float>(i) - (count - 1) * 0.5f) * 28.0f, 0},
                      {16, 16}, "circle");
    parts.pageDots = dots.Handle();

    UIButton& drive = ShopParts::AddButton(panel, "DriveButton", "Drive", {kLeftX, -190}, {200, 56}, ShopParts::kGreen);
    drive.onClick.push_back([&box] { box.DriveOnClick(); });
    parts.driveButton = &drive;
    // Takes the same spot as the Drive button, so the two are meant to be shown one at a time.
    parts.drivingText = &ShopParts::AddText(panel, "Driving", {kLeftX, -190}, {300, 40}, 26.0f, ShopParts::kGreen);
    parts.drivingText->SetText("Your racer");

    // The array order is the contract with the code that fills the rows: index 0 is top speed, 1
    // acceleration, 2 robot time.
    parts.values[0] = AddValueRow(panel, "RunSpeed", "Top speed", 185);
    parts.values[1] = AddValueRow(panel, "Acceleration", "Acceleration", 125);
    parts.values[2] = AddValueRow(panel, "ShapeTime", "Robot time", 65);

    Node& skill = world.CreateNode("Skill", &panel);
    skill.localPosition = {kRightX, -30, 0};
    UIFactory::Panel(skill, "Back", glm::vec2(0.0f), {400, 100}, Color(1.0f, 0.95f, 0.82f, 1.0f));
    parts.skillIcon = &UIFactory::Icon(skill, "Icon", {-155, 0}, {64, 64}, "skill_tobi");
    parts.skillNameText = &ShopParts::AddText(skill, "Name", {35, 28}, {300, 30}, 24.0f, ShopParts::kInk, UIText::Align::Left);
    parts.skillDescText = &ShopParts::AddText(skill, "Desc", {35, -2}, {300, 28}, 18.0f, ShopParts::kMuted, UIText::Align::Left);
    parts.skillLevelText = &ShopParts::AddText(skill, "Level", {35, -30}, {300, 26}, 18.0f, ShopParts::kInk, UIText::Align::Left);

    parts.actionHint = &ShopParts::AddText(panel, "ActionHint", {kRightX, -112}, {400, 30}, 22.0f, ShopParts::kMuted);
    // The button's own caption stays empty, because the action word and the price are separate
    // children: the word spans -130 to -10 across the button, and the price starts from x 40.
    UIButton& action = ShopParts::AddButton(panel, "ZaohuanButton", "", {kRightX, -162}, {280, 70}, ShopParts::kCoinButton);
    action.onClick.push_back([&box] { box.ZaohuanOnClick(); });
    parts.actionButton = &action;
    parts.actionLabel = &ShopParts::AddText(action.GetNode(), "Action", {-70, 0}, {120, 50}, 30.0f, Color(1.0f));
    parts.actionLabel->shadow = true;
    parts.actionPrice = ShopParts::AddPriceTag(action.GetNode(), "Price", {40, 0}, 36.0f);
    Node& badge = world.CreateNode("UpgradeCount", &action.GetNode());
    // The button reaches 140 to the right and 35 up from its centre, so this puts the badge on its
    // top right corner.
    badge.localPosition = {135, 32, 0};
    UIFactory::Icon(badge, "Back", glm::vec2(0.0f), {34, 34}, "circle", ShopParts::kWarning).depth = FocusPoint::kBadgeDepth;
    parts.upgradeCountText = &ShopParts::AddText(badge, "Count", glm::vec2(0.0f), {34, 34}, 22.0f, Color(1.0f));
    // One above the badge's circle, so the number is not hidden by it.
    parts.upgradeCountText->depth = FocusPoint::kBadgeDepth + 1;
    // Lies over the action button's area, so it stands in for the button and should not be visible
    // together with it.
    parts.maxLevelMarker = &ShopParts::AddText(panel, "MaxLevel", {kRightX, -150}, {300, 60}, 40.0f, ShopParts::kCoinButton);
    parts.maxLevelMarker->SetText("MAX LEVEL");
    parts.maxLevelMarker->shadow = true;
    parts.noticeText = &ShopParts::AddText(panel, "Notice", {kRightX, -220}, {440, 28}, 20.0f);

    ShopParts::AddCloseButton(panel, kPanelSize).onClick.push_back([&box] { box.BackOnClick(); });
    return root;
  });
}
