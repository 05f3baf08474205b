#pragma once
#include "shared/EnumNames.h"

// The build's edition, which switches a few rules (free currency, the endless unlock level).
enum class PayVersionItemType {
  LiBaoBai = 0,
  LiBaoHei = 1,
  ShenHe = 2,
  ChangWan = 3,
  XiaoMiShenHe = 4,
  XiaoMiTuiGuang = 5,
  GuangDian = 6,
};

template <>
struct EnumNames<PayVersionItemType> {
  using E = PayVersionItemType;
  static constexpr std::array<std::pair<E, std::string_view>, 7> members{{
      {E::LiBaoBai, "LiBaoBai"},
      {E::LiBaoHei, "LiBaoHei"},
      {E::ShenHe, "ShenHe"},
      {E::ChangWan, "ChangWan"},
      {E::XiaoMiShenHe, "XiaoMiShenHe"},
      {E::XiaoMiTuiGuang, "XiaoMiTuiGuang"},
      {E::GuangDian, "GuangDian"},
  }};
};
