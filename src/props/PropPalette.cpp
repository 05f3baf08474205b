/*
 * Chooses the colours, symbols and names that props and markers are shown with. Each colour comes
 * as a pair, a normal one and one from a small colour-blind palette, and Pick takes one of them by
 * the accessibility setting. The setting is read anew on every call, so a colour kept by a caller
 * does not follow a later change.
 */
#include "props/PropPalette.h"

#include <algorithm>
#include <array>

#include "platform/Settings.h"

using namespace orvik;

namespace {

// Takes channels from 0 to 255 and makes an opaque colour: 230 becomes about 0.9.
Color Rgb(int r, int g, int b) { return Color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f); }

// Colours that colour-blind eyes keep apart: black, orange, sky blue, bluish green, yellow,
// blue, vermilion, reddish purple, and white and grey for the rest.
const Color kOrange = Rgb(230, 159, 0), kSky = Rgb(86, 180, 233), kGreen = Rgb(0, 158, 115),
                kYellow = Rgb(240, 228, 66), kBlue = Rgb(0, 114, 178), kVermilion = Rgb(213, 94, 0),
                kPurple = Rgb(204, 121, 167), kBlack = Rgb(40, 40, 40), kWhite = Rgb(245, 245, 245),
                kGrey = Rgb(150, 150, 150);

// Safe colours may repeat: the missile and the red shell are both vermilion, and their symbols,
// Rocket and Target, tell them apart. The table copies the colour constants, so they must stay
// defined above it.
struct Entry {
  Color normal, safe;
  PropPalette::Symbol symbol;
  std::string_view name;
};

using S = PropPalette::Symbol;
// From the first road prop (the robot form) to the last (the speed pad prop).
const std::array<Entry, PropPalette::kRoadProps> kLooks{{
    {{0.6f, 0.6f, 0.7f, 1}, kGrey, S::Cube, "Robot"},
    {{0.9f, 0.2f, 0.2f, 1}, kVermilion, S::Rocket, "Missile"},
    {{1.0f, 0.9f, 0.2f, 1}, kYellow, S::Crescent, "Banana"},
    {{0.9f, 0.4f, 0.4f, 1}, kPurple, S::Mushroom, "Mushroom"},
    {{1.0f, 0.5f, 0.1f, 1}, kOrange, S::Flame, "Fireball"},
    {{0.3f, 0.3f, 0.3f, 1}, kBlack, S::Spikes, "Mine"},
    {{0.95f, 0.3f, 0.3f, 1}, kWhite, S::Fist, "Gloves"},
    {{0.25f, 0.2f, 0.4f, 1}, kBlue, S::Blot, "Ink"},
    {{0.2f, 0.8f, 0.3f, 1}, kGreen, S::Dome, "Green shell"},
    {{0.85f, 0.15f, 0.15f, 1}, kVermilion, S::Target, "Red shell"},
    {{0.95f, 0.95f, 0.3f, 1}, kYellow, S::Bolt, "Lightning"},
    {{0.3f, 0.8f, 1.0f, 1}, kSky, S::Chevron, "Speed"},
}};

bool Safe() { return AccessibilitySettings::Current().safePalette; }
Color Pick(Color normal, Color safe) { return Safe() ? safe : normal; }

}  // namespace

PropPalette::Look PropPalette::RoadProp(int propId) {
  // Rows are found by position, so their order must match the prop ids: kFirstRoadProp + 2 gives
  // the banana. Ids below the range get the first row and ids above it the last, never a read
  // outside the table.
  const Entry& entry = kLooks[static_cast<std::size_t>(std::clamp(propId - kFirstRoadProp, 0, kRoadProps - 1))];
  return {Pick(entry.normal, entry.safe), entry.symbol, entry.name};
}

Color PropPalette::CoinGold() { return Pick({1.0f, 0.82f, 0.15f, 1.0f}, kYellow); }
Color PropPalette::SpeedPadArrow() { return Pick({0.3f, 1.0f, 0.45f, 1.0f}, kSky); }
Color PropPalette::PropBoxBlue() { return Pick({0.2f, 0.5f, 1.0f, 1.0f}, kBlue); }
Color PropPalette::GiftBag() { return Pick({0.75f, 0.25f, 0.85f, 1.0f}, kPurple); }
Color PropPalette::EggShell() { return Pick({1.0f, 0.72f, 0.85f, 1.0f}, kWhite); }
Color PropPalette::PlayerMarker() { return Pick({1.0f, 0.86f, 0.3f, 1.0f}, kOrange); }
// The normal marker is slightly see-through, with alpha 0.9; the safe one is opaque.
Color PropPalette::RivalMarker() { return Pick({1.0f, 1.0f, 1.0f, 0.9f}, kSky); }
