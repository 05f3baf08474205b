#pragma once
#include <array>
#include <vector>

#include "outcome/results/StarAward.h"
#include "platform/Routine.h"
#include "platform/Singleton.h"
#include "ui/modules/UIBoxBase.h"

namespace orvik {
class Node;
class Pool;
class UISprite;
class UIText;
}  // namespace orvik

// The star gift dialog after a won race with new stars: it presents, one star at a time, the
// fixed rewards the level pays for each newly reached star. The rewards themselves are
// credited by SaveData, which the results call while they write the race to the profile.
class GamePassedGfitControllor : public UIBoxBase, public orvik::SceneInstance<GamePassedGfitControllor> {
 public:
  enum class GiftType { OneStar = 0, TwoStar = 1, ThreeStar = 2, Gift = 3 };
  static constexpr int kGiftSlots = 4;
  static constexpr float kItemsShowTime = 1.2f;
  static constexpr float kIconSide = 60.0f;

  int iCurLevel = 0;
  int iOldStarCount = 0;
  int iStarCount = 0;
  // The star whose gift is on show.
  int iCurStarCount = 0;
  GiftType curGiftType = GiftType::OneStar;
  bool IsShowingItems = false;
  float fGiftPosMinX = -140.0f;
  float fGiftPosMaxX = 140.0f;
  float fGiftPosY = 0.0f;

  orvik::Node* goGiftBox = nullptr;
  orvik::Node* goGiftItems = nullptr;
  orvik::Node* goCloseBtn = nullptr;
  orvik::Node* goGetBtn = nullptr;
  std::array<orvik::Node*, kGiftSlots> tranGifts{};
  std::array<orvik::UISprite*, kGiftSlots> imageGiftIcons{};
  std::array<orvik::UIText*, kGiftSlots> textGiftCounts{};
  orvik::UIText* textTitleText = nullptr;
  orvik::UIText* textHint1 = nullptr;
  orvik::UIText* textHint2 = nullptr;

  static void RegisterTemplate(orvik::Pool& uiModules);

  void Awake() override { RegisterInstance(this); }
  void OnDestroy() override { UnregisterInstance(this); }

  // Credits the awards of the stars this race reached above the level's stored best and keeps
  // which stars the dialog will present.
  void SaveData();
  void Show() override;
  // Closes the dialog and gives the results their buttons back.
  void Hide() override;
  void Back() override { CloseOnClick(); }
  void GetOnClick();
  void CloseOnClick();

 private:
  void SetStarGiftBox();
  void SetStarGiftItems();
  void NextStar();
  orvik::Routine IEShowItems();
  std::vector<StarAward::Piece> shownPieces;
};
