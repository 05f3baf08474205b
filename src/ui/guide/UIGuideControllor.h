#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/NodeHandle.h"
#include "shared/UIGuideType.h"
#include "ui/modules/UIBoxBase.h"

namespace orvik {
class Node;
class Pool;
class UIButton;
class UISprite;
class UIText;
}  // namespace orvik

// Where the pointing hand sits beside the button it points at.
enum class DirectionType : std::int32_t { LeftUp = 0, RightUp = 1, LeftDown = 2, RightDown = 3 };

// The tutorial's overlay, in the menu and in the race: over the dimmed real screen it shows a
// copy of the one button the player is to press, a hand moving back and forth beside it and,
// for most steps, a speech bubble with a tip. Only the copy can be pressed (by a tap, by
// Enter, or by the key that presses the real button); pressing it closes the overlay and does
// what the real button does, and some steps are then recorded as done in the profile.
class UIGuideControllor : public UIBoxBase {
 public:
  static constexpr int kSteps = 15;  // indexed by the step's value; there is no step 0
  static constexpr float kHandStroke = 0.5f;
  static constexpr glm::vec3 LeftUpHandPos{-40.0f, 35.0f, 0.0f};
  static constexpr glm::vec3 RightUpHandPos{40.0f, 35.0f, 0.0f};
  static constexpr glm::vec3 LeftDownHandPos{-50.0f, -10.0f, 0.0f};
  static constexpr glm::vec3 RightDownHandPos{50.0f, -10.0f, 0.0f};
  static constexpr glm::vec3 LeftUpHandRotation{0.0f, 0.0f, 270.0f};
  static constexpr glm::vec3 RightUpHandRotation{0.0f, 0.0f, 90.0f};
  static constexpr glm::vec3 LeftDownHandRotation{0.0f, 0.0f, 330.0f};
  static constexpr glm::vec3 RightDownHandRotation{0.0f, 0.0f, 30.0f};
  static constexpr glm::vec3 LeftUpMovePos{-60.0f, 55.0f, 0.0f};
  static constexpr glm::vec3 RightUpMovePos{60.0f, 55.0f, 0.0f};
  static constexpr glm::vec3 LeftDownMovePos{-70.0f, -30.0f, 0.0f};
  static constexpr glm::vec3 RightDownMovePos{70.0f, -30.0f, 0.0f};
  static constexpr const char* kHandSequence = "HandQuence";
  static constexpr const char* kFollowTween = "GuideCopyFollow";
  static constexpr float kKeyHintGap = 16.0f;
  static constexpr float kSmallButtonHalfWidth = 60.0f;
  static constexpr float kKeyHintHeight = 30.0f;
  // Words kept this far from the screen's sides.
  static constexpr float kScreenMargin = 8.0f;
  // The hand's picture, square, in interface units.
  static constexpr float kHandSize = 96.0f;

  // A step's panel and the copy of its button on it.
  struct StepPanel {
    orvik::Node* panel = nullptr;
    orvik::UIButton* button = nullptr;
  };
  std::array<StepPanel, kSteps> panels{};
  orvik::Node* HandGO = nullptr;
  orvik::UISprite* handSprite = nullptr;
  orvik::Node* BubbleTran = nullptr;
  orvik::UISprite* bubbleSprite = nullptr;
  orvik::UIText* TipText = nullptr;
  // Which key presses the copy, under it.
  orvik::UIText* KeyHint = nullptr;

  // The overlay of the scene that is running, or null where it has none.
  static UIGuideControllor* Instance();
  // A step is on screen in either scene: everything but its copy waits.
  static bool IsGuiding();
  static void RegisterTemplate(orvik::Pool& uiModules);

  // The module's own operations.
  void Init() override;
  void Show() override;
  void Hide() override;
  // The back key is not the player's while a step is shown.
  void Back() override {}
  void Update() override;
  void LateUpdate() override;

  // Opens the overlay for one step. A step whose button this game does not show is not
  // opened: it is recorded as its press would record it, so the tutorial never waits for a
  // press that cannot come. False when nothing was shown.
  bool Show(UIGuideType type);
  // Show in two halves. Open makes `type` the step that waits for its press (false as Show
  // would be); Present draws its copy, hand and key hint. The race's rules open a step in the
  // fixed step, where its press may come, and it is drawn in the frame after.
  bool Open(UIGuideType type);
  void Present();
  // Whether Show would open the overlay for `type` now: its button is on screen.
  bool CanShow(UIGuideType type) const;
  void Hide(UIGuideType type);
  void ShowBubbleTipByID(int id);
  void ShowBubbleTip(std::string_view text, glm::vec3 position, float xScale);
  void ShowHandAnim(DirectionType direction, orvik::Node& target);
  // The upgrade steps' copies show the main screen's badge count.
  void SetUpgradeCount();
  // The veil under the copy moves to a dialog tier's render layer: the last lessons keep the
  // showcase and the level detail clear of the veil of the overlay's own tier.
  static void MoveBackdrop(int renderLayer);
  static constexpr int kMainScreenLessonLayer = 11;
  static constexpr int kLevelInfoLessonLayer = 12;

  // The step on screen, if any.
  bool IsShowing() const { return shown != 0; }
  UIGuideType ShownStep() const { return static_cast<UIGuideType>(shown); }
  // What a tap, a key or the bot does to the copy: a race's step (and the revive's) is a press
  // of the player's hands, acting in the race's next fixed step; the others act now.
  void RequestPress();
  // Where the hand reaches over its stroke, in the overlay's space (nothing while it is hidden).
  struct Reach {
    glm::vec2 min{0.0f}, max{0.0f};
    bool Empty() const { return max.x <= min.x || max.y <= min.y; }
    bool Overlaps(const Reach& other) const {
      return !Empty() && !other.Empty() && min.x < other.max.x && other.min.x < max.x && min.y < other.max.y &&
             other.min.y < max.y;
    }
  };
  Reach HandReach() const;
  // Where the key hint's words and the bubble are drawn, in the overlay's space.
  Reach KeyHintArea() const;
  Reach BubbleArea() const;
  // Presses the copy of the step on screen; false when none is shown.
  bool PressCopy();
  // Counts the steps shown so far: tells one showing of a step from the next.
  int ShownSerial() const { return shownSerial; }
  // The copy of a step's button, for tests and the bot.
  orvik::UIButton* CopyOf(UIGuideType type) const;

 private:
  void CloseOverlay();
  void PlaceKeyHint(const orvik::Node& copy);
  glm::vec2 ToOverlay(const orvik::Node& node) const;
  void FollowTarget();
  void PressByKeys();

  int shown = 0;
  orvik::NodeHandle target;
  // The copy is pressed once: a second tap in the same frame must not repeat the step.
  bool pressed = false;
  long long shownInFrame = -1;
  int shownSerial = 0;
  bool presented = false;
  // The hand's stroke from and to, in the space of the copy it points at.
  glm::vec3 handFrom{0.0f}, handTo{0.0f};
};
