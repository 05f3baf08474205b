#include "platform/Host.h"

#include "platform/Log.h"

namespace orvik {
namespace {

class LoggingHost final : public Host {
 public:
  void Call(std::string_view method, const std::vector<std::string>& args) override {
    std::string line(method);
    for (const std::string& arg : args) line += " " + arg;
    Log::Info("Host call: ", line);
  }
  std::string CallForText(std::string_view method) override {
    Log::Info("Host call: ", method);
    return {};
  }
};

Host*& Installed() {
  static Host* host = nullptr;
  return host;
}

}  // namespace

Host& Host::Current() {
  static LoggingHost logging;
  Host* host = Installed();
  return host ? *host : logging;
}

void Host::SetCurrent(Host* host) { Installed() = host; }

}  // namespace orvik
