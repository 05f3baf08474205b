/*
 * Prices a model's next step from ModelData and works out which steps the player's balance covers,
 * without spending anything.
 */
#include "data/ToolController.h"

#include "data/IDTool.h"
#include "data/profile/PlayerWallet.h"
#include "data/tables/ModelData.h"

ToolController::StepPrice ToolController::GetStepPrice(int modelId) {
  ModelData& models = ModelData::Instance();
  return {models.GetUpgradeCostType(modelId), models.GetUpgradeCost(modelId)};
}

bool ToolController::CanStepUp(int modelId) {
  return IDTool::GetModelLevel(modelId) < ModelData::Instance().GetMaxLevel(modelId);
}

int ToolController::GetTipCounnt(int modelId) {
  if (IDTool::GetModelLevel(modelId) == 0) {
    const StepPrice price = GetStepPrice(modelId);
    return PlayerWallet::CanPay(price.currency, price.cost) ? 1 : 0;
  }
  PlayerData& player = PlayerData::Instance();
  int coins = player.GetItemNum(PlayerData::ItemType::Coin);
  int jewels = player.GetItemNum(PlayerData::ItemType::Jewel);
  int count = 0;
  // Walks up the levels as if paying: the cost of each step is taken from local copies of the
  // balances, and the first step that cannot be paid ends the count. With 250 coins and costs of
  // 100 coins each the count is 2.
  for (int id = modelId; CanStepUp(id); ++id) {
    const StepPrice price = GetStepPrice(id);
    const std::optional<PlayerData::ItemType> currency = PlayerWallet::Currency(price.currency);
    if (!currency || price.cost < 0) break;
    int& left = *currency == PlayerData::ItemType::Coin ? coins : jewels;
    if (left < price.cost) break;
    left -= price.cost;
    ++count;
  }
  return count;
}
