#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A network switch of the remote ad state: "true", "false", or any other text, which leaves the
// switch as it was.
enum class AdSwitch { Unchanged, On, Off };

// The remote ad state, one line of eight fields joined by ";": version, the interstitial and
// the video network's switches, the banner, interstitial and rewarded unit identifiers, the
// video network's game identifier and the interstitial frequency.
struct RemoteAdState {
  int version = 0;
  AdSwitch interstitialNetwork = AdSwitch::Unchanged;
  AdSwitch videoNetwork = AdSwitch::Unchanged;
  std::string bannerId;
  std::string interstitialId;
  std::string rewardedId;
  std::string videoGameId;
  int frequency = 1;
};

// What a fetched text says. The version is read first, since an older or equal version only
// brings back the stored state; `state` is there only when every field of the line is sound.
struct RemoteAdStateText {
  std::optional<int> version;
  std::optional<RemoteAdState> state;
  // Why `state` (or `version`) is missing, fit for the log.
  std::string problem;
};

// The identifiers a network hands out: letters, digits and a little punctuation, short.
constexpr std::size_t kMaxAdIdLength = 128;
constexpr int kMaxAdFrequency = 10000;

RemoteAdStateText ParseRemoteAdState(std::string_view text);
