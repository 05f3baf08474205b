/*
 * Gives read access to the animation clip table by row id, one column per getter. Names and
 * callback text come back as references to the table's strings, while frame numbers and flags go
 * through the base class's integer and boolean readers. The class keeps no state of its own, so
 * what a getter returns depends on the row and column alone.
 */
#pragma once
#include <string>

#include "data/tables/IData.h"
#include "platform/Singleton.h"

// Animation clips of the character models.
class ModelAnimationData : public IData, public orvik::SingletonBase<ModelAnimationData> {
 public:
  ModelAnimationData() : IData("Data/ModelAnimationData") {}
  using IData::RefreshData;

  const std::string& GetModelName(int id) { return GetProperty("ModelName", id); }
  const std::string& GetAnimationName(int id) { return GetProperty("AnimationName", id); }
  int GetFirstFrame(int id) { return ReadInt("FirstFrame", id); }
  int GetLastFrame(int id) { return ReadInt("LastFrame", id); }
  // The wrap mode's name ("Once", "Loop", "PingPong", "ClampForever"); the animation player
  // reads it.
  const std::string& GetWrapMode(int id) { return GetProperty("WrapMode", id); }
  bool GetLoop(int id) { return ReadBool("Loop", id); }
  bool GetLockRotation(int id) { return ReadBool("LockRotation", id); }
  bool GetLockY(int id) { return ReadBool("LockY", id); }
  bool GetLockXZ(int id) { return ReadBool("LockXZ", id); }
  const std::string& GetCallBack(int id) { return GetProperty("CallBack", id); }
};
