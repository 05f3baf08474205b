#pragma once
#include <string>
#include <vector>

#include "data/tables/IData.h"
#include "platform/Singleton.h"

// The seven days of the sign-in cycle. A reward entry is a reward id, or a character offer
// written as a model id and a fallback reward id joined by "^".
class SignInData : public IData, public orvik::SingletonBase<SignInData> {
 public:
  SignInData() : IData("Data/SignInData") {}

  std::vector<std::string> GetRewardIdArr(int id) { return ReadStringArray("RewardId", id); }
  std::vector<int> GetRewardCountArr(int id) { return ReadIntArray("RewardCount", id); }
  const std::string& GetTitle(int id) { return GetProperty("Title", id); }
};
