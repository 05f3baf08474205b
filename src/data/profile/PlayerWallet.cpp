/*
 * Matches a price's currency text to a PlayerData item and compares the balance before reducing
 * it, so a refused or unaffordable price changes nothing.
 */
#include "data/profile/PlayerWallet.h"

namespace PlayerWallet {

std::optional<PlayerData::ItemType> Currency(std::string_view name) {
  if (name == "Coin") return PlayerData::ItemType::Coin;
  if (name == "Jewel") return PlayerData::ItemType::Jewel;
  return std::nullopt;
}

bool CanPay(std::string_view currency, int cost) {
  const std::optional<PlayerData::ItemType> type = Currency(currency);
  return type && cost >= 0 && PlayerData::Instance().GetItemNum(*type) >= cost;
}

PayResult Pay(std::string_view currency, int cost) {
  const std::optional<PlayerData::ItemType> type = Currency(currency);
  // Tested before CanPay, which also answers false here and would turn Refused into Short.
  if (!type || cost < 0) return PayResult::Refused;
  if (!CanPay(currency, cost)) return PayResult::Short;
  PlayerData::Instance().ReduceItemNum(*type, cost);
  return PayResult::Paid;
}

}  // namespace PlayerWallet
