// Any remote deactivation text: the parser takes only three fields, hands on a link only when
// it may be opened, and applying the text keeps the stored keys in step with what it said.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/Prefs.h"
#include "platform/World.h"
#include "services/remote/GameDeactivatorController.h"
#include "services/remote/RemoteFiles.h"

namespace {

using orvik::fuzz::Check;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvik::fuzz::StartQuietly();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Parsed<DeactivationState> parsed = RemoteFiles::ParseDeactivationState(text);
  if (parsed.value) {
    Check(parsed.value->link.empty() || RemoteFiles::IsOpenableLink(parsed.value->link));
    Check(parsed.value->link.size() < size);
  } else {
    Check(!parsed.problem.empty());
  }

  static orvik::World world;
  orvik::World::SetCurrent(&world);
  orvik::Prefs::Reset();
  GameDeactivatorController& controller = GameDeactivatorController::Build(world);
  Check(controller.ApplyState(text) == parsed.value.has_value());
  const bool on = parsed.value && parsed.value->state == DeactivationState::Switch::On;
  Check(controller.IsOverlayShown() == on);
  Check(orvik::Prefs::HasKey(GameDeactivatorController::PREF_GAME_DEACTIVATED) == on);
  Check(orvik::Prefs::HasKey(GameDeactivatorController::PREF_GAME_FULL_DEACTIVATED) == (on && parsed.value->permanent));
  const std::string link = orvik::Prefs::GetString(GameDeactivatorController::PREF_NEW_GAME_LINK);
  Check(link.empty() || RemoteFiles::IsOpenableLink(link));
  world.Destroy(controller.GetNode());
  world.FlushDestroyed();
  return 0;
}
