/*
 * Numbers the props 11 to 25 and pairs each with its text for ParseEnum and EnumName.
 */
#pragma once
#include "shared/EnumNames.h"

// The props; the values are the ids of the prop table's rows and of prop pick-ups.
enum class PropType {
  SpeedUp = 11,
  // The text is spelled "FlyBmob" here but "FlyBomb" in PlayerDataItemType, and the numbers differ
  // too (12 and 5), so neither text nor value carries over between the two enumerations.
  FlyBmob = 12,
  Shield = 13,
  ShapeShift = 14,
  Missile = 15,
  BananaPeel = 16,
  Mushroom = 17,
  FireBall = 18,
  Mine = 19,
  Gloves = 20,
  CuttleFish = 21,
  GreenTurtleShell = 22,
  RedTurtleShell = 23,
  Lighting = 24,
  SpeedAdd = 25,
};

template <>
struct EnumNames<PropType> {
  using E = PropType;
  static constexpr std::array<std::pair<E, std::string_view>, 15> members{{
      {E::SpeedUp, "SpeedUp"},
      {E::FlyBmob, "FlyBmob"},
      {E::Shield, "Shield"},
      {E::ShapeShift, "ShapeShift"},
      {E::Missile, "Missile"},
      {E::BananaPeel, "BananaPeel"},
      {E::Mushroom, "Mushroom"},
      {E::FireBall, "FireBall"},
      {E::Mine, "Mine"},
      {E::Gloves, "Gloves"},
      {E::CuttleFish, "CuttleFish"},
      {E::GreenTurtleShell, "GreenTurtleShell"},
      {E::RedTurtleShell, "RedTurtleShell"},
      {E::Lighting, "Lighting"},
      {E::SpeedAdd, "SpeedAdd"},
  }};
};
