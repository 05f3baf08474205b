#pragma once
#include <string_view>

#include "platform/Render.h"

// The colours and symbols the items are told apart by. Every road prop has its colour and a
// symbol of its own; the colour-blind safe palette takes its colours from a set that stays
// apart for the common kinds of colour blindness (red-green and blue-yellow), and with the
// shapes switched on each prop shows its symbol, so no two props differ by colour alone.
namespace PropPalette {

// The props that lie on the road, from the robot form to the speed prop.
inline constexpr int kFirstRoadProp = 14, kRoadProps = 12;

enum class Symbol { Cube, Rocket, Crescent, Mushroom, Flame, Spikes, Fist, Blot, Dome, Target, Bolt, Chevron };

struct Look {
  orvik::Color colour;
  Symbol symbol;
  std::string_view name;  // as the settings' preview names it
};

// The look of the road prop `propId` under the current accessibility settings.
Look RoadProp(int propId);
// The pick-ups' and markers' colours under the current settings.
orvik::Color CoinGold();
orvik::Color SpeedPadArrow();
orvik::Color PropBoxBlue();
orvik::Color GiftBag();
orvik::Color EggShell();
// The race display's marker of the player's own kart, and of the others.
orvik::Color PlayerMarker();
orvik::Color RivalMarker();

}  // namespace PropPalette
