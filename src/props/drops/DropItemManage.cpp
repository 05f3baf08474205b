/*
 * Serves two jobs of the race: showing pooled coins and banners on the display, and drawing the
 * prop a box gives. Awake fetches the pool, fills in missing templates and copies the odds; Start
 * then looks for the canvas the pictures hang under. A spawned coin or banner animates itself and
 * comes back through Recycle when its tweens end, so nothing here tracks the ones in flight.
 */
#include "props/drops/DropItemManage.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/tables/ModelData.h"
#include "data/tables/PropConfigData.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "platform/UISprite.h"
#include "platform/UIText.h"
#include "platform/World.h"
#include "props/drops/DropCoinItem.h"
#include "props/drops/ShowLabel.h"
#include "ui/modules/UIModuleManager.h"

using namespace orvik;

namespace {

constexpr std::string_view kDropItemPool = "DropItemPool";
constexpr std::string_view kCoinTemplate = "DropCoinItem";
constexpr std::string_view kLabelTemplate = "ShowLabel";

}  // namespace

void DropItemManage::Awake() {
  RegisterInstance(this);
  dropItemPool = &GetWorld().GetPools().Get(kDropItemPool);
  RegisterTemplates(*dropItemPool);

  // The odds are read once: a prop box draws on every pick-up.
  PropConfigData& props = PropConfigData::Instance();
  // Both tables are indexed from zero, so prop 14 sits at index 0 and prop 25 at index 11.
  for (int id = kFirstBoxProp; id <= kLastBoxProp; ++id) {
    playerRates[id - kFirstBoxProp] = props.GetPropRate(id);
    npcRates[id - kFirstBoxProp] = props.GetNPCPropRate(id);
  }
}

void DropItemManage::Start() {
  // A canvas that was set beforehand and is still alive is kept.
  if (GetWorld().IsAlive(uiCanva)) return;
  if (const UIModuleManager* manager = CurrentUIManager())
    uiCanva = manager->UICanvas;
  else
    Log::Warning("DropItemManage: no interface canvas; coins and banners show at the root");
}

void DropItemManage::OnDestroy() { UnregisterInstance(this); }

// The scene may bring its own art for these; the plain ones keep the drops visible without it.
void DropItemManage::RegisterTemplates(Pool& pool) {
  if (!pool.HasTemplate(kCoinTemplate))
    pool.RegisterTemplate(std::string(kCoinTemplate), [](World& world) -> Node& {
      Node& node = world.CreateNode(kCoinTemplate);
      UISprite& sprite = node.AddComponent<UISprite>("coin_1");
      sprite.size = glm::vec2(32.0f);
      node.AddComponent<DropCoinItem>();
      return node;
    });
  if (!pool.HasTemplate(kLabelTemplate))
    pool.RegisterTemplate(std::string(kLabelTemplate), [](World& world) -> Node& {
      Node& node = world.CreateNode(kLabelTemplate);
      UIText& text = node.AddComponent<UIText>();
      text.size = glm::vec2(600.0f, 80.0f);
      text.fontSize = 48.0f;
      text.shadow = true;
      node.AddComponent<ShowLabel>();
      return node;
    });
}

glm::vec3 DropItemManage::GetUIPos(const glm::vec3& worldPos) const {
  const UI* ui = UI::Current();
  // Without a camera or an interface there is nothing to project with, so the origin of the
  // display is used.
  if (!mainCamera || !ui) return glm::vec3(0.0f);
  glm::vec3 point = WorldToInterface(*mainCamera, ui->Space(), worldPos);
  point.z = 0.0f;
  return point;
}

void DropItemManage::DropCoin(const glm::vec3& worldPos, int Count) {
  Node* canvas = GetWorld().Get(uiCanva);
  // The coins of one drop share this start point, projected once; their own random scatter spreads
  // them out.
  const glm::vec3 start = GetUIPos(worldPos);
  for (int i = 0; i < Count; ++i) {
    Node* node = dropItemPool->Spawn(kCoinTemplate, canvas);
    // A failed spawn ends the drop early, since the same template would be asked for again.
    if (!node) return;
    node->localPosition = start;
    if (DropCoinItem* coin = node->GetComponent<DropCoinItem>()) coin->ShowOneAndMoveToBar();
  }
}

void DropItemManage::ShowNotice(std::string_view text) {
  Node* node = dropItemPool->Spawn(kLabelTemplate, GetWorld().Get(uiCanva));
  if (!node) return;
  if (ShowLabel* label = node->GetComponent<ShowLabel>()) label->Show(text);
}

void DropItemManage::ShowWeedOut(int playerID) {
  // assign and append reuse the capacity of the kept string, so no new memory is needed while the
  // text fits in it.
  notice.assign("Passed ").append(ModelData::Instance().GetName(playerID));
  ShowNotice(notice);
}

void DropItemManage::ShowCircleCount(int count) {
  // The longest int, -2147483648, takes 11 characters and the terminator makes 12. A negative
  // length, snprintf's sign of failure, becomes an empty text.
  char digits[12];
  const int length = std::snprintf(digits, sizeof digits, "%d", count);
  ShowNotice(std::string_view(digits, static_cast<std::size_t>(std::max(length, 0))));
}

void DropItemManage::Reserve(int coins, int notices) {
  notice.reserve(64);
  dropItemPool->Reserve(kCoinTemplate, coins);
  dropItemPool->Reserve(kLabelTemplate, notices);
  if (Node* canvas = GetWorld().Get(uiCanva))
    canvas->ReserveChildren(static_cast<std::size_t>(canvas->ChildCount() + coins + notices));
}

void DropItemManage::ShowGetColorEgg() { ShowNotice("Egg treasure"); }

int DropItemManage::GetRandomPropId(bool isPlayer) {
  // The upper bound is exclusive, so the roll is 1 to 100. It comes from the rules stream because
  // the result changes the race.
  const int roll = Device::Rules().Range(1, 101);
  return PickPropId(roll, isPlayer ? playerRates : npcRates);
}

// Walks the running sum of the odds. With 0.25 for prop 14 and 0.25 for prop 15, a roll of 25
// gives 14 and a roll of 26 gives 15, as the sum goes from 25 to 50. A prop with rate 0 adds
// nothing and is passed over.
int DropItemManage::PickPropId(int roll, const PropRates& rates) {
  // Rates are fractions written in decimal: rates that sum to 1 must cover a roll of 100
  // although their float sum may fall a hair short of it.
  constexpr double kSlack = 1e-4;
  double sum = 0.0;
  for (int id = kFirstBoxProp; id <= kLastBoxProp; ++id) {
    sum += 100.0 * rates[id - kFirstBoxProp];
    if (sum + kSlack >= roll) return id;
  }
  return kFirstBoxProp;
}

void DropItemManage::Recycle(Node& item) { dropItemPool->Despawn(item); }
