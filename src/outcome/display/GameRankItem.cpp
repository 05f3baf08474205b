/*
 * Builds one row of the ranking as a small node tree and fills it with a car's result. Create
 * makes the texts and sprites once and keeps their pointers in the component. SetData then writes
 * into those same widgets, so a row can be filled again for another car without being rebuilt. The
 * choice between a time and a word rests on the sign of the time and on the race mode that
 * CarManager holds at that moment.
 */
#include "outcome/display/GameRankItem.h"

#include <string>

#include "data/tables/ModelData.h"
#include "outcome/RaceTimeText.h"
#include "platform/Node.h"
#include "platform/UIFactory.h"
#include "platform/UISprite.h"
#include "platform/UIText.h"
#include "platform/World.h"
#include "race/rules/CarManager.h"

using namespace orvik;

namespace {

constexpr glm::vec2 kRowSize{580.0f, 64.0f};
constexpr float kTextSize = 28.0f;
const Color kRowColor{0.2f, 0.26f, 0.42f, 0.95f};
const Color kPlayerGlow{1.0f, 0.8f, 0.2f, 1.0f};
const Color kPlaceColor{1.0f, 0.86f, 0.3f, 1.0f};
const Color kNoTimeColor{0.75f, 0.78f, 0.86f, 1.0f};

UIText& RowText(Node& row, const char* name, float x, float width, UIText::Align align, Color color = Color(1.0f)) {
  UIText& text = UIFactory::Label(row, name, {x, 0.0f}, {width, kRowSize.y}, "", kTextSize, color, align);
  text.shadow = true;
  return text;
}

}  // namespace

GameRankItem& GameRankItem::Create(Node& parent, int index, float y) {
  World& world = parent.GetWorld();
  Node& row = world.CreateNode("Row" + std::to_string(index), &parent);
  row.localPosition = glm::vec3(0.0f, y, 0.0f);
  GameRankItem& item = row.AddComponent<GameRankItem>();
  // The glow sits behind the row's backing and shows round its edge.
  item.particleGO =
      &UIFactory::Panel(row, "Glow", {0.0f, 0.0f}, kRowSize + glm::vec2(12.0f), kPlayerGlow, "panel_outline").GetNode();
  UIFactory::Panel(row, "Panel", {0.0f, 0.0f}, kRowSize, kRowColor);
  // The columns are placed by their centres and must fit the 580 wide row, which runs from -290 to
  // 290: place -280 to -220, name -140 to 80, time 100 to 280. Widening one means moving its
  // neighbours.
  item.rankIndexText = &RowText(row, "Rank", -250.0f, 60.0f, UIText::Align::Center, kPlaceColor);
  item.rankIndexText->fontSize = 36.0f;
  item.iconSprite = &UIFactory::Icon(row, "Icon", {-180.0f, 0.0f}, {54.0f, 54.0f}, "circle");
  item.nameText = &RowText(row, "Name", -30.0f, 220.0f, UIText::Align::Left);
  item.timeText = &RowText(row, "Time", 190.0f, 180.0f, UIText::Align::Right);
  // Takes the same spot as the time text, so the two must not be active together; SetData sees to
  // that.
  item.unFinishText = &RowText(row, "UnFinish", 190.0f, 180.0f, UIText::Align::Right, kNoTimeColor);
  return item;
}

void GameRankItem::SetData(int rank, int id, float useTime, bool isPlayer) {
  carId = id;
  ModelData& models = ModelData::Instance();
  if (rankIndexText) rankIndexText->SetText(std::to_string(rank));
  if (nameText) nameText->SetText(models.GetName(id));
  if (iconSprite) {
    const std::string& icon = models.GetPlayerIcon(id);
    // A model without an icon keeps the sprite already there: the circle from Create, or the
    // portrait of the car shown before.
    if (!icon.empty()) iconSprite->SetSpriteName(icon);
  }
  // Zero counts as a time; a negative value such as the default -1 selects the word instead.
  const bool hasTime = useTime >= 0.0f;
  if (timeText) {
    timeText->GetNode().SetActive(hasTime);
    if (hasTime) timeText->SetText(RaceTimeText::SecondsToTimeStr(useTime));
  }
  if (unFinishText) {
    unFinishText->GetNode().SetActive(!hasTime);
    const CarManager* cars = CarManager::Instance();
    // Without a CarManager the race is taken as a placed one, which gives "Un Finish".
    const bool weedout = cars && cars->gameLevelModel == GameLevelModel::Weedout;
    unFinishText->SetText(weedout ? "Finished" : "Un Finish");
  }
  if (particleGO) particleGO->SetActive(isPlayer);
}
