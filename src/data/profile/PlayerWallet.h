#pragma once
#include <optional>
#include <string_view>

#include "data/profile/PlayerData.h"

// Paying a price named by its currency's text, as the tables write it ("Coin", "Jewel"). A
// price in any other currency is refused rather than given away: the table row is wrong, and
// the caller logs it.
namespace PlayerWallet {

enum class PayResult { Paid, Short, Refused };

// Coin or Jewel for their names; nothing for any other text.
std::optional<PlayerData::ItemType> Currency(std::string_view name);
// Whether the player holds `cost` of the currency (false for an unknown one).
bool CanPay(std::string_view currency, int cost);
// Removes `cost` of the currency when the player holds it; otherwise changes nothing. A price
// in an unknown currency or below 0 is Refused.
PayResult Pay(std::string_view currency, int cost);

}  // namespace PlayerWallet
