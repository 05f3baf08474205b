#pragma once
#include <cstddef>

#include "props/pickups/ItemBase.h"

class CarMove;

// A traffic car as a track item: laid by the placement like a coin, then driven along its
// lane by its own CarMove until it is smashed or falls behind the player. Smashed by the
// player, it pays the coins of its prop-table row.
class NormalCarItem : public ItemBase {
 public:
  CarMove* carMove = nullptr;
  int addCoin = 0;

  void Awake() override;
  void OnDestroy() override;
  // Touching a traffic car never collects it.
  void GetItem(PropControl* propCon) override;
  void Init() override;

  // Puts the car on the road at that length and offset and sets it driving.
  void InitNormalCarPos(float moveLen, float xOffset);
  void AddCoinByID();

 private:
  // The speed the car's template starts with, given back at every use.
  float startSpeed = 0.0f;
  std::size_t smashListener = 0;
};
