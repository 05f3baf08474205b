#include "outcome/display/view/HintFireworks.h"

#include <algorithm>
#include <cmath>

#include "platform/Device.h"
#include "platform/Node.h"
#include "platform/UIFactory.h"
#include "platform/UISprite.h"
#include "platform/World.h"

using namespace orvik;

namespace {

constexpr float kTurn = 6.2831853f;

}  // namespace

void HintFireworks::Dress(Node& effect, std::string_view name) {
  HintFireworks& fireworks = effect.AddComponent<HintFireworks>();
  if (name == "psLihua") {
    // Fireworks over the track, one after another from either side, all burnt out before the
    // hint closes.
    fireworks.bursts = {{{-300.0f, 170.0f}, 0.0f, 28, 280.0f, {1.0f, 0.82f, 0.25f, 1.0f}},
                        {{280.0f, 200.0f}, 0.25f, 28, 280.0f, {0.45f, 0.85f, 1.0f, 1.0f}},
                        {{-60.0f, 230.0f}, 0.5f, 32, 300.0f, {1.0f, 0.45f, 0.6f, 1.0f}},
                        {{330.0f, 90.0f}, 0.75f, 24, 250.0f, {0.6f, 1.0f, 0.5f, 1.0f}},
                        {{-330.0f, 60.0f}, 0.95f, 24, 250.0f, {1.0f, 1.0f, 1.0f, 1.0f}}};
  } else if (name == "psWin") {
    // A golden spray out of the banner.
    fireworks.bursts = {{{0.0f, 60.0f}, 0.0f, 36, 340.0f, {1.0f, 0.85f, 0.3f, 1.0f}}};
  } else {
    // A soft glitter along the banner.
    fireworks.bursts = {{{-200.0f, 60.0f}, 0.0f, 10, 120.0f, {1.0f, 1.0f, 1.0f, 0.9f}},
                        {{200.0f, 60.0f}, 0.15f, 10, 120.0f, {1.0f, 1.0f, 1.0f, 0.9f}}};
  }
  // Made with the screen, not when the race is won: the win comes in the middle of a step.
  fireworks.MakeSparks();
}

void HintFireworks::OnEnable() {
  clock = 0.0f;
  RandomStream& random = Device::Presentation();
  std::size_t next = 0;
  for (const Burst& burst : bursts)
    for (int i = 0; i < burst.sparks && next < sparks.size(); ++i, ++next) {
      Spark& spark = sparks[next];
      const float angle = kTurn * (static_cast<float>(i) + random.Range(0.0f, 0.6f)) / static_cast<float>(burst.sparks);
      const float speed = burst.speed * random.Range(0.55f, 1.0f);
      spark.position = burst.centre;
      spark.velocity = glm::vec2(std::cos(angle), std::sin(angle)) * speed;
      spark.startsAt = burst.delay;
      spark.color = burst.color;
      Place(spark, -1.0f);
    }
}

void HintFireworks::MakeSparks() {
  if (!sparks.empty()) return;
  int count = 0;
  for (const Burst& burst : bursts) count += burst.sparks;
  sparks.resize(static_cast<std::size_t>(count));
  for (Spark& spark : sparks)
    spark.sprite = &UIFactory::Icon(GetNode(), "Spark", glm::vec2(0.0f), glm::vec2(kSparkSize), "circle");
}

void HintFireworks::Update() {
  // Drawing only: the sparks follow the frames, the race never sees them.
  clock += GetWorld().time.unscaledDeltaTime;
  for (Spark& spark : sparks) Place(spark, clock - spark.startsAt);
}

void HintFireworks::Place(Spark& spark, float age) const {
  if (!spark.sprite) return;
  Node& node = spark.sprite->GetNode();
  const bool alive = age >= 0.0f && age < kSparkLife;
  if (node.ActiveSelf() != alive) node.SetActive(alive);
  if (!alive) return;
  // Fast out, then slowing and falling: the burst opens like a flower and droops.
  const float spread = (1.0f - std::exp(-3.0f * age)) / 3.0f;
  const glm::vec2 at = spark.position + spark.velocity * spread - glm::vec2(0.0f, 0.5f * kGravity * age * age);
  node.localPosition = glm::vec3(at, 0.0f);
  const float fade = 1.0f - age / kSparkLife;
  spark.sprite->color = Color(glm::vec3(spark.color), spark.color.a * std::clamp(fade * 1.4f, 0.0f, 1.0f));
  node.localScale = glm::vec3(0.5f + 0.8f * fade);
}
