/*
 * Loads the price and labels of a revive from the settings and shares one copy with the game. Load
 * starts from the defaults and replaces each field on its own, so one bad entry does not discard
 * the others.
 */
#include "outcome/revive/ReviveOffer.h"

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "shared/EnumNames.h"

using namespace orvik;

ReviveOffer ReviveOffer::Load() {
  ReviveOffer offer;
  const std::optional<std::string> text = Resources::LoadText("Config/Revive");
  const std::optional<Json> document = text ? JsonText::Parse(*text, "Config/Revive") : std::nullopt;
  if (!document || !document->is_object()) {
    Log::Error("Config/Revive is missing or unreadable: revives keep their default price");
    return offer;
  }
  const Json& config = *document;
  // A value of 0 leaves no free revives from the allowance, since 0 used is not less than 0.
  if (config.contains("FreeRebornTimes") && config["FreeRebornTimes"].is_number_integer())
    offer.freeRebornTimes = config["FreeRebornTimes"].get<int>();
  if (config.contains("PriceItemType") && config["PriceItemType"].is_string()) {
    if (auto type = ParseEnum<PlayerDataItemType>(config["PriceItemType"].get<std::string>()))
      offer.priceItemType = *type;
    else
      Log::Error("Config/Revive: \"PriceItemType\" names no item; the price stays in jewels");
  }
  // A price of nothing would make every revive free.
  if (config.contains("PriceCount") && config["PriceCount"].is_number_integer() && config["PriceCount"].get<int>() > 0)
    offer.priceCount = config["PriceCount"].get<int>();
  if (config.contains("FreeLabel") && config["FreeLabel"].is_string()) offer.freeLabel = config["FreeLabel"].get<std::string>();
  if (config.contains("PaidLabel") && config["PaidLabel"].is_string()) offer.paidLabel = config["PaidLabel"].get<std::string>();
  return offer;
}

// The file is read on the first call only; later edits to it are not seen, and the reference stays
// valid while the program runs.
const ReviveOffer& ReviveOffer::Current() {
  static const ReviveOffer offer = Load();
  return offer;
}
