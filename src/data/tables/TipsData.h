#pragma once
#include <string>
#include <vector>

#include "data/tables/IData.h"
#include "platform/Singleton.h"

// Tips shown during races, drawn by weight.
class TipsData : public IData, public orvik::SingletonBase<TipsData> {
 public:
  TipsData();

  const std::string& GetContent(int id) { return GetProperty("Content", id); }
  int GetProportion(int id) { return ReadInt("Proportion", id); }
  // A row drawn with chances in proportion to "Proportion", from the presentation stream. Only
  // rows 1 … row count - 1 are ever drawn; 0 when no row has weight.
  int GetRandomId();
  const std::string& GetRandomContent() { return GetContent(GetRandomId()); }

 private:
  // Running sums of the weights: S[0] = 0, S[i] = S[i - 1] + weight of row i.
  std::vector<int> proportionSums;
};
