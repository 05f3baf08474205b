/*
 * Shows one short message and hides it when its time is up or it is tapped. Build leaves the box
 * inactive, Init registers it and parks it at the hide position, and ShowDialog brings it to the
 * centre and starts the TimeHide routine. The two share TimeHideTime, which ShowDialog sets and
 * the routine counts down.
 */
#include "ui/modules/DialogBox.h"

#include "data/GlobalConst.h"
#include "platform/Node.h"
#include "platform/Tween.h"
#include "platform/UIButton.h"
#include "platform/UICanvas.h"
#include "platform/UIFactory.h"
#include "platform/UISprite.h"
#include "platform/World.h"
#include "race/session/GameData.h"

using namespace orvik;

namespace {
// Above every dialog tier, below the tutorial guide.
constexpr int kSortingOrder = 90;
}  // namespace

Node& DialogBox::Build(World& world) {
  Node& root = world.CreateNode("DialogBox");
  root.layer = 5;
  root.AddComponent<UICanvas>().sortingOrder = kSortingOrder;
  auto& box = root.AddComponent<DialogBox>();
  UIButton& background =
      UIFactory::Button(root, "BgImageBtn", {0.0f, 0.0f}, {560.0f, 120.0f}, "", Color(0.16f, 0.2f, 0.3f, 0.92f));
  background.onClick.push_back([&box] { box.OnButtonClick(); });
  box.goBgImageBtn = background.GetNode().Handle();
  box.TextInfo = &UIFactory::Label(background.GetNode(), "TextInfo", {0.0f, 0.0f}, {520.0f, 100.0f}, "", 26.0f);
  box.TextInfo->depth = 1;
  root.SetActive(false);
  return root;
}

void DialogBox::Init() {
  RegisterInstance(this);
  GetNode().localPosition = GlobalConst::RightHidePos;
}

void DialogBox::ShowDialog(std::string_view text, float time) {
  Node& node = GetNode();
  node.SetActive(true);
  if (TextInfo) TextInfo->SetText(text);
  node.localPosition = glm::vec3(0.0f);
  TimeHideTime = time;
  // The earlier countdown is stopped, or two routines would both subtract from TimeHideTime and
  // the new message would go in half its time.
  StopRoutine("TimeHide");
  StartRoutine("TimeHide", TimeHide());
}

Routine DialogBox::TimeHide() {
  while (TimeHideTime > 0.0f) {
    co_await NextFrame{};
    // Time spent in a paused race does not count; without a race the countdown just runs.
    const GameData* race = GameData::Instance();
    if (!race || !race->IsPause()) TimeHideTime -= GetWorld().time.deltaTime;
  }
  Hide();
}

void DialogBox::Hide() { GetNode().SetActive(false); }

void DialogBox::OnButtonClick() {
  StopRoutine("TimeHide");
  GetWorld().GetTweens().Kill("DialogAni");
  Hide();
}
