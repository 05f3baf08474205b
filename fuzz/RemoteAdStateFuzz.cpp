// Any remote ad-state text: the parser must refuse what it cannot use without a crash, hand on
// only fields it checked, and applying the text must keep the stored version in step with the
// state it applied.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/Prefs.h"
#include "platform/Web.h"
#include "services/ads/AdsIDGrabber.h"
#include "services/ads/MediationAdsController.h"
#include "services/ads/RemoteAdState.h"

namespace {

using orvik::fuzz::Check;

void CheckId(const std::string& id) {
  Check(id.size() <= kMaxAdIdLength);
  for (char c : id) Check(c > ' ' && c < 0x7F && c != ';');
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvik::fuzz::StartQuietly();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const RemoteAdStateText parsed = ParseRemoteAdState(text);
  if (parsed.state) {
    Check(parsed.version && *parsed.version == parsed.state->version);
    CheckId(parsed.state->bannerId);
    CheckId(parsed.state->interstitialId);
    CheckId(parsed.state->rewardedId);
    CheckId(parsed.state->videoGameId);
    Check(parsed.state->frequency >= 0 && parsed.state->frequency <= kMaxAdFrequency);
  } else {
    Check(!parsed.problem.empty());
  }
  Check(orvik::Web::TextForLog(text).size() <= 80 * 4 + 32);

  orvik::Prefs::Reset();
  AdsIDGrabber::ResetInstance();
  MediationAdsController::ResetInstance();
  AdsIDGrabber& grabber = AdsIDGrabber::Instance();
  const bool applied = grabber.ApplyAdsState(text);
  Check(applied == (parsed.version && (*parsed.version <= 0 || parsed.state.has_value())));
  if (parsed.state && parsed.state->version > 0) {
    Check(orvik::Prefs::GetInt(AdsIDGrabber::PREF_ADS_V) == parsed.state->version);
    Check(MediationAdsController::Instance().b4Interstiti == parsed.state->frequency);
  } else {
    Check(!orvik::Prefs::HasKey(AdsIDGrabber::PREF_ADS_V));
  }
  return 0;
}
