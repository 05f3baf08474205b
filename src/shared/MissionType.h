#pragma once
#include "shared/EnumNames.h"

// The kinds of level mission; each mission achieved in a race is one star.
enum class MissionType {
  LimitTime = 0,
  Ranking = 1,
  Coin = 2,
  Crash = 3,
  Item = 4,
  BeHitByItem = 5,
  SpeedUp = 6,
  CrashCar = 7,
};

template <>
struct EnumNames<MissionType> {
  using E = MissionType;
  static constexpr std::array<std::pair<E, std::string_view>, 8> members{{
      {E::LimitTime, "LimitTime"},
      {E::Ranking, "Ranking"},
      {E::Coin, "Coin"},
      {E::Crash, "Crash"},
      {E::Item, "Item"},
      {E::BeHitByItem, "BeHitByItem"},
      {E::SpeedUp, "SpeedUp"},
      {E::CrashCar, "CrashCar"},
  }};
};
