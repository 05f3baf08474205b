#pragma once
#include <SDL2/SDL.h>

namespace orvik::test {

// A pad plugged in through SDL's own virtual joysticks, standing in for a real one; the index
// of the new pad among the machine's joysticks, or negative (SDL_GetError says why).
inline int AttachVirtualPad(const char* name, Uint16 product) {
  SDL_VirtualJoystickDesc pad{};
  pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  pad.naxes = SDL_CONTROLLER_AXIS_MAX;
  pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  pad.vendor_id = 0x4f4b;
  pad.product_id = product;
  pad.name = name;
  return SDL_JoystickAttachVirtualEx(&pad);
}

}  // namespace orvik::test
