#pragma once

// Leaves the running scene for the one named by GlobalConst::SceneName (the menu reopens
// GlobalConst::ShowModuleType on arrival), saving the profile on the way. The race screens
// call it wherever a scene change goes through the loading screen.
namespace SceneSwitch {

void LoadScene();

}  // namespace SceneSwitch
