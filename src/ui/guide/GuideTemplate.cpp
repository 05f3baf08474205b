// The tutorial overlay's parts: a panel per step holding the copy of its button (drawn when
// the step opens), the pointing hand, the speech bubble and the key hint.
#include <iterator>

#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/UIBoxCollider.h"
#include "platform/UIButton.h"
#include "platform/UIFactory.h"
#include "platform/UISprite.h"
#include "platform/UIText.h"
#include "platform/World.h"
#include "ui/guide/UIGuideControllor.h"

using namespace orvik;
using T = UIGuideType;

namespace {

// `type` also picks the slot in `guide.panels` that the built pair goes into, so lookup by step
// doesn't depend on the order of the rows.
struct StepNames {
  T type;
  const char* panel;
  const char* button;
};
// GamePlayerUIShowTextGuide has no row, because it points at no button. A step without a row gets
// no panel here, and Present tests for a null panel and button before it copies anything.
constexpr StepNames kStepNames[] = {
    {T::LevelInfoGuide, "LevelInfoGuideGO", "goLevelInfoGuideBtn"},
    {T::MainInterfaceUpgradeGuide, "MainInterfaceUpgradeGuideGO", "goMainInterfaceUpgradeGuideBtn"},
    {T::MainInterfaceStartGameGuide, "MainInterfaceStartGameGuideGO", "goMainInterfaceStartGameGuideBtn"},
    {T::CharaterDetailGuide, "CharaterDetailGuideGO", "goCharaterDetailGuideBtn"},
    {T::GameRebornGuide, "GameRebornGuideGO", "goGameRebornGuideBtn"},
    {T::GameEndingScoreNextGuide, "GameEndingScoreNextGuideGO", "goGameEndingScoreNextGuideBtn"},
    {T::GameEndingScoreCloseGuide, "GameEndingScoreCloseGuideGO", "goGameEndingScoreCloseGuideBtn"},
    {T::GamePlayerUILeftGuide, "GamePlayerUILeftGuideGO", "goGamePlayerUILeftGuideBtn"},
    {T::GamePlayerUIRightGuide, "GamePlayerUIRightGuideGO", "goGamePlayerUIRightGuideBtn"},
    {T::GamePlayerUIUseCurPropGuide, "UseCurPropGO", "goUseCurPropBtn"},
    {T::GamePlayerUIUseFlyBmobGuide, "UseFlyBmobGO", "goUseFlyBmobBtn"},
    {T::GamePlayerUIUseSpeedupGuide, "UseSpeedupGO", "goUseSpeedupBtn"},
    {T::LeftRoleGuide, "LeftRoleGuideGO", "goLeftRoleGuideBtn"},
};

const Color kBubble{1.0f, 0.97f, 0.86f, 0.98f};
const Color kInk{0.16f, 0.12f, 0.1f, 1.0f};

// The bubble is built once, empty and hidden. ShowBubbleTip later fills the text, moves the panel
// and finds the tail by its name, "Tail", so that name must stay the same in both places.
void BuildBubble(Node& root, UIGuideControllor& guide) {
  UISprite& bubble = UIFactory::Panel(root, "BubbleTran", {0, 0}, {440, 118}, kBubble);
  bubble.depth = 30;
  UIFactory::Icon(bubble.GetNode(), "Tail", {-150, -66}, {40, 30}, "arrow_down", kBubble).depth = 30;
  UIText& tip = UIFactory::Label(bubble.GetNode(), "TipText", {0, 0}, {410, 104}, "", 25.0f, kInk);
  tip.depth = 31;
  guide.BubbleTran = &bubble.GetNode();
  guide.bubbleSprite = &bubble;
  guide.TipText = &tip;
  bubble.GetNode().SetActive(false);
}

}  // namespace

// The lambda builds the whole overlay under one root and fills in the component's pointers as it
// goes. The faces of the copies are left out, since they depend on the real buttons and are made
// in Present.
void UIGuideControllor::RegisterTemplate(Pool& uiModules) {
  uiModules.RegisterTemplate("UIGuide", [](World& world) -> Node& {
    Node& root = world.CreateNode("UIGuide");
    auto& guide = root.AddComponent<UIGuideControllor>();
    for (const StepNames& step : kStepNames) {
      Node& panel = world.CreateNode(step.panel, &root);
      Node& copy = world.CreateNode(step.button, &panel);
      copy.AddComponent<UIBoxCollider>();
      UIButton& button = copy.AddComponent<UIButton>();
      const T type = step.type;
      // A click counts only while its own step is the one shown, so a late click on a closed or
      // replaced step does nothing. It goes through RequestPress, as a key does, so that both take
      // the same route in a race.
      button.onClick.push_back([&guide, type] {
        if (guide.ShownStep() == type) guide.RequestPress();
      });
      panel.SetActive(false);
      guide.panels[static_cast<std::size_t>(type)] = {&panel, &button};
    }
    UISprite& hand = UIFactory::Icon(root, "HandGO", {0, 0}, {96, 96}, "guide_hand");
    hand.depth = 40;
    guide.HandGO = &hand.GetNode();
    guide.handSprite = &hand;
    hand.GetNode().SetActive(false);
    // The hint must stay on one line: Present measures the text as a single line and sets the
    // label's width from it. Its depth of 35 puts it over the bubble (30 and 31) and under the
    // hand (40).
    UIText& hint = UIFactory::Label(root, "KeyHint", {0, 0}, {460, 30}, "", 22.0f, Color(1.0f));
    hint.wrap = false;
    hint.outline = true;
    hint.depth = 35;
    guide.KeyHint = &hint;
    hint.GetNode().SetActive(false);
    BuildBubble(root, guide);
    return root;
  });
}
