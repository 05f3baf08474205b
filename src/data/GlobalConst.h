#pragma once
#include <array>

#include <glm/vec3.hpp>

#include "shared/SceneType.h"
#include "shared/UISceneModuleType.h"

// Flags that outlive a scene and constants shared by several screens.
class GlobalConst {
 public:
  static inline bool FirstIn = true;
  // Today's sign-in reward has been collected.
  static inline bool IsSignIn = false;
  // The dialog the menu scene reopens when it has loaded.
  static inline UISceneModuleType ShowModuleType = UISceneModuleType::MainInterface;
  static inline SceneType SceneName = SceneType::UIScene;
  static inline bool IsReady = false;
  static inline bool IsUIReady = false;

  // Panel slide time (seconds) and the positions panels slide between.
  static constexpr float PlayTime = 0.4f;
  static inline const glm::vec3 ShowPos{0.0f, 0.0f, 0.0f};
  static inline const glm::vec3 LeftHidePos{-1000.0f, 0.0f, 0.0f};
  static inline const glm::vec3 RightHidePos{1000.0f, 0.0f, 0.0f};
  static inline const glm::vec3 TopHidePos{0.0f, 1000.0f, 0.0f};
  static inline const glm::vec3 BottomHidePos{0.0f, -1000.0f, 0.0f};

  // The five lane offsets across the road.
  static constexpr std::array<float, 5> lanes{-0.74f, -0.37f, 0.0f, 0.37f, 0.74f};

  // The number of levels: the rows of the level settings table.
  static int MaxLevel();
  // The level whose completion opens the endless mode; lower in the review and free editions.
  static int UnlockWujinLevel();
  static bool StartGameGuideEnabled();
  static bool CharaterDetailGuideEnabled();
  static bool LeftRoleGuideEnabled();
};
