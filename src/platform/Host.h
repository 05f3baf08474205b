#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace orvik {

// The application that hosts the game on a phone: methods of its current activity called by
// name with text arguments. On the desktop there is no host; the stand-in writes each call to
// the log and to kCallLogFile in the data folder, and answers with empty text.
class Host {
 public:
  static constexpr std::string_view kCallLogFile = "host-calls.log";

  virtual ~Host() = default;

  virtual void Call(std::string_view method, const std::vector<std::string>& args) = 0;
  // A method that answers with text.
  virtual std::string CallForText(std::string_view method) = 0;

  static Host& Current();
  // nullptr goes back to the stand-in. The caller keeps ownership.
  static void SetCurrent(Host* host);
};

}  // namespace orvik
