/*
 * Gives the track item categories fixed numbers and pairs each with its exact text, so that
 * ParseEnum and EnumName can convert between the two.
 */
#pragma once
#include "shared/EnumNames.h"

// Authoring categories of the items laid along the track.
enum class EditItemType {
  PickupProp = 0,
  RoadProp = 1,
  Obstacle = 2,
  Traffic = 3,
  Other = 4,
};

template <>
struct EnumNames<EditItemType> {
  using E = EditItemType;
  static constexpr std::array<std::pair<E, std::string_view>, 5> members{{
      {E::PickupProp, "PickupProp"},
      {E::RoadProp, "RoadProp"},
      {E::Obstacle, "Obstacle"},
      {E::Traffic, "Traffic"},
      {E::Other, "Other"},
  }};
};
