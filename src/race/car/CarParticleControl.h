#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/NodeHandle.h"
#include "platform/Routine.h"

class CarMove;

namespace orvik {
class Pool;
}

enum class CarParticleType {
  SpeedUp = 0,
  Shield = 1,
  Magnet = 2,
  Lighting = 3,
  Vertigo = 4,
  Mushroom = 5,
  ShapeSpeedUp = 6,
  RandomProp = 7,
  Attack = 8,
  AttackDunvo = 9,
  AttackExplode = 10,
};

// The effects of one car: tyre traces and sparks at its wheels while it drifts, the state
// effects props show on it (one of each kind at a time), and the burst of a contact. Effects
// are pooled nodes of "CarParticlePool"; showing one is activating it where it belongs.
class CarParticleControl : public orvik::Component {
 public:
  static constexpr int kTypeCount = 11;
  static constexpr const char* kPoolName = "CarParticlePool";
  static constexpr const char* kTraceEffect = "FX_taihen01";
  static constexpr const char* kSparkEffect = "FX_huohua02";
  // How long a contact burst stays before it goes back to the pool.
  static constexpr float kSceneEffectTime = 1.0f;

  orvik::Pool* carParticlePool = nullptr;
  orvik::NodeHandle particleTran;
  // The effect shown for each kind; a null handle when none is.
  std::array<orvik::NodeHandle, kTypeCount> particleTable{};
  CarMove* carMove = nullptr;
  int carId = 0;
  std::vector<orvik::NodeHandle> traceList;
  std::vector<orvik::NodeHandle> sparkList;
  bool isShowRunEffect = false;
  // Wheel-effect offsets by character type − 1.
  std::array<glm::vec3, 5> effectOfsetVec{};

  void Start() override;
  void Init();

  void ShowTrace();
  void HideTrace();
  void ShowSpark();
  void HideSpark();
  // Turns the shown effects of a list to face along a direction.
  void AimTraces(const glm::vec3& direction);
  void AimSparks(const glm::vec3& direction);

  void PlayParticle(CarParticleType particleType, bool autoStop, float waitTime);
  void StopParticle(CarParticleType particleType);
  bool IsPlaying(CarParticleType particleType) const;
  // A one-off effect by name at a world position, attached to the car for kSceneEffectTime.
  // A car shows at most SceneEffectRoom(name) of one name at once: one more takes the place of
  // the oldest, which had the least left to show.
  void PlaySceneEffect(std::string_view effectName, const glm::vec3& worldPosition);
  // How many one-off effects of a name the car shows at once (see PlaySceneEffect); a name
  // never set has kDefaultSceneEffectRoom.
  void SetSceneEffectRoom(std::string_view effectName, std::size_t room);
  std::size_t SceneEffectRoom(std::string_view effectName) const;
  static constexpr std::size_t kDefaultSceneEffectRoom = 4;
  // Each state effect this car can show, by name (one of each kind at a time).
  void StateEffectNames(std::vector<std::string>& names) const;
  // The routines of this car's effects that can run at once: an auto-stop for each kind of
  // state effect (one more while one restarts) and one for each one-off effect shown.
  void AddRoutineNeeds(orvik::RoutineNeeds& needs);

  // The effect resource of a kind for a character type (three kinds are drawn per character),
  // written into `name`: the caller keeps the text, so that playing an effect in the fixed
  // step allocates nothing.
  static void EffectName(CarParticleType particleType, int modelType, std::string& name);

 private:
  void LoadWheelEffects();
  void SpawnWheelEffects(std::string_view effectName, const std::vector<glm::vec3>& positions,
                         std::vector<orvik::NodeHandle>& into);
  void SetListActive(const std::vector<orvik::NodeHandle>& list, bool active);
  void AimList(const std::vector<orvik::NodeHandle>& list, const glm::vec3& direction);
  int ModelType() const;
  orvik::Routine IELoadWheelEffects();
  std::string effectName;
  orvik::Routine IEAutoStop(CarParticleType particleType, float waitTime);
  // The one-off effects shown, oldest first, and the room of each name set.
  std::vector<orvik::NodeHandle> sceneEffects;
  std::vector<std::pair<std::string, std::size_t>> sceneEffectRooms;
};
