#include "ui/loading/SceneSwitch.h"

#include <string>

#include "data/GlobalConst.h"
#include "data/profile/PlayerData.h"
#include "platform/Log.h"
#include "platform/World.h"

using namespace orvik;

void SceneSwitch::LoadScene() {
  // A failing save is logged and shown to the player where saves are reported.
  PlayerData::Instance().SaveData();
  World* world = World::Current();
  const std::string name(EnumName(GlobalConst::SceneName));
  if (!world || !world->HasScene(name)) {
    Log::Error("SceneSwitch: there is no scene named ", name, " to load");
    return;
  }
  world->LoadScene(name);
}
