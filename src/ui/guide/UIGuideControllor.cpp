/*
 * Runs one tutorial step at a time: it lays a pressable copy over a real button, points a hand at
 * it and waits for a click or key. Open only sets the step's state, and Present draws it; Show
 * does both, while steps opened in a fixed step of the race are presented later. While a step is
 * up, FollowTarget keeps the copy on the real button and closes the step if that button goes away.
 * A press passes through RequestPress to PressCopy, which closes the overlay, records the step and
 * then runs the button's action. `shown` holds the current step, with 0 for none, and the other
 * methods depend on it.
 */
#include "ui/guide/UIGuideControllor.h"

#include <algorithm>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "data/GlobalConst.h"
#include "data/ToolController.h"
#include "data/profile/PlayerData.h"
#include "data/tables/GuideTextData.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Render.h"
#include "platform/Tween.h"
#include "platform/UI.h"
#include "platform/UIBoxCollider.h"
#include "platform/UIButton.h"
#include "platform/UISprite.h"
#include "platform/UIText.h"
#include "platform/World.h"
#include "race/session/GameController.h"
#include "race/session/PlayerCommands.h"
#include "services/ads/AdsIDGrabber.h"
#include "services/analytics/CollectInfoEvent.h"
#include "ui/guide/GuideCopy.h"
#include "ui/guide/GuideSteps.h"
#include "ui/modules/PublicSceneObject.h"
#include "ui/modules/TranslucentUIMaskManager.h"
#include "ui/modules/UIModuleManager.h"

using namespace orvik;
using T = UIGuideType;

namespace {

// The drawn part of a copy is a child with this name. Present uses it to find and replace the face
// of an earlier showing, and SetUpgradeCount to reach the badges.
constexpr const char* kFace = "Face";
// The tutorial's upgrade lesson is about the first character, at its first level.
constexpr int kFirstCharacterStateId = 101;

// `offset` and `travel` are in the local units of the button's copy, because the hand becomes its
// child; `rotation` is in degrees.
struct HandPlace {
  glm::vec3 offset;
  glm::vec3 rotation;
  glm::vec3 travel;
  bool mirrored;
};

// RightDown leaves the switch and shares the last return, which also serves a value outside the
// enum, so every path gives a place.
HandPlace PlaceFor(DirectionType direction) {
  using G = UIGuideControllor;
  switch (direction) {
    case DirectionType::LeftUp: return {G::LeftUpHandPos, G::LeftUpHandRotation, G::LeftUpMovePos, true};
    case DirectionType::RightUp: return {G::RightUpHandPos, G::RightUpHandRotation, G::RightUpMovePos, false};
    case DirectionType::LeftDown: return {G::LeftDownHandPos, G::LeftDownHandRotation, G::LeftDownMovePos, true};
    case DirectionType::RightDown: break;
  }
  return {G::RightDownHandPos, G::RightDownHandRotation, G::RightDownMovePos, false};
}

UIModuleManager* SceneManager() {
  return UIModuleManager::OfScene(GlobalConst::SceneName == SceneType::GameScene);
}

// 0 means no step, so valid steps run from 1 to kSteps - 1. This check guards the indexing of
// `panels`.
bool Valid(int value) { return value >= 1 && value < UIGuideControllor::kSteps; }

}  // namespace

UIGuideControllor* UIGuideControllor::Instance() {
  UIModuleManager* manager = SceneManager();
  return manager ? dynamic_cast<UIGuideControllor*>(manager->GetBox(UISceneModuleType::UIGuide)) : nullptr;
}

// Asks the managers of both scenes, whereas Instance looks only in the one that SceneName selects.
bool UIGuideControllor::IsGuiding() {
  for (const bool race : {false, true}) {
    const UIModuleManager* manager = UIModuleManager::OfScene(race);
    const auto* guide = manager ? dynamic_cast<const UIGuideControllor*>(manager->GetBox(UISceneModuleType::UIGuide)) : nullptr;
    if (guide && guide->IsShowing()) return true;
  }
  return false;
}

void UIGuideControllor::Init() {
  GetNode().localPosition = GlobalConst::ShowPos;
  UIBoxBase::Init();
}

void UIGuideControllor::Show() {
  // The back key would close the screen under the copy and leave the step pointing at nothing.
  PublicSceneObject::Instance().SetReceiveAndroidBackKeyEvent(false);
  UIBoxBase::Show();
}

void UIGuideControllor::Hide() {
  UIBoxBase::Hide();
  if (UIModuleManager* manager = SceneManager()) manager->HideModule(UISceneModuleType::UIGuide);
}

// The text step has no button to find; any other step needs its real button on the screen at this
// moment.
bool UIGuideControllor::CanShow(T type) const {
  return Valid(static_cast<int>(type)) && (type == T::GamePlayerUIShowTextGuide || GuideSteps::Target(type));
}

bool UIGuideControllor::Show(T type) {
  if (!Open(type)) return false;
  Present();
  return true;
}

// Sets up the step without drawing it. A valid step whose button is missing is recorded as done,
// so it does not stay pending, and the caller gets false.
bool UIGuideControllor::Open(T type) {
  const int value = static_cast<int>(type);
  if (!Valid(value)) return false;
  if (!CanShow(type)) {
    Log::Info("UIGuide: ", EnumName(type), " points at a button this screen does not show; recorded and skipped");
    GuideSteps::Record(type);
    return false;
  }
  // A step still open is closed without being recorded. CloseOverlay is used rather than
  // Hide(type), which would resume a race that the caller has just paused for the new step.
  if (IsShowing()) CloseOverlay();
  shown = value;
  pressed = false;
  presented = false;
  // Lets a caller that draws later tell its own step from a newer one: if it kept 7 and the serial
  // is now 8, its step has been replaced.
  ++shownSerial;
  const Node* real = GuideSteps::Target(type);
  // A handle is kept, not a pointer, because the button's node may be destroyed while the step is
  // open; each use looks it up again and tests for null.
  target = real ? real->Handle() : NodeHandle{};
  return true;
}

void UIGuideControllor::Present() {
  if (!IsShowing() || presented) return;
  presented = true;
  const T type = ShownStep();
  if (UIModuleManager* manager = SceneManager()) manager->ShowModule(UISceneModuleType::UIGuide);
  CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::Guide,
                              {"UIGuide", std::string(EnumName(type)) + " max_level" +
                                              std::to_string(PlayerData::Instance().GetCurrentChallengeLevel())});
  shownInFrame = GetWorld().time.frameCount;
  if (type == T::MainInterfaceUpgradeGuide || type == T::CharaterDetailGuide) SetUpgradeCount();
  const StepPanel& step = panels[static_cast<std::size_t>(shown)];
  Node* real = GetWorld().Get(target);
  if (step.panel && step.button && real) {
    step.panel->SetActive(true);
    Node& copy = step.button->GetNode();
    // The same step can be shown more than once, so the old face goes before a new one is copied,
    // and the button is then aimed at the new widget.
    if (Node* old = copy.Find(kFace)) GetWorld().Destroy(*old);
    Node& face = GuideCopy::Copy(*real, copy, kFace);
    step.button->target = face.GetComponent<UIWidget>();
    // The widget's size is taken unscaled, since FollowTarget gives the node itself the real
    // button's scale.
    if (auto* collider = copy.GetComponent<UIBoxCollider>())
      if (const auto* widget = real->GetComponent<UIWidget>()) collider->size = widget->size;
    // The copy must be in place before the hand and the hint are set, as the hint is laid out from
    // the copy's world position.
    FollowTarget();
    // The screen under the step may still be growing in by its own tween: the copy follows
    // once the tweens have moved it, in the frame that draws it, not a frame behind.
    GetWorld().GetTweens().Kill(kFollowTween);
    // The tweened value is ignored; only the repeated callback matters. It loops until
    // CloseOverlay kills it by its id.
    GetWorld()
        .GetTweens()
        .Value(GetNode().Handle(), 0.0f, 1.0f, 1.0f, [this](float) { FollowTarget(); })
        .SetLoops(-1)
        .SetRealtime()
        .SetId(kFollowTween);
    // The hand comes before the hint because PlaceKeyHint reads the hand's parent and stroke to
    // keep clear of it.
    ShowHandAnim(GuideSteps::Hand(type), copy);
    if (KeyHint)
      if (const std::string hint = GuideSteps::KeyHint(type); !hint.empty()) {
        KeyHint->SetText(hint);
        // The words' own width: the label is what the hint keeps on screen and off the hand.
        if (const UI* ui = UI::Current(); ui && ui->GetFont())
          KeyHint->size.x = ui->GetFont()->MeasureLine(hint, KeyHint->fontSize) + 2.0f * KeyHint->outlineWidth;
        PlaceKeyHint(copy);
        KeyHint->GetNode().SetActive(true);
      }
  }
  if (type == T::CharaterDetailGuide) {
    Log::Info("AMAZING NEWS: THE LAST UI GUIDE ELEMENT HAS BEEN SHOWN !");
    AdsIDGrabber::Instance().AfterTutoFinish();
  }
}

// Takes out only the overlay's position, not its scale or rotation, so the result works as a local
// position as long as the root has neither.
glm::vec2 UIGuideControllor::ToOverlay(const Node& node) const {
  return glm::vec2(node.WorldPosition() - GetNode().WorldPosition());
}

// Covers the whole stroke, not just where the hand is now, so the hint need not dodge a moving
// hand. A stroke from (50, -40) to (60, -50) at scale 1 gives a box from (50, -50) to (60, -40),
// widened by half the hand's size on each side.
UIGuideControllor::Reach UIGuideControllor::HandReach() const {
  if (!HandGO || !HandGO->ActiveSelf() || !HandGO->Parent()) return {};
  const Node& copy = *HandGO->Parent();
  const glm::vec2 at = ToOverlay(copy);
  const glm::vec2 scale = glm::vec2(copy.WorldScale());
  const glm::vec2 half = scale * (kHandSize * 0.5f);
  const glm::vec2 from = at + glm::vec2(handFrom) * scale, to = at + glm::vec2(handTo) * scale;
  return {glm::min(from, to) - half, glm::max(from, to) + half};
}

UIGuideControllor::Reach UIGuideControllor::KeyHintArea() const {
  if (!KeyHint) return {};
  const glm::vec2 at = ToOverlay(KeyHint->GetNode());
  const glm::vec2 half = KeyHint->size * 0.5f;
  return {at - half, at + half};
}

UIGuideControllor::Reach UIGuideControllor::BubbleArea() const {
  if (!BubbleTran || !BubbleTran->ActiveSelf() || !bubbleSprite) return {};
  const glm::vec2 at = ToOverlay(*BubbleTran);
  const glm::vec2 half = bubbleSprite->size * glm::vec2(BubbleTran->WorldScale()) * 0.5f;
  return {at - half, at + half};
}

// Under the copy, or over it where the copy sits at the screen's foot, never past the
// screen's sides and never under the hand or the bubble: the hint takes the copy's other
// side, or slides along the copy away from the hand, or steps out past the hand's stroke.
void UIGuideControllor::PlaceKeyHint(const Node& copy) {
  const glm::vec2 screen = InterfaceSpace::kReferenceSize * 0.5f;
  const glm::vec2 size = copy.GetComponent<UIBoxCollider>()->size * glm::vec2(copy.WorldScale());
  const glm::vec2 at = ToOverlay(copy);
  const glm::vec2 half = KeyHint->size * 0.5f;
  // std::clamp needs its lower bound no greater than the upper, so the words must be narrower than
  // the screen less both margins. With a half-width of 640, a margin of 10 and words 200 wide, x =
  // 600 becomes 530.
  const auto clampX = [&](float x) {
    return std::clamp(x, -screen.x + kScreenMargin + half.x, screen.x - kScreenMargin - half.x);
  };
  const auto fits = [&](float y) { return y - half.y >= -screen.y && y + half.y <= screen.y; };
  const Reach hand = HandReach(), bubble = BubbleArea();
  const auto clear = [&](glm::vec2 centre) {
    const Reach words{centre - half, centre + half};
    return !hand.Overlaps(words) && !bubble.Overlaps(words);
  };
  // Measured from the copy's centre to the hint's centre, so kKeyHintGap has to take in half the
  // height of the words too.
  const float gap = size.y * 0.5f + kKeyHintGap;
  const float below = at.y - gap, above = at.y + gap;
  const float first = fits(below) ? below : above, second = first == below ? above : below;
  // Sets the hint edge to edge with the hand's box, on the side towards the copy's centre. With
  // the copy at 0, a hand from 20 to 120 and words 160 wide, the centre goes to -60 and the words
  // end at 20.
  const float aside = clampX((hand.min.x + hand.max.x) * 0.5f < at.x ? hand.max.x + half.x : hand.min.x - half.x);
  // These never come nearer to the copy than the usual gap. With `above` at 80 and half the words'
  // height at 15, a hand reaching 60 leaves 80, while one reaching 100 gives 115; the direction
  // needing the smaller extra shift is tried first.
  const float pastAbove = std::max(above, hand.max.y + half.y), pastBelow = std::min(below, hand.min.y - half.y);
  const bool upIsNearer = pastAbove - above <= below - pastBelow;
  const glm::vec2 tries[] = {{clampX(at.x), first},
                             {clampX(at.x), second},
                             {aside, first},
                             {aside, second},
                             {clampX(at.x), upIsNearer ? pastAbove : pastBelow},
                             {clampX(at.x), upIsNearer ? pastBelow : pastAbove}};
  // If no candidate both fits and is clear, the first one stays, even though it may overlap
  // something.
  glm::vec2 place = tries[0];
  for (const glm::vec2& next : tries)
    if (fits(next.y) && clear(next)) {
      place = next;
      break;
    }
  KeyHint->GetNode().localPosition = glm::vec3(place, 0.0f);
}

// Clears the overlay only: it neither records the step nor resumes the race, which is left to the
// callers.
void UIGuideControllor::CloseOverlay() {
  Hide();
  PublicSceneObject::Instance().SetReceiveAndroidBackKeyEvent(true);
  if (BubbleTran) BubbleTran->SetActive(false);
  GetWorld().GetTweens().Kill(kHandSequence);
  // Left running, this tween would go on calling FollowTarget with no step shown.
  GetWorld().GetTweens().Kill(kFollowTween);
  if (HandGO) {
    // The hand was hung under the step's copy; it returns to the root to be free for the next
    // step.
    HandGO->SetParent(&GetNode());
    HandGO->SetActive(false);
  }
  if (KeyHint) KeyHint->GetNode().SetActive(false);
  // The panel is looked up through `shown`, so this has to come before `shown` is set to 0.
  if (Valid(shown))
    if (Node* panel = panels[static_cast<std::size_t>(shown)].panel) panel->SetActive(false);
  shown = 0;
  target = {};
  GetNode().SetActive(false);
}

// Closes whatever step is open, even one other than `type`. Whether the race resumes depends on
// `type` alone, and it does so even when nothing was open.
void UIGuideControllor::Hide(T type) {
  const bool wasShown = shown == static_cast<int>(type);
  if (wasShown || IsShowing()) CloseOverlay();
  if (GuideSteps::IsRaceStep(type))
    if (GameController* race = GameController::Instance()) race->ResumeGame();
}

// Clicks and keys both arrive here. Race steps and the revive step are queued as a player command
// when commands exist, and `pressed` stays false until PressCopy runs; the other steps are pressed
// at once.
void UIGuideControllor::RequestPress() {
  if (!IsShowing() || pressed) return;
  const bool handsOfTheRace = GuideSteps::IsRaceStep(ShownStep()) || ShownStep() == T::GameRebornGuide;
  if (handsOfTheRace && PlayerCommands::Instance()) {
    PlayerCommands::Press(PlayerCommand::PressGuide);
    return;
  }
  PressCopy();
}

// Returns true only for the call that takes the press. `pressed` is set first, so a second call
// during the closing or the action does nothing until Open clears it.
bool UIGuideControllor::PressCopy() {
  if (!IsShowing() || pressed) return false;
  pressed = true;
  // Read before Hide, which sets `shown` to 0. Recording comes before the action, so whatever the
  // action opens already finds this step done.
  const T type = ShownStep();
  Hide(type);
  GuideSteps::Record(type);
  GuideSteps::Act(type);
  return true;
}

UIButton* UIGuideControllor::CopyOf(T type) const {
  const int value = static_cast<int>(type);
  return Valid(value) ? panels[static_cast<std::size_t>(value)].button : nullptr;
}

// A missing tip is logged, while one marked as not shown is passed over silently; in both cases
// the step carries on without a bubble.
void UIGuideControllor::ShowBubbleTipByID(int id) {
  GuideTextData& tips = GuideTextData::Instance();
  if (!tips.HasKey("Text", std::to_string(id))) {
    Log::Warning("UIGuide: no tip ", id, " in Data/GuideTextData");
    return;
  }
  if (!tips.GetIsShow(id)) return;
  ShowBubbleTip(GuideSteps::WithBindings(tips.GetText(id)), tips.GetPosition(id), tips.GetXScale(id));
}

// Only the sign of `xScale` is used. The tail is built at x = -150: a negative value puts it at
// 150, any other at -150, and the absolute value keeps repeated calls from flipping it back.
void UIGuideControllor::ShowBubbleTip(std::string_view text, glm::vec3 position, float xScale) {
  if (!BubbleTran) return;
  BubbleTran->SetActive(true);
  BubbleTran->localPosition = position;
  if (TipText) TipText->SetText(text);
  // The tail points at the copy: from the bubble's left corner, or mirrored to its right.
  if (Node* tail = BubbleTran->Find("Tail")) tail->localPosition.x = std::abs(tail->localPosition.x) * (xScale < 0.0f ? 1.0f : -1.0f);
}

void UIGuideControllor::ShowHandAnim(DirectionType direction, Node& buttonCopy) {
  if (!HandGO) return;
  HandPlace place = PlaceFor(direction);
  HandGO->SetParent(&buttonCopy);
  HandGO->SetActive(true);
  // The offsets suit a small button: a wider one pushes the hand out to its side.
  const UIBoxCollider* area = buttonCopy.GetComponent<UIBoxCollider>();
  // Only the width beyond a small button counts. If kSmallButtonHalfWidth were 50, a button 260
  // wide would push the hand 80 further out, on the side its offset already points to.
  const float pushed = area ? std::max(0.0f, area->size.x * 0.5f - kSmallButtonHalfWidth) : 0.0f;
  place.offset.x += place.offset.x < 0.0f ? -pushed : pushed;
  HandGO->localPosition = place.offset;
  // HandReach works from these two points, so they must match the stroke tweened below.
  handFrom = place.offset;
  handTo = place.offset + place.travel;
  HandGO->localRotation = glm::quat(glm::radians(place.rotation));
  HandGO->localScale = glm::vec3(1.0f);
  if (handSprite) handSprite->flipHorizontal = place.mirrored;
  Tweens& tweens = GetWorld().GetTweens();
  tweens.Kill(kHandSequence);
  // The yoyo loop runs the hand to and fro without end, until CloseOverlay or the next call here
  // kills the sequence.
  tweens.NewSequence()
      .Append(tweens.LocalMove(HandGO->Handle(), place.offset + place.travel, kHandStroke))
      .SetLoops(-1, LoopType::Yoyo)
      .SetId(kHandSequence)
      .SetTarget(HandGO->Handle());
}

void UIGuideControllor::SetUpgradeCount() {
  // The copies carry the real buttons' badges: only their count is brought up to date.
  const int count = ToolController::GetTipCounnt(kFirstCharacterStateId);
  for (T type : {T::MainInterfaceUpgradeGuide, T::CharaterDetailGuide}) {
    UIButton* copy = CopyOf(type);
    Node* face = copy ? copy->GetNode().Find(kFace) : nullptr;
    if (!face) continue;
    for (const char* badge : {"Badge", "UpgradeCount"})
      if (Node* holder = face->Find(badge)) {
        holder->SetActive(count > 0);
        if (Node* number = holder->Find("Count"))
          if (auto* text = number->GetComponent<UIText>()) text->SetText(std::to_string(count));
      }
  }
}

void UIGuideControllor::MoveBackdrop(int renderLayer) {
  if (TranslucentUIMaskManager* backdrop = TranslucentUIMaskManager::Instance()) backdrop->SetLayer(renderLayer);
}

void UIGuideControllor::Update() {
  // The key that closed the screen before and opened this step is not a press of its copy.
  if (!IsShowing() || GetWorld().time.frameCount == shownInFrame) return;
  if (const Input* input = Input::Current(); input && GuideSteps::KeysPress(ShownStep(), *input)) RequestPress();
}

void UIGuideControllor::LateUpdate() {
  if (IsShowing()) FollowTarget();
}

// The copy stays on its button, which may still be sliding or growing in with its screen. A
// step whose screen went away (a race given up under the revive offer) closes unrecorded.
void UIGuideControllor::FollowTarget() {
  const Node* real = GetWorld().Get(target);
  const T type = ShownStep();
  if (type == T::GamePlayerUIShowTextGuide) return;
  // Target is asked again because a node can still exist after its screen has stopped showing it.
  // Closing through Hide(type) also resumes the race if this was a race step.
  if (!real || GuideSteps::Target(type) != real) {
    Log::Info("UIGuide: the button of ", EnumName(type), " went away; the step closes");
    Hide(type);
    return;
  }
  UIButton* copy = CopyOf(type);
  if (!copy) return;
  Node& node = copy->GetNode();
  node.SetWorldPosition(real->WorldPosition());
  // Dividing by the parent's scale keeps it from counting twice: for a real scale of 1.2 under a
  // parent at 0.8, the local scale is 1.5.
  const glm::vec3 parentScale = node.Parent() ? node.Parent()->WorldScale() : glm::vec3(1.0f);
  node.localScale = real->WorldScale() / parentScale;
  // Placed again on each follow, since the copy may have moved and the bubble opens only after
  // Present has placed the hint.
  if (KeyHint && KeyHint->GetNode().ActiveSelf()) PlaceKeyHint(node);
}
