/*
 * Covers the game with a notice when a fetched text says so, and keeps that decision in the
 * preferences. Build makes the canvas hidden; Start shows it from the stored keys and then
 * fetches; GetDeactivationStateOLD hands the body to ApplyState, which changes the keys and shows
 * or hides the canvas. Those keys are the shared state: ShowOverlay, IsClosable and
 * OpenNewGameLink read them afresh, so they must be written before ShowOverlay is called. Update
 * serves the confirm and back actions while the notice is up.
 */
#include "services/remote/GameDeactivatorController.h"

#include "platform/Browser.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Prefs.h"
#include "platform/UIButton.h"
#include "platform/UICanvas.h"
#include "platform/UIFactory.h"
#include "platform/Web.h"
#include "platform/World.h"
#include "services/RemoteAddress.h"
#include "services/remote/RemoteFiles.h"

using namespace orvik;

namespace {
// Over everything, house adverts included: nothing of the game is reachable beneath it.
constexpr int kSortingOrder = 1200;
const Color kBackdrop{0.12f, 0.06f, 0.1f, 0.98f};
const Color kCard{0.32f, 0.16f, 0.3f, 1.0f};
const Color kGold{1.0f, 0.82f, 0.25f, 1.0f};
}  // namespace

// The controller sits on the root and the notice on a child canvas, so hiding the notice leaves
// the controller's own node active. Nothing here looks for an existing controller: a second call
// builds a second one.
GameDeactivatorController& GameDeactivatorController::Build(World& world) {
  Node& root = world.CreateNode("GameDeactivatorController");
  world.DontDestroyOnLoad(root);
  root.layer = CoverInput::kLayer;
  GameDeactivatorController& controller = root.AddComponent<GameDeactivatorController>();
  Node& canvas = world.CreateNode("DeactivationCanvas", &root);
  canvas.layer = CoverInput::kLayer;
  canvas.AddComponent<UICanvas>().sortingOrder = kSortingOrder;
  // The blocker is a button without a click handler, so a press on it does nothing.
  UIFactory::Button(canvas, "Blocker", {0, 0}, {4000, 4000}, "", kBackdrop).pressedTint = Color(1.0f);
  UIFactory::Panel(canvas, "Card", {0, 0}, {780, 400}, kCard);
  UIFactory::Label(canvas, "Title", {0, 130}, {720, 60}, "This game has been switched off", 42.0f, kGold);
  UIFactory::Label(canvas, "Text", {0, 40}, {700, 100},
                   "Thank you for racing with us! The race goes on in our new game.", 28.0f);
  controller.linkBtn = &UIFactory::Button(canvas, "LinkButton", {0, -90}, {340, 70}, "Get the new game",
                                          Color(0.2f, 0.7f, 0.35f, 1.0f), 28.0f);
  // The handlers keep a reference to the controller, which holds because the buttons are
  // descendants of the controller's own node.
  controller.linkBtn->onClick.push_back([&controller] { controller.OpenNewGameLink(); });
  controller.closeBtn = &UIFactory::Button(canvas, "CloseButton", {340, 170}, {70, 60}, "X", Color(0.8f, 0.3f, 0.3f, 1.0f), 28.0f);
  controller.closeBtn->onClick.push_back([&controller] { controller.CloseOverlay(); });
  // A handle is kept instead of a pointer, and its users look the node up each time and accept
  // null.
  controller.deactivationCanvas = canvas.Handle();
  canvas.SetActive(false);
  return controller;
}

std::string GameDeactivatorController::stateLink() { return RemoteAddress(kAddressKey, "Remote"); }

void GameDeactivatorController::Start() {
  // Before any download: a switched-off game is covered at once, also without network.
  if (Prefs::HasKey(PREF_GAME_DEACTIVATED)) ShowOverlay(!Prefs::HasKey(PREF_GAME_FULL_DEACTIVATED));
  std::string address = stateLink();
  if (address.empty()) return;
  // The address is moved into the routine, which holds it by value because it runs on after Start
  // has returned.
  StartRoutine("GetDeactivationStateOLD", GetDeactivationStateOLD(std::move(address)));
}

Routine GameDeactivatorController::GetDeactivationStateOLD(std::string address) {
  Log::Info("[DEACTIVATION] Started Getting State...");
  WebRequest request = Web::Current().Get(address, RemoteFiles::kMaxStateBytes);
  while (!request.IsDone()) co_await NextFrame{};
  // Without a usable download ApplyState is not called, so the stored keys and whatever is on
  // screen stay as they are.
  if (const std::string* text = DownloadedText(request.Result())) ApplyState(*text);
}

// For "true;true;" the state is On and permanent with an empty link: DEACTIVATED is set, new_link
// is removed, FULL_DEACTIVATED is set, and the notice appears without its close button and with
// the link button disabled. A state that is neither On nor Off changes nothing and still returns
// true.
bool GameDeactivatorController::ApplyState(std::string_view text) {
  Log::Info("[DEACTIVATION] State is : ", Web::TextForLog(text));
  const Parsed<DeactivationState> parsed = RemoteFiles::ParseDeactivationState(text);
  if (!parsed.value) {
    Log::Warning("[DEACTIVATION] The state is refused: ", parsed.problem);
    return false;
  }
  Log::Info("[DEACTIVATION] Result Length: 3");
  const DeactivationState& state = *parsed.value;
  if (state.state == DeactivationState::Switch::On) {
    Prefs::SetInt(PREF_GAME_DEACTIVATED, 1);
    if (state.link.empty()) {
      Log::Warning("[DEACTIVATION] The link is not an absolute https address: the button opens nothing");
      // A link left from an earlier notice must go, or ShowOverlay would enable the button for it.
      Prefs::DeleteKey(PREF_NEW_GAME_LINK);
    } else {
      Prefs::SetString(PREF_NEW_GAME_LINK, state.link);
    }
    // A notice once made permanent stays so until the file turns it off.
    if (state.permanent) Prefs::SetInt(PREF_GAME_FULL_DEACTIVATED, 1);
    // The stored key decides, not state.permanent: a "true;false;" that follows a "true;true;"
    // still gives a notice that cannot be closed.
    ShowOverlay(!Prefs::HasKey(PREF_GAME_FULL_DEACTIVATED));
    Log::Info("[DEACTIVATION] ACTIVATED THE OFF CANVAS...");
  } else if (state.state == DeactivationState::Switch::Off) {
    HideOverlay();
    // With all three keys gone the next launch starts uncovered, and a later notice can be
    // closable again.
    Prefs::DeleteKey(PREF_GAME_DEACTIVATED);
    Prefs::DeleteKey(PREF_GAME_FULL_DEACTIVATED);
    Prefs::DeleteKey(PREF_NEW_GAME_LINK);
  }
  return true;
}

// This can run twice in one launch, from Start and again from ApplyState; the second call brings
// both buttons in line with the newly stored keys.
void GameDeactivatorController::ShowOverlay(bool closable) {
  Node* canvas = GetWorld().Get(deactivationCanvas);
  if (canvas) canvas->SetActive(true);
  if (closeBtn) closeBtn->GetNode().SetActive(closable);
  if (linkBtn) linkBtn->SetInteractable(RemoteFiles::IsOpenableLink(Prefs::GetString(PREF_NEW_GAME_LINK)));
  // Makes the next Update skip its input, so a press made as the notice appears does not also act
  // on it.
  armed = false;
  cover.Hold();
}

void GameDeactivatorController::HideOverlay() {
  if (Node* canvas = GetWorld().Get(deactivationCanvas)) canvas->SetActive(false);
  cover.Release();
}

bool GameDeactivatorController::IsOverlayShown() const {
  const Node* canvas = GetWorld().Get(deactivationCanvas);
  return canvas && canvas->ActiveSelf();
}

bool GameDeactivatorController::IsClosable() const { return !Prefs::HasKey(PREF_GAME_FULL_DEACTIVATED); }

// The back action comes here even when the close button is hidden, hence the IsClosable test.
// Closing leaves DEACTIVATED stored, so the notice is back at the next launch.
void GameDeactivatorController::CloseOverlay() {
  if (IsOverlayShown() && IsClosable()) HideOverlay();
}

bool GameDeactivatorController::OpenNewGameLink() {
  // Checked again: the preferences file is the player's to edit.
  const std::string link = Prefs::GetString(PREF_NEW_GAME_LINK);
  if (!RemoteFiles::IsOpenableLink(link)) {
    Log::Warning("[DEACTIVATION] No https link to open");
    return false;
  }
  return Browser::Current().Open(link);
}

// The first Update after ShowOverlay just sets armed; from the second on, input is read. When both
// actions arrive in one frame, Confirm wins.
void GameDeactivatorController::Update() {
  if (!IsOverlayShown()) return;
  cover.Hold();
  if (!armed) {
    armed = true;
    return;
  }
  const Input* input = Input::Current();
  if (!input) return;
  if (input->GetActionDown(Action::Confirm)) OpenNewGameLink();
  else if (input->GetActionDown(Action::Back)) CloseOverlay();
}
