/*
 * Draws a tip row by weight, using running sums that the constructor builds once.
 */
#include "data/tables/TipsData.h"

#include "platform/Device.h"

using namespace orvik;

TipsData::TipsData() : IData("Data/TipsData") {
  if (DataRow <= 0) return;
  proportionSums.assign(DataRow, 0);
  for (int i = 1; i < DataRow; ++i) proportionSums[i] = proportionSums[i - 1] + GetProportion(i);
}

int TipsData::GetRandomId() {
  if (proportionSums.empty()) return 0;
  int draw = Device::Presentation().Range(0, proportionSums.back());
  // The first sum above the draw wins: weights 2 and 3 give sums 0, 2, 5, so 1 picks row 1 and 2
  // picks row 2.
  for (int i = 1; i < static_cast<int>(proportionSums.size()); ++i)
    if (draw < proportionSums[i]) return i;
  return 0;
}
