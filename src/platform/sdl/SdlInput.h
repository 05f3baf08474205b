#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/InputEvents.h"

// Declared here rather than included, so that only the backend's own sources need SDL's
// include path.
union SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

namespace orvik {

// Turns SDL's input events into the game's plain ones: keys the game knows, the left mouse
// button and touches as pointers in drawable pixels, and game controllers, opened as they are
// plugged in and closed as they go.
class SdlInput {
 public:
  SdlInput() = default;
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Drawable pixels per window coordinate and the drawable size, for mouse and touch
  // positions (they differ on high-density screens).
  void SetScreen(glm::vec2 pixelsPerPoint, glm::ivec2 drawableSize);
  // Pushes what the event means to the game, if anything.
  void Translate(const SDL_Event& event, InputEventQueue& queue);
  // Closes the open controllers; the backend calls it before it stops SDL.
  void CloseControllers();
  // Adds the player's own mappings (GamepadMappings) from the data folder, if there are any.
  static void LoadMappings();
  // The first connected pad's name as its mapping gives it; empty when none is connected.
  std::string GamepadName() const;

 private:
  struct Finger {
    std::int64_t finger;
    int pointerId;
  };
  int PointerFor(std::int64_t finger, bool pressing);
  void AddController(int deviceIndex, InputEventQueue& queue);
  void RemoveController(std::int32_t instanceId, InputEventQueue& queue);

  glm::vec2 pixelsPerPoint{1.0f};
  glm::vec2 drawableSize{1.0f};
  std::vector<Finger> fingers;
  std::vector<SDL_GameController*> controllers;
};

}  // namespace orvik
