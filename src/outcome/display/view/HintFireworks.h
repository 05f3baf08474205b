#pragma once
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Component.h"
#include "platform/Render.h"

namespace orvik {
class Node;
class UISprite;
}  // namespace orvik

// Sparks of light on the end-of-race hint, drawn as interface sprites: bursts that fly out,
// fall and fade. Each time its node is switched on it plays again from the start; it keeps
// its sprites and reuses them, so a replay makes nothing new. Only a window draws it.
class HintFireworks : public orvik::Component {
 public:
  struct Burst {
    glm::vec2 centre{0.0f};
    float delay = 0.0f;
    int sparks = 24;
    float speed = 260.0f;
    orvik::Color color{1.0f};
  };

  static constexpr float kGravity = 320.0f;
  static constexpr float kSparkLife = 1.1f;
  static constexpr float kSparkSize = 18.0f;

  std::vector<Burst> bursts;

  // Gives the hint's effect node `name` ("psHint", "psWin", "psLihua") its look.
  static void Dress(orvik::Node& effect, std::string_view name);

  void OnEnable() override;
  void Update() override;

 private:
  struct Spark {
    orvik::UISprite* sprite = nullptr;
    glm::vec2 position{0.0f};
    glm::vec2 velocity{0.0f};
    float startsAt = 0.0f;
    orvik::Color color{1.0f};
  };
  void MakeSparks();
  void Place(Spark& spark, float age) const;

  std::vector<Spark> sparks;
  float clock = 0.0f;
};
