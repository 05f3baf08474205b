/*
 * Presents the gifts of newly reached stars after a race, one star at a time. SaveData does the
 * crediting through StarAward and sets iCurStarCount to the first new star, so it has to run
 * before Show; from then on the dialog only displays what the profile already holds.
 * SetStarGiftBox shows the closed box, GetOnClick opens it through IEShowItems, and NextStar moves
 * on until no star is left, which ends in Hide. Hide then gives the results screen its buttons
 * back and fires the guide trigger.
 */
#include "outcome/results/GamePassedGfitControllor.h"

#include <algorithm>
#include <string>

#include "data/GlobalConst.h"
#include "data/profile/PlayerData.h"
#include "outcome/results/GameEndingScoreControllor.h"
#include "outcome/OutcomePanel.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/UIButton.h"
#include "platform/UIFactory.h"
#include "platform/UISprite.h"
#include "platform/UIText.h"
#include "platform/World.h"
#include "race/session/GameData.h"
#include "ui/guide/GuideTriggers.h"
#include "ui/sound/AudioManger.h"
#include "ui/modules/PublicSceneObject.h"
#include "ui/modules/UIModuleManager.h"

using namespace orvik;

namespace {

struct StarBox {
  GamePassedGfitControllor::GiftType type;
  const char* title;
  const char* hint;
};

// Looked up by star number minus one, so the entries must stay in star order. The array's size
// also caps the stars the dialog will present.
constexpr std::array<StarBox, 3> kStarBoxes{{
    {GamePassedGfitControllor::GiftType::OneStar, "1 Star reward", "Win with one star to receive, limit once"},
    {GamePassedGfitControllor::GiftType::TwoStar, "2 Star reward", "Win with two star to receive, limit once"},
    {GamePassedGfitControllor::GiftType::ThreeStar, "3 Star reward", "Win with three star to receive, limit once"},
}};

}  // namespace

void GamePassedGfitControllor::RegisterTemplate(Pool& uiModules) {
  uiModules.RegisterTemplate("GamePassedGfit", [](World& world) -> Node& {
    Node& root = OutcomePanel::CreateRoot(world, UISceneModuleType::GamePassedGfit, glm::vec2(600.0f, 400.0f));
    GamePassedGfitControllor& gift = root.AddComponent<GamePassedGfitControllor>();
    gift.textTitleText = &OutcomePanel::AddText(root, "Title", {0.0f, 150.0f}, 44.0f);
    gift.textHint1 = &OutcomePanel::AddText(root, "Hint1", {0.0f, 95.0f}, 24.0f);
    gift.textHint2 = &OutcomePanel::AddText(root, "Hint2", {0.0f, -75.0f}, 26.0f);
    Node& box = world.CreateNode("GiftBox", &root);
    UIFactory::Icon(box, "BoxIcon", {0.0f, 10.0f}, {110.0f, 110.0f}, "star");
    gift.goGiftBox = &box;
    Node& items = world.CreateNode("GiftItems", &root);
    gift.goGiftItems = &items;
    for (int i = 0; i < kGiftSlots; ++i) {
      Node& slot = world.CreateNode("Gift" + std::to_string(i), &items);
      gift.tranGifts[i] = &slot;
      gift.imageGiftIcons[i] = &UIFactory::Icon(slot, "Icon", {0.0f, 15.0f}, {kIconSide, kIconSide}, "coin_1");
      gift.textGiftCounts[i] = &OutcomePanel::AddText(slot, "Count", {0.0f, -40.0f}, 26.0f);
      gift.textGiftCounts[i]->size.x = 120.0f;
    }
    gift.goGetBtn = &OutcomePanel::AddButton(root, "GetBtn", "Get", {0.0f, -145.0f}, [&gift] { gift.GetOnClick(); })
                         .GetNode();
    gift.goCloseBtn =
        &OutcomePanel::AddButton(root, "CloseBtn", "Close", {200.0f, 150.0f}, [&gift] { gift.CloseOnClick(); })
             .GetNode();
    return root;
  });
}

// The returned value is the best from before this race. With a stored best of 1 and 3 stars now,
// iCurStarCount becomes 2, so stars 2 and 3 are presented. With a best of 2 and 1 star now it
// becomes 3, which is above iStarCount, and Show closes the dialog at once. Without a GameData the
// star count is 0 and nothing is credited.
void GamePassedGfitControllor::SaveData() {
  iCurLevel = PlayerData::Instance().GetSelectedLevel();
  const GameData* data = GameData::Instance();
  iStarCount = data ? data->StarCount : 0;
  iOldStarCount = StarAward::CreditNewStars(iCurLevel, iStarCount);
  iCurStarCount = iOldStarCount + 1;
}

void GamePassedGfitControllor::Show() {
  UIBoxBase::Show();
  GetNode().localPosition = GlobalConst::ShowPos;
  if (goGetBtn) goGetBtn->SetActive(true);
  IsShowingItems = false;
  // The results under it keep the keys off until it closes; the dialog itself answers them,
  // or a player at the keyboard or the gamepad could never take the gift or close it.
  PublicSceneObject::Instance().SetReceiveAndroidBackKeyEvent(true);
  SetStarGiftBox();
}

// Both the entry point from Show and the step after each gift. It closes the dialog itself when
// iCurStarCount has passed the stars of this race, so callers need no check of their own.
void GamePassedGfitControllor::SetStarGiftBox() {
  const bool boxLeft = iCurStarCount >= 1 && iCurStarCount <= iStarCount &&
                       iCurStarCount <= static_cast<int>(kStarBoxes.size());
  if (GlobalConst::SceneName != SceneType::GameScene || !boxLeft) {
    Hide();
    return;
  }
  if (goGiftBox) goGiftBox->SetActive(true);
  if (goGiftItems) goGiftItems->SetActive(false);
  // The close button is hidden while a gift waits, which leaves the Get button as the way forward
  // on the panel.
  if (goCloseBtn) goCloseBtn->SetActive(false);
  // Kept in a member because SetStarGiftItems draws the same pieces later, when the box opens.
  shownPieces = StarAward::Pieces(iCurStarCount, iCurLevel);
  std::string list;
  for (const StarAward::Piece& piece : shownPieces) {
    // The pieces are joined with a plain comma: the interface font has no ideographic one.
    if (!list.empty()) list += ", ";
    list += std::to_string(piece.count) + " " + piece.name;
  }
  const StarBox& box = kStarBoxes[iCurStarCount - 1];
  curGiftType = box.type;
  if (textTitleText) textTitleText->SetText(box.title);
  if (textHint1) textHint1->SetText(box.hint);
  if (textHint2) textHint2->SetText(list);
}

void GamePassedGfitControllor::SetStarGiftItems() {
  // Pieces beyond kGiftSlots get no icon slot, though the text list under the box still names
  // them.
  const int shown = std::min<int>(kGiftSlots, static_cast<int>(shownPieces.size()));
  for (int i = 0; i < kGiftSlots; ++i) {
    if (!tranGifts[i]) continue;
    tranGifts[i]->SetActive(i < shown);
    // This skip also guards the division below: with no pieces, shown is 0 and no slot reaches it.
    if (i >= shown) continue;
    const StarAward::Piece& piece = shownPieces[i];
    // Splits the span from fGiftPosMinX to fGiftPosMaxX into equal cells and centres a gift in
    // each. With the default -140 to 140, two gifts sit at -70 and 70, and four at -105, -35, 35
    // and 105.
    tranGifts[i]->localPosition =
        glm::vec3(fGiftPosMinX + (2.0f * i + 1.0f) * (fGiftPosMaxX - fGiftPosMinX) / (2.0f * shown), fGiftPosY, 0.0f);
    if (imageGiftIcons[i]) imageGiftIcons[i]->SetSpriteName(piece.icon);
    if (textGiftCounts[i]) textGiftCounts[i]->SetText("+" + std::to_string(piece.count));
  }
}

// The first press opens the box; a press while the items are on show cuts the wait short and moves
// on. The routine must be stopped before NextStar, or its own NextStar would follow after the wait
// and skip a star.
void GamePassedGfitControllor::GetOnClick() {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  if (!IsShowingItems) {
    StartRoutine("IEShowItems", IEShowItems());
    return;
  }
  StopRoutine("IEShowItems");
  IsShowingItems = false;
  NextStar();
}

void GamePassedGfitControllor::NextStar() {
  ++iCurStarCount;
  SetStarGiftBox();
}

Routine GamePassedGfitControllor::IEShowItems() {
  AudioManger::Instance().PlaySound(SoundName::CoinCollision);
  IsShowingItems = true;
  SetStarGiftItems();
  if (goGiftBox) goGiftBox->SetActive(false);
  if (goGiftItems) goGiftItems->SetActive(true);
  co_await WaitForSeconds{kItemsShowTime};
  IsShowingItems = false;
  NextStar();
}

void GamePassedGfitControllor::CloseOnClick() {
  AudioManger::Instance().PlaySound(SoundName::CloseBtClick);
  Hide();
}

// Reached from the close button, the back key and SetStarGiftBox when no gift is left, even from
// within Show. The routine is stopped first so that it cannot advance a closed dialog. Outside the
// game scene it returns before touching the results or the guide.
void GamePassedGfitControllor::Hide() {
  StopRoutine("IEShowItems");
  IsShowingItems = false;
  UIBoxBase::Hide();
  if (GlobalConst::SceneName != SceneType::GameScene) return;
  if (GameEndingScoreControllor* results = GameEndingScoreControllor::Instance()) results->SetButtonEnable(true);
  if (UIModuleManager* manager = CurrentUIManager()) manager->HideModule(UISceneModuleType::GamePassedGfit);
  GuideTriggers::OnResultsReady(iCurLevel);
}
