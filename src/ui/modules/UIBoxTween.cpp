/*
 * Opens and closes a module by sliding or scaling its node. Show starts from a hidden pose, while
 * Hide starts from wherever the node is and deactivates it at the end. Both stop running tweens
 * first, so an open and a close do not pull on the node together. With tweens disabled or quality
 * below High, the change happens at once.
 */
#include "ui/modules/UIBoxTween.h"

#include "platform/Node.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "ui/modules/QualitySetting.h"

using namespace orvik;

// Holds the node's name, so renaming the node during a tween would keep StopTweens from finding
// it.
std::string UIBoxTween::Id(const char* kind) const { return kind + GetNode().Name(); }

void UIBoxTween::StopTweens() {
  Tweens& tweens = GetWorld().GetTweens();
  tweens.Kill(Id("Show"));
  tweens.Kill(Id("Hide"));
}

void UIBoxTween::Show() {
  StopTweens();
  Node& node = GetNode();
  if (!TweenEnabled) {
    node.localPosition = ShowPos;
    node.localScale = ShowScale;
    return;
  }
  const bool slides = ShowTweenMode <= _ShowTweenMode::BottomToTop;
  if (slides) {
    const glm::vec3 from[] = {LeftHidePos, RightHidePos, TopHidePos, BottomHidePos};
    node.localPosition = from[static_cast<int>(ShowTweenMode)];
    // An earlier scaling close can have left the scale at its hidden value, so a slide resets it
    // too.
    node.localScale = ShowScale;
  } else {
    const glm::vec3 from[] = {HideScale, HorizontalHideScale, VerticalHideScale};
    node.localPosition = ShowPos;
    // Subtracting Enlarge turns the mode into an array index: Enlarge itself gives 0, HideScale.
    node.localScale = from[static_cast<int>(ShowTweenMode) - static_cast<int>(_ShowTweenMode::Enlarge)];
  }
  if (!QualitySetting::IsHighQuality()) {
    node.localPosition = ShowPos;
    node.localScale = ShowScale;
    return;
  }
  Tweens& tweens = GetWorld().GetTweens();
  Tween motion = slides ? tweens.LocalMove(node.Handle(), ShowPos, ShowDuration)
                        : tweens.Scale(node.Handle(), ShowScale, ShowDuration);
  motion.SetEase(ShowEaseType).SetId(Id("Show"));
}

void UIBoxTween::Hide() {
  StopTweens();
  Node& node = GetNode();
  if (!TweenEnabled) {
    HideCallBack();
    return;
  }
  const bool slides = HideTweenMode <= _HideTweenMode::BottomToTop;
  if (slides) {
    // Sides are swapped against Show: index 0 enters from the left there and leaves to the right
    // here.
    const glm::vec3 to[] = {RightHidePos, LeftHidePos, BottomHidePos, TopHidePos};
    hidePos = to[static_cast<int>(HideTweenMode)];
  } else {
    const glm::vec3 to[] = {HideScale, HorizontalHideScale, VerticalHideScale};
    hideScale = to[static_cast<int>(HideTweenMode) - static_cast<int>(_HideTweenMode::Shrink)];
  }
  if (!QualitySetting::IsHighQuality()) {
    if (slides) node.localPosition = hidePos;
    else node.localScale = hideScale;
    HideCallBack();
    return;
  }
  Tweens& tweens = GetWorld().GetTweens();
  Tween motion = slides ? tweens.LocalMove(node.Handle(), hidePos, HideDuration)
                        : tweens.Scale(node.Handle(), hideScale, HideDuration);
  motion.SetEase(HideEasyType).SetId(Id("Hide")).OnComplete([this] { HideCallBack(); });
}

void UIBoxTween::HideCallBack() { GetNode().SetActive(false); }
