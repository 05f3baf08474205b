#pragma once
#include <array>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/NodeHandle.h"
#include "platform/Singleton.h"

namespace orvik {
struct Camera;
class Node;
class Pool;
}  // namespace orvik

// The race's drops and notices: coins flying from a point of the 3D scene to the coin counter,
// short banners for eliminations, laps and colour eggs, and the weighted draw of the prop in a
// prop box. One per race scene.
class DropItemManage : public orvik::Component, public orvik::SceneInstance<DropItemManage> {
 public:
  // The props a box can hold, ids kFirstBoxProp to kLastBoxProp; speed-up, flying bomb and
  // shield are skills and never come from a box.
  static constexpr int kFirstBoxProp = 14;
  static constexpr int kLastBoxProp = 25;
  using PropRates = std::array<float, kLastBoxProp - kFirstBoxProp + 1>;

  orvik::Pool* dropItemPool = nullptr;
  // The display node the coins and banners are put under: the race interface's "UICanvas".
  orvik::NodeHandle uiCanva;
  // The camera the 3D scene is seen through; the scene sets it. Without one, coins start at
  // the display's centre.
  const orvik::Camera* mainCamera = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void DropCoin(const glm::vec3& worldPos, int Count);
  void ShowWeedOut(int playerID);
  void ShowCircleCount(int count);
  void ShowGetColorEgg();
  // A prop id for a box, drawn from the rules stream by the player's or the opponents' odds.
  int GetRandomPropId(bool isPlayer);
  // Back to the drop pool.
  void Recycle(orvik::Node& item);
  // Coin pictures and notices that can show at once, built while the race loads, with room for
  // them on the display: dropping and showing them then allocates nothing.
  void Reserve(int coins, int notices);
  // A scene point as a display position, z = 0.
  glm::vec3 GetUIPos(const glm::vec3& worldPos) const;

  // The prop a roll of 1 to 100 gives: the first id whose running sum of 100 x rate reaches
  // the roll; kFirstBoxProp when the rates never do.
  static int PickPropId(int roll, const PropRates& rates);

 private:
  void ShowNotice(std::string_view text);
  static void RegisterTemplates(orvik::Pool& pool);

  PropRates playerRates{};
  PropRates npcRates{};
  // The text of a notice being put together, kept.
  std::string notice;
};
