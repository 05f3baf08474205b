/*
 * Weighs each offer's price against what the player holds and carries out the exchange. ProgressOf
 * makes the whole decision; Convert and the badge count both go by its convertFlag, so they agree
 * on what can be converted. Stock and price are read again on each call.
 */
#include "data/daily/ConvertCenter.h"

#include "data/profile/PlayerData.h"
#include "data/tables/ConvertCenterData.h"
#include "platform/Log.h"

using namespace orvik;

ConvertCenter::Progress ConvertCenter::ProgressOf(int id) {
  ConvertCenterData& offers = ConvertCenterData::Instance();
  Progress progress;
  progress.fruitCount = PlayerData::Instance().GetItemNum(offers.GetFruitItemType(id));
  progress.totalCount = offers.GetMaterialCount(id);
  // Leaving here avoids a division by zero below and keeps convertFlag false, which is what makes
  // Convert refuse the row and the badge skip it.
  if (progress.totalCount < 1) {
    Log::Error(offers.FileName, " row ", id, ": a material count of ", progress.totalCount, " is not a price; the offer is closed");
    return progress;
  }
  progress.ratio = static_cast<float>(progress.fruitCount) / static_cast<float>(progress.totalCount);
  progress.convertFlag = progress.fruitCount >= progress.totalCount;
  return progress;
}

bool ConvertCenter::Convert(int id) {
  const Progress progress = ProgressOf(id);
  if (!progress.convertFlag) return false;
  ConvertCenterData& offers = ConvertCenterData::Instance();
  PlayerData& profile = PlayerData::Instance();
  profile.ReduceItemNum(offers.GetFruitItemType(id), progress.totalCount);
  profile.AddItemNum(offers.GetItemType(id), 1);
  return true;
}

int ConvertCenter::ConvertibleCount() {
  const int rows = ConvertCenterData::Instance().GetDataRow();
  int count = 0;
  for (int id = 1; id <= rows; ++id) count += ProgressOf(id).convertFlag ? 1 : 0;
  return count;
}

int ConvertCenterBadgeCount() { return ConvertCenter::ConvertibleCount(); }
