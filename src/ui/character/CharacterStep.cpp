/*
 * Takes one step for a character id: checks that a higher level exists, prices the step, charges
 * the wallet, and only then stores the new id and sends the events. The early returns all come
 * before the model state is written.
 */
#include "ui/character/CharacterStep.h"

#include "data/IDTool.h"
#include "data/ToolController.h"
#include "data/profile/PlayerData.h"
#include "data/profile/PlayerWallet.h"
#include "data/tables/ModelData.h"
#include "platform/Log.h"
#include "services/analytics/CollectInfoEvent.h"

using namespace orvik;

namespace CharacterStep {

Outcome Take(int modelId) {
  ModelData& models = ModelData::Instance();
  // Starts as Refused with newId 0, so the refusing paths return it without setting a result.
  Outcome outcome;
  if (!ToolController::CanStepUp(modelId)) {
    Log::Warning("Character ", modelId, " is at its top level (", models.GetMaxLevel(modelId), "); no step to take");
    return outcome;
  }
  const ToolController::StepPrice price = ToolController::GetStepPrice(modelId);
  outcome.currency = price.currency;
  switch (PlayerWallet::Pay(price.currency, price.cost)) {
    case PlayerWallet::PayResult::Refused:
      Log::Error(models.FileName, " row ", ModelData::GetValidId(modelId), ": UpgradeCost ", price.cost,
                 " in UpgradeCostType \"", price.currency, "\" is not a price in coins or jewels; the step is refused");
      return outcome;
    case PlayerWallet::PayResult::Short: {
      outcome.result = Result::Short;
      const int held = PlayerData::Instance().GetItemNum(*PlayerWallet::Currency(price.currency));
      // A price of 500 with 320 held gives 180 missing.
      outcome.missing = price.cost - held;
      return outcome;
    }
    case PlayerWallet::PayResult::Paid: break;
  }
  outcome.result = Result::Done;
  // An id is type × 100 plus the level, so adding one is the next level: 300 unlocks as 301, then
  // 301 becomes 302.
  outcome.newId = modelId + 1;
  PlayerData::Instance().UpdateModelState(outcome.newId);
  const std::string& name = models.GetName(outcome.newId);
  using Event = CollectInfoEvent::EventType;
  // Reaching level 1 means this step was the unlock; higher levels count as upgrades.
  if (IDTool::GetModelLevel(outcome.newId) == 1)
    CollectInfoEvent::SendEvent(Event::Player_WakeUp, {"Role call", name});
  else
    CollectInfoEvent::SendEvent(Event::Player_Upgrade, {"Name", name, "ModelId", std::to_string(outcome.newId)});
  // What the step was paid with.
  CollectInfoEvent::SendGiftEvent(price.currency == "Jewel" ? Event::Gift_Jewel : Event::Gift_Coin,
                                  CollectInfoEvent::GiftEventType::Pay, {"Name", name});
  return outcome;
}

}  // namespace CharacterStep
