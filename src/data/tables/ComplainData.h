/*
 * Loads a comma-separated table when constructed and reads two of its text columns, by row id or
 * by channel.
 */
#pragma once
#include <string>

#include "data/tables/IData.h"
#include "platform/Singleton.h"

// The contact channels of the feedback screen.
class ComplainData : public IData, public orvik::SingletonBase<ComplainData> {
 public:
  // The values are row ids, because the overloads below cast them straight to one: Email reads row
  // 2.
  enum class ComplainType { Phone = 1, Email = 2 };

  ComplainData() : IData("Data/ComplainData") {}

  const std::string& GetDesc(int id) { return GetProperty("Desc", id); }
  const std::string& GetContent(int id) { return GetProperty("Content", id); }
  const std::string& GetDesc(ComplainType type) { return GetDesc(static_cast<int>(type)); }
  const std::string& GetContent(ComplainType type) { return GetContent(static_cast<int>(type)); }
};
