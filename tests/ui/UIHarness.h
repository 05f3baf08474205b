#pragma once
#include <glm/glm.hpp>

#include "data/GlobalConst.h"
#include "platform/GameLoop.h"
#include "platform/Input.h"
#include "platform/InputEvents.h"
#include "platform/Node.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "platform/headless/CountingRenderer.h"
#include "platform/headless/HeadlessBackend.h"
#include "ui/art/InterfaceSprites.h"

namespace orvik::test {

// A headless interface: a world run by the real game loop, with scripted input going through
// the same queue the window fills, and frames drawn by the counting renderer.
struct UIHarness {
  explicit UIHarness(glm::ivec2 screen = {1000, 600}) : renderer(screen) {
    World::SetCurrent(&world);
    Input::SetCurrent(&input);
    UI::SetCurrent(&ui);
    GlobalConst::FirstIn = true;
    GlobalConst::IsReady = false;
    GlobalConst::IsUIReady = false;
    GlobalConst::SceneName = SceneType::UIScene;
    loop.AddHook(LoopPhase::Input, [this] {
      input.Update(queue, world.time.unscaledDeltaTime);
      ui.Update();
    });
    loop.AddHook(LoopPhase::Render, [this] {
      list.Clear();
      ui.Draw(list);
      renderer.Draw(list);
    });
  }
  ~UIHarness() {
    world.DestroyAll();
    world.FlushDestroyed();
    Input::SetCurrent(nullptr);
    UI::SetCurrent(nullptr);
  }

  void Frames(int count) { loop.Run(count); }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / HeadlessBackend::kFrameSeconds) + 1); }

  glm::vec2 ToScreen(glm::vec2 point) const { return ui.Space().InterfaceToScreen(point); }
  void Pointer(InputEventType type, glm::vec2 interfacePoint) {
    queue.Push(InputEvent::Pointer(type, kMousePointer, ToScreen(interfacePoint)));
  }
  // Press and release in one frame, as a quick tap delivers them.
  void Tap(glm::vec2 interfacePoint) {
    Pointer(InputEventType::PointerDown, interfacePoint);
    Pointer(InputEventType::PointerUp, interfacePoint);
    Frames(1);
  }
  void Tap(const Node& node) { Tap(glm::vec2(node.WorldPosition())); }
  void PressKey(Key key) {
    queue.Push(InputEvent::KeyEvent(InputEventType::KeyDown, key));
    Frames(1);
    queue.Push(InputEvent::KeyEvent(InputEventType::KeyUp, key));
    Frames(1);
  }
  void PressPad(GamepadButton button, int pad = 0) {
    queue.Push(InputEvent::GamepadButtonEvent(InputEventType::GamepadButtonDown, pad, button));
    Frames(1);
    queue.Push(InputEvent::GamepadButtonEvent(InputEventType::GamepadButtonUp, pad, button));
    Frames(1);
  }

  // The interface's pictures, before the interface is made.
  struct Sprites {
    Sprites() { InterfaceSprites::Register(); }
  } sprites;
  World world;
  HeadlessBackend backend;
  CountingRenderer renderer;
  Input input;
  UI ui{world, renderer, input};
  GameLoop loop{world, backend};
  InputEventQueue queue;
  DrawList list;
};

}  // namespace orvik::test
