/*
 * Loads its table when constructed and leaves reading the cells to the inherited IData methods.
 */
#pragma once
#include "data/tables/IData.h"
#include "platform/Singleton.h"

// Stages of the play-time event.
class GamePlayingActivityData : public IData, public orvik::SingletonBase<GamePlayingActivityData> {
 public:
  GamePlayingActivityData() : IData("Data/GamePlayingActivityData") {}
};
