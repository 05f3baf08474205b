#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Component.h"
#include "platform/NodeHandle.h"
#include "platform/Routine.h"
#include "platform/Singleton.h"

class CarMove;
class PropControl;

// The race camera. It opens the race with a half-circle flight round the player's car that
// hands over to the countdown, then follows the car from behind and above, lagging a little so
// speed reads as distance. Props and crashes shake it, widen the framing or loosen the follow.
// It only looks: nothing in a race depends on where the camera is.
class CarCameraFollow : public orvik::Component, public orvik::SceneInstance<CarCameraFollow> {
 public:
  static CarCameraFollow* Instance() { return SceneInstance<CarCameraFollow>::Instance(); }

  float angle = 20.0f;
  float distance = -10.0f;
  float height = 8.5f;
  float followSpeed = 20.0f;
  glm::vec3 rotateCamera{0.0f};
  orvik::NodeHandle SpeedUpEffectGO;
  orvik::NodeHandle LightingEffectGO;
  orvik::NodeHandle target;
  glm::vec3 targetVec{0.0f};
  glm::vec3 targetPos{0.0f};
  glm::quat playerQua{1.0f, 0.0f, 0.0f, 0.0f};
  PropControl* propCon = nullptr;
  CarMove* carMove = nullptr;
  glm::vec3 posCamera{0.0f};
  bool isStartRun = false;
  bool shakeFlag = false;
  float shakeValue = 0.0f;
  float shakeTime = 0.0f;
  bool isStartAnim = false;
  float r = 0.0f;
  glm::vec3 center{0.0f};
  float turnAngle = 0.0f;
  float startAngle = 0.0f;
  float endAngle = 0.0f;
  float curAngle = 0.0f;
  float sHeight = 0.0f;
  float sAngle = 0.0f;
  float xHeight = 0.0f;
  float xAngle = 0.0f;
  float cHeight = 0.0f;
  float cAngle = 0.0f;
  float percent = 0.0f;
  float pAngle = 0.0f;
  bool isEndAnim = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  int FixedPhase() const override;

  void ShowStartAnim();
  void SetupStartPos();
  void ActiveShake(float time, float value);
  void SetSpeedUp(bool isSpeedUp);
  void SetChangeBig(bool isChangeBig);
  void SetSpeedUpEffect(bool isShow);
  void SetLightingEffect(bool isShow);
  float GetPositionX(float degrees) const;
  float GetPositionZ(float degrees) const;
  void ChangeEulerAngles();
  void ShowEndAnim() {}

  // The flight's first angle for a car's yaw in degrees: a multiple of 10 a quarter turn to
  // the side, so the camera sweeps from beside the car round its front to behind it.
  static float StartAngleForYaw(float yawDegrees);

 private:
  orvik::Routine IEStartAnim();
  orvik::Routine ShakeCamera();
  void FlyStep();
  void Follow();
  void Place(glm::vec3 position, glm::vec3 eulerDegrees);
  // Tweens one tuning value linearly; a newer tween of the same value replaces the older.
  void TweenField(float& field, const char* id, float to, float seconds);
};

// The radial blur of speed-ups: asks the camera's renderer for it while `isUse`.
class CameraEffect : public orvik::Component, public orvik::SceneInstance<CameraEffect> {
 public:
  static CameraEffect* Instance() { return SceneInstance<CameraEffect>::Instance(); }

  float SampleDist = 0.17f;
  float SampleStrength = 1.3f;
  bool isUse = false;
  float centerX = 0.5f;
  float centerY = 0.5f;

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;
  void StartEffect() { isUse = true; }
  void StopEffect() { isUse = false; }
};
