#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvik {

// What the game knows about saves that did not reach the disk. A save that keeps failing
// (a read-only folder, a full disk) is logged once, when it starts failing, and once more when
// it works again, so the log is not flooded; the listener hears of the first failure so the
// game can tell the player, and a run that ends with a save still failing can say so in its
// exit status.
class SaveFailures {
 public:
  // `what` names the thing saved ("The profile", "The settings"); `reason` says why it failed.
  static void Report(std::string_view what, bool saved, std::string_view reason = {});
  static bool AnyFailing();
  static bool IsFailing(std::string_view what);
  static std::vector<std::string> Failing();
  // Called with `what` when it starts failing.
  static void SetListener(std::function<void(std::string_view what)> listener);
  // Forgets every failure and the listener (tests, a new data folder).
  static void Reset();
};

}  // namespace orvik
