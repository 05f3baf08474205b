#pragma once
#include <string>

#include "data/tables/IData.h"
#include "platform/Singleton.h"
#include "shared/UISceneModuleType.h"

// The entries of the activity screen, each opening a screen of the menu scene.
class ActivityData : public IData, public orvik::SingletonBase<ActivityData> {
 public:
  ActivityData() : IData("Data/ActivityData") {}

  const std::string& GetTitle(int id) { return GetProperty("Title", id); }
  const std::string& GetIconName(int id) { return GetProperty("IconName", id); }
  const std::string& GetDesc(int id) { return GetProperty("Desc", id); }
  UISceneModuleType GetUISceneModuleType(int id) {
    return ReadEnum<UISceneModuleType>("SceneModuleType", id);
  }
};
