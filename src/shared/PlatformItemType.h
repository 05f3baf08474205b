#pragma once
#include "shared/EnumNames.h"

// The mobile operator the build is sold through.
enum class PlatformItemType {
  YiDong = 0,
  DianXin = 1,
  LianTong = 2,
};

// Whether the channel supplies its own exit dialog (SDK) or the game shows its own (Default).
enum class ChannelItemType {
  SDK = 0,
  Default = 1,
};

template <>
struct EnumNames<PlatformItemType> {
  using E = PlatformItemType;
  static constexpr std::array<std::pair<E, std::string_view>, 3> members{{
      {E::YiDong, "YiDong"},
      {E::DianXin, "DianXin"},
      {E::LianTong, "LianTong"},
  }};
};

template <>
struct EnumNames<ChannelItemType> {
  using E = ChannelItemType;
  static constexpr std::array<std::pair<E, std::string_view>, 2> members{{
      {E::SDK, "SDK"},
      {E::Default, "Default"},
  }};
};
