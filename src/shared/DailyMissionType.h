#pragma once
#include "shared/EnumNames.h"

// What a daily mission counts; the daily mission table's "missionType" holds the member names.
enum class DailyMissionType {
  UseProp = 0,
  ClassModel = 1,
  LevelModel = 2,
};

template <>
struct EnumNames<DailyMissionType> {
  using E = DailyMissionType;
  static constexpr std::array<std::pair<E, std::string_view>, 3> members{{
      {E::UseProp, "UseProp"},
      {E::ClassModel, "ClassModel"},
      {E::LevelModel, "LevelModel"},
  }};
};
