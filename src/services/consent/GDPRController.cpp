/*
 * Builds and drives two screens that share one panel: the request for consent and the question
 * before withdrawing it. Start decides whether to ask at all, from the stored consent key first,
 * then from what an earlier menu of the same run learned, and last from a web look-up that runs as
 * a routine. Each way to a screen goes through ShowConsentScreen, which sets the buttons from the
 * stored key, so a handler must change that key before calling it.
 */
#include "services/consent/GDPRController.h"

#include "platform/Browser.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Prefs.h"
#include "platform/UIButton.h"
#include "platform/UIFactory.h"
#include "platform/UISprite.h"
#include "platform/Web.h"
#include "platform/World.h"
#include "services/ServiceSettings.h"
#include "services/StandInNotice.h"
#include "services/consent/ContinentAnswer.h"
#include "ui/menu/MenuDialog.h"
#include "ui/modules/PublicSceneObject.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

namespace {

constexpr glm::vec2 kPanelSize{640, 420};

}  // namespace

// The click handlers hold a reference to the component added here, so no button may be clicked
// once that component is gone. The screens and buttons that change later are kept as handles and
// looked up again at each use.
Node& GDPRController::Build(World& world, std::function<void()> quit) {
  Node& root = BuildRoot(world, "GDPRController");
  auto& consent = root.AddComponent<GDPRController>();
  consent.quit = std::move(quit);
  consent.privacyPolicyLink = ServiceSettings::Get(ServiceSettings::kPrivacyPolicyLink);

  Node& shown = PanelOf(root);
  Node& screen = world.CreateNode("GDPRCanvas", &shown);
  consent.GDPRCanvas = screen.Handle();
  UIFactory::Panel(screen, "Panel", {0, 0}, kPanelSize, MenuColors::kPanel);
  UIFactory::Label(screen, "Title", {0, 160}, {560, 50}, "Your privacy", 34.0f, MenuColors::kInk);
  UIFactory::Label(screen, "Text", {0, 60}, {560, 130},
                   "We and our partners use data from your device to show ads and to improve the game. "
                   "Please read our privacy policy, and accept it to play.",
                   22.0f, MenuColors::kMutedInk);
  UIButton& policy = UIFactory::Button(screen, "PrivacyPolicyButton", {-140, -60}, {240, 64}, "Privacy policy",
                                       MenuColors::kBlue, 24.0f);
  policy.onClick.push_back([&consent] { consent.OpenPPLink(); });
  UIButton& accept = UIFactory::Button(screen, "AcceptButton", {140, -60}, {240, 64}, "Accept", MenuColors::kGreen);
  accept.onClick.push_back([&consent] { consent.OnAcceptButtonClick(); });
  consent.acceptButton = accept.GetNode().Handle();
  UISprite& tick = UIFactory::Icon(screen, "Checkmark", {140, -60}, {56, 56}, "check", MenuColors::kGreen);
  consent.checkmark = tick.GetNode().Handle();
  // The tick and the Play button belong to the state after accepting; ShowConsentScreen sets both
  // again each time it runs.
  tick.GetNode().SetActive(false);
  UIButton& play = UIFactory::Button(screen, "PlayButton", {0, -150}, {240, 64}, "Play", MenuColors::kOrange);
  play.onClick.push_back([&consent] { consent.OnPlayButtonClicked(); });
  consent.playButton = play.GetNode().Handle();
  play.GetNode().SetActive(false);

  Node& confirm = world.CreateNode("ConsentCanvas", &shown);
  consent.ConsentCanvas = confirm.Handle();
  UIFactory::Panel(confirm, "Panel", {0, 0}, {kPanelSize.x, 320}, MenuColors::kPanel);
  UIFactory::Label(confirm, "Title", {0, 110}, {560, 50}, "Withdraw your consent?", 32.0f, MenuColors::kInk);
  UIFactory::Label(confirm, "Text", {0, 30}, {560, 90},
                   "The game closes now, and asks for your consent again when it next starts.", 22.0f,
                   MenuColors::kMutedInk);
  UIButton& keep = UIFactory::Button(confirm, "DeclineButton", {-140, -90}, {240, 64}, "Keep playing",
                                     MenuColors::kGreen, 24.0f);
  keep.onClick.push_back([&consent] { consent.DeclineWithdrawal(); });
  UIButton& leave = UIFactory::Button(confirm, "AcceptWithdrawalButton", {140, -90}, {240, 64}, "Withdraw and quit",
                                      MenuColors::kRed, 22.0f);
  leave.onClick.push_back([&consent] { consent.AcceptWithdrawal(); });
  consent.AttachPanel(shown);
  return root;
}

void GDPRController::Awake() {
  RegisterInstance(this);
}

void GDPRController::OnDestroy() {
  ServicePanel::OnDestroy();
  UnregisterInstance(this);
}

void GDPRController::Start() {
  if (HasConsent()) return;
  // The remembered continent stays empty until a good answer arrives. After a failed look-up, a
  // later menu of this run therefore shows nothing and sends no second request.
  if (lookedUpThisRun) {
    countryCode = continentThisRun;
    playerCountry = countryThisRun;
    if (countryCode == "Europe") ShowConsentScreen(false);
    return;
  }
  std::string address = ServiceSettings::Get(ServiceSettings::kCountryLookupLink);
  if (address.empty()) {
    Log::Info("GDPRController: no country look-up address is set; consent is not asked");
    return;
  }
  // Set before the request starts, so a look-up that fails still counts as this run's only one.
  // With no address the method has returned above, and the next menu reads the setting again.
  lookedUpThisRun = true;
  StartRoutine("DetectCountryOLD", DetectCountryOLD(std::move(address)));
}

void GDPRController::ForgetThisRun() {
  lookedUpThisRun = false;
  continentThisRun.clear();
  countryThisRun.clear();
}

// Only the key's presence counts, not its value, which is why withdrawing deletes the key instead
// of storing 0.
bool GDPRController::HasConsent() { return Prefs::HasKey(consentedPref); }

Routine GDPRController::DetectCountryOLD(std::string address) {
  // A non-zero value under this key ends the routine before any request is sent; the continent
  // then stays empty and no screen comes up.
  if (Prefs::GetInt(countryPref) != 0) co_return;
  Log::Info("Started Detection country for GDPR!");
  // The routine gives up control each frame until the request is done, so the menu goes on running
  // meanwhile.
  WebRequest request = Web::Current().Get(address, kMaxAnswerBytes);
  while (!request.IsDone()) co_await NextFrame{};
  const WebResult& result = request.Result();
  if (!result.succeeded) {
    Log::Warning("GDPRController: the country look-up failed (", result.error, "); no consent screen this time");
    co_return;
  }
  const std::optional<ContinentAnswer> answer = ParseContinentAnswer(result.body);
  // An answer that cannot be used stores nothing, which later menus treat just like a failed
  // request.
  if (!answer) {
    Log::Warning("GDPRController: the country look-up's answer \"", Web::TextForLog(result.body),
                 "\" is not a record of text fields; the continent is unknown");
    co_return;
  }
  countryCode = answer->continent;
  playerCountry = answer->country;
  // This component goes with its menu; the static copies let the next menu's Start reach the same
  // decision without the network.
  continentThisRun = countryCode;
  countryThisRun = playerCountry;
  // The match is exact: "Europe" brings up the screen, while "europe" or "EU" would not.
  if (countryCode == "Europe") ShowConsentScreen(false);
  else Log::Info("Your country Not in EU");
}

void GDPRController::ShowConsentScreen(bool withdrawal) {
  Open();
  if (Node* screen = GetWorld().Get(GDPRCanvas)) screen->SetActive(!withdrawal);
  if (Node* confirm = GetWorld().Get(ConsentCanvas)) confirm->SetActive(withdrawal);
  // Read afresh on each call. On the first showing the key is absent, so Accept shows and Play is
  // hidden; after OnAcceptButtonClick has stored it, the same call shows the tick and Play and
  // hides Accept.
  const bool accepted = HasConsent();
  if (Node* tick = GetWorld().Get(checkmark)) tick->SetActive(accepted);
  if (Node* accept = GetWorld().Get(acceptButton)) accept->SetActive(!accepted);
  if (Node* play = GetWorld().Get(playButton)) play->SetActive(accepted);
  // The focus comes up on the buttons now showing.
  PublicSceneObject& service = PublicSceneObject::Instance();
  service.ChangeLayerEvent(service.CurrentMask());
}

bool GDPRController::IsConsentScreenShown() const {
  const Node* screen = GetWorld().Get(GDPRCanvas);
  // The screen's own flag keeps what ShowConsentScreen last gave it, so the panel must be open as
  // well.
  return IsOpen() && screen && screen->ActiveSelf();
}

bool GDPRController::IsWithdrawalShown() const {
  const Node* confirm = GetWorld().Get(ConsentCanvas);
  return IsOpen() && confirm && confirm->ActiveSelf();
}

void GDPRController::OnAcceptButtonClick() {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  // Stored and saved before the screen is drawn again, since ShowConsentScreen reads the key to
  // swap Accept for Play. The panel stays open until Play is pressed.
  Prefs::SetInt(consentedPref, 1);
  Prefs::Save();
  ShowConsentScreen(false);
}

void GDPRController::OnPlayButtonClicked() {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  Close();
}

void GDPRController::OpenPPLink() {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  if (privacyPolicyLink.empty()) {
    Log::Warning("GDPRController: no privacy policy address is set; nothing to open");
    StandInNotice::Show("No privacy policy address is set in this build");
    return;
  }
  if (Browser::Current().Open(privacyPolicyLink)) StandInNotice::ShowOpened(privacyPolicyLink);
}

void GDPRController::WithdrawConsent() { ShowConsentScreen(true); }

void GDPRController::DeclineWithdrawal() {
  AudioManger::Instance().PlaySound(SoundName::CloseBtClick);
  Close();
}

void GDPRController::AcceptWithdrawal() {
  // The deletion is saved before quitting; otherwise the next start could still find the consent
  // and not ask.
  Prefs::DeleteKey(consentedPref);
  Prefs::Save();
  Log::Info("Application Quitted!");
  Close();
  // Calling an empty std::function throws, so a controller built without a quit callback just
  // closes its panel.
  if (quit) quit();
}

void GDPRController::Back() {
  // The consent screen waits for an answer; the withdrawal question is declined.
  if (IsWithdrawalShown()) DeclineWithdrawal();
}
