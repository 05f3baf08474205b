#pragma once
#include <string>

#include "data/tables/IData.h"
#include "platform/Singleton.h"

// The lines of the about screen, ids 1 … the row count.
class AboutUsData : public IData, public orvik::SingletonBase<AboutUsData> {
 public:
  AboutUsData() : IData("Data/AboutUsData") {}

  int GetAboutUsItemCount() const { return DataRow; }
  const std::string& GetAboutUsItem(int id) { return GetProperty("Content", id); }
};
