/*
 * Numbers the tutorial steps 1 to 14 and pairs each with the text that ParseEnum and EnumName use
 * to convert it.
 */
#pragma once
#include <cstdint>

#include "shared/EnumNames.h"

// The tutorial steps; the profile keeps one pending flag per step under its member name.
// There is no step 0.
enum class UIGuideType : std::int32_t {
  LevelInfoGuide = 1,
  MainInterfaceUpgradeGuide = 2,
  MainInterfaceStartGameGuide = 3,
  // This spelling is also the text in the table below, and so the profile's key; changing that
  // text would stop flags stored under the old one from being found.
  CharaterDetailGuide = 4,
  GameRebornGuide = 5,
  GameEndingScoreNextGuide = 6,
  GameEndingScoreCloseGuide = 7,
  GamePlayerUILeftGuide = 8,
  GamePlayerUIRightGuide = 9,
  GamePlayerUIUseCurPropGuide = 10,
  GamePlayerUIUseFlyBmobGuide = 11,
  GamePlayerUIUseSpeedupGuide = 12,
  GamePlayerUIShowTextGuide = 13,
  LeftRoleGuide = 14,
};

template <>
struct EnumNames<UIGuideType> {
  using E = UIGuideType;
  // A new step needs its own entry and a higher count. A count above the number of entries would
  // leave a pair of 0 and empty text, and ParseEnum would then turn empty text into step 0.
  static constexpr std::array<std::pair<E, std::string_view>, 14> members{{
      {E::LevelInfoGuide, "LevelInfoGuide"},
      {E::MainInterfaceUpgradeGuide, "MainInterfaceUpgradeGuide"},
      {E::MainInterfaceStartGameGuide, "MainInterfaceStartGameGuide"},
      {E::CharaterDetailGuide, "CharaterDetailGuide"},
      {E::GameRebornGuide, "GameRebornGuide"},
      {E::GameEndingScoreNextGuide, "GameEndingScoreNextGuide"},
      {E::GameEndingScoreCloseGuide, "GameEndingScoreCloseGuide"},
      {E::GamePlayerUILeftGuide, "GamePlayerUILeftGuide"},
      {E::GamePlayerUIRightGuide, "GamePlayerUIRightGuide"},
      {E::GamePlayerUIUseCurPropGuide, "GamePlayerUIUseCurPropGuide"},
      {E::GamePlayerUIUseFlyBmobGuide, "GamePlayerUIUseFlyBmobGuide"},
      {E::GamePlayerUIUseSpeedupGuide, "GamePlayerUIUseSpeedupGuide"},
      {E::GamePlayerUIShowTextGuide, "GamePlayerUIShowTextGuide"},
      {E::LeftRoleGuide, "LeftRoleGuide"},
  }};
};
