#pragma once
#include <memory>

#include <glm/vec2.hpp>

#include "platform/headless/CountingRenderer.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessBackend.h"
#include "scenes/GameSession.h"

// The game on the headless backends: no window, frames of exactly 1/60 s, the counting
// renderer and the silent sound card, installed as the current ones for its lifetime. The
// data folder and the random streams are set up before it, as the app does.
class HeadlessGame {
 public:
  explicit HeadlessGame(GameSessionOptions options, glm::ivec2 screen = {1280, 768});
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  GameSession& Session() { return *session; }
  // The machine: a test sets the frame rate here.
  orvik::HeadlessBackend& Machine() { return backend; }
  orvik::HeadlessAudio& Sound() { return audio; }
  const orvik::CountingRenderer& Books() const { return renderer; }

 private:
  orvik::HeadlessBackend backend;
  orvik::CountingRenderer renderer;
  orvik::HeadlessAudio audio;
  std::unique_ptr<GameSession> session;
};
