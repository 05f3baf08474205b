#pragma once
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/NodeHandle.h"
#include "platform/Routine.h"
#include "ui/modules/CoverInput.h"

namespace orvik {
class Node;
class UIButton;
class World;
}  // namespace orvik

// The publisher's switch for this game: a remote file can cover the whole game with a notice
// that points the player to another game, closable or not. The notice is remembered in the
// preferences, so it covers the game at once at later launches, also without network, until
// the remote file turns it off. The address is a setting ("DeactivationStateLink" in
// Config/Remote, or the preference of that name); while it is empty nothing is fetched and the
// stored state alone decides.
class GameDeactivatorController : public orvik::Component {
 public:
  static constexpr std::string_view PREF_NEW_GAME_LINK = "new_link";
  static constexpr std::string_view PREF_GAME_DEACTIVATED = "DEACTIVATED";
  static constexpr std::string_view PREF_GAME_FULL_DEACTIVATED = "FULL_DEACTIVATED";
  static constexpr std::string_view kAddressKey = "DeactivationStateLink";

  orvik::NodeHandle deactivationCanvas;
  orvik::UIButton* closeBtn = nullptr;
  orvik::UIButton* linkBtn = nullptr;

  // The controller with its notice, kept across scenes.
  static GameDeactivatorController& Build(orvik::World& world);
  static std::string stateLink();

  void Start() override;
  void Update() override;

  // The notice's button: opens the stored link, when it is an absolute https address.
  bool OpenNewGameLink();
  // The close button, when the notice may be closed.
  void CloseOverlay();
  bool IsOverlayShown() const;
  bool IsClosable() const;
  // Takes a fetched text as the remote file says; false when it was refused.
  bool ApplyState(std::string_view text);

 private:
  orvik::Routine GetDeactivationStateOLD(std::string address);
  void ShowOverlay(bool closable);
  void HideOverlay();

  CoverInput cover;
  bool armed = false;
};
