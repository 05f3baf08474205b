#pragma once
#include "shared/EnumNames.h"

// The kinds of stored items, keys of the profile's "Item" map by member name. Declared apart
// from the profile so that tables can name item kinds without pulling the profile in;
// `PlayerData::ItemType` is this type.
enum class PlayerDataItemType {
  Coin = 1,
  Jewel = 2,
  Strength = 3,
  DoubleCoin = 4,
  FlyBomb = 5,
  ProtectShield = 6,
  SpeedUp = 7,
  ChangeToRobot = 8,
  AddTime = 9,
  Apple = 10,
  Pear = 11,
  Banana = 12,
  Grape = 13,
  Ginseng = 14,
  Ganoderma = 15,
  Magnet = 16,
  ExtraPower = 17,
  ColorEgg = 18,
  Score = 19,
};

template <>
struct EnumNames<PlayerDataItemType> {
  using E = PlayerDataItemType;
  static constexpr std::array<std::pair<E, std::string_view>, 19> members{{
      {E::Coin, "Coin"},
      {E::Jewel, "Jewel"},
      {E::Strength, "Strength"},
      {E::DoubleCoin, "DoubleCoin"},
      {E::FlyBomb, "FlyBomb"},
      {E::ProtectShield, "ProtectShield"},
      {E::SpeedUp, "SpeedUp"},
      {E::ChangeToRobot, "ChangeToRobot"},
      {E::AddTime, "AddTime"},
      {E::Apple, "Apple"},
      {E::Pear, "Pear"},
      {E::Banana, "Banana"},
      {E::Grape, "Grape"},
      {E::Ginseng, "Ginseng"},
      {E::Ganoderma, "Ganoderma"},
      {E::Magnet, "Magnet"},
      {E::ExtraPower, "ExtraPower"},
      {E::ColorEgg, "ColorEgg"},
      {E::Score, "Score"},
  }};
};
