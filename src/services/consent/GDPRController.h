#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/NodeHandle.h"
#include "platform/Routine.h"
#include "platform/Singleton.h"
#include "services/ServicePanel.h"

namespace orvik {
class World;
}

// Consent of players in Europe. Once a run, when the menu first comes up, a player with no
// consent on record has their continent looked up (only while the look-up's address is set:
// with none, nothing is asked and nothing shown); an answer naming "Europe" brings up the
// consent screen, which stays until the player accepts — on every menu of this run, and at
// every later start. The settings dialog can
// withdraw the consent: the game then forgets it and quits, and the next start asks again.
class GDPRController : public ServicePanel, public orvik::SceneInstance<GDPRController> {
 public:
  static constexpr std::string_view consentedPref = "GDPRConsent";
  static constexpr std::string_view canStartGDPR = "yesGDPR";
  static constexpr std::string_view countryPref = "country";
  static constexpr std::size_t kMaxAnswerBytes = 8 * 1024;

  std::string privacyPolicyLink;
  std::string countryCode;
  std::string playerCountry;
  orvik::NodeHandle checkmark;
  orvik::NodeHandle playButton;
  orvik::NodeHandle acceptButton;
  orvik::NodeHandle GDPRCanvas;
  orvik::NodeHandle ConsentCanvas;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnAcceptButtonClick();
  void OnPlayButtonClicked();
  void OpenPPLink();
  void WithdrawConsent();
  void DeclineWithdrawal();
  void AcceptWithdrawal();

  bool IsConsentScreenShown() const;
  bool IsWithdrawalShown() const;
  // Whether the player has consented (the settings dialog shows its withdraw button then).
  static bool HasConsent();
  // A new run as far as the look-up goes (tests start several in one process).
  static void ForgetThisRun();

  // The consent object of the menu scene; `quit` ends the game.
  static orvik::Node& Build(orvik::World& world, std::function<void()> quit);

 protected:
  void Back() override;

 private:
  orvik::Routine DetectCountryOLD(std::string address);
  void ShowConsentScreen(bool withdrawal);

  std::function<void()> quit;
  // The menu is built anew after every race; the look-up is asked once a run.
  static inline bool lookedUpThisRun = false;
  static inline std::string continentThisRun;
  static inline std::string countryThisRun;
};
