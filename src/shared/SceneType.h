#pragma once
#include "shared/EnumNames.h"

// The two scenes; a member's name is also the name of the scene to load.
enum class SceneType {
  UIScene = 0,
  GameScene = 1,
};

template <>
struct EnumNames<SceneType> {
  static constexpr std::array<std::pair<SceneType, std::string_view>, 2> members{{
      {SceneType::UIScene, "UIScene"},
      {SceneType::GameScene, "GameScene"},
  }};
};
