/*
 * Installs the counting renderer and the silent audio before building the session, and destroys
 * the session first so its teardown still finds them.
 */
#include "scenes/HeadlessGame.h"

#include <utility>

#include "platform/Audio.h"
#include "platform/SceneRenderer.h"

using namespace orvik;

HeadlessGame::HeadlessGame(GameSessionOptions options, glm::ivec2 screen) : renderer(screen) {
  SetCurrentRenderer(&renderer);
  Audio::Set(&audio);
  session = std::make_unique<GameSession>(backend, renderer, std::move(options));
}

HeadlessGame::~HeadlessGame() {
  session.reset();
  Audio::Set(nullptr);
  SetCurrentRenderer(nullptr);
}
