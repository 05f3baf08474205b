#include "platform/Host.h"

#include <filesystem>
#include <fstream>

#include "platform/Files.h"
#include "platform/Log.h"

namespace orvik {
namespace {

// The desktop has no host application: each call goes to the log and, when there is a data
// folder, to its own file there, one line a call, so a tester can read what a phone's host
// would have been told. The file starts over once it grows past a size no session reaches.
class LoggingHost final : public Host {
 public:
  void Call(std::string_view method, const std::vector<std::string>& args) override {
    std::string line(method);
    for (const std::string& arg : args) line += " " + arg;
    Log::Info("Host call: ", line);
    Record(line);
  }
  std::string CallForText(std::string_view method) override {
    Log::Info("Host call: ", method);
    Record(std::string(method));
    return {};
  }

 private:
  static void Record(const std::string& line) {
    const std::optional<std::filesystem::path> path =
        Files::DataFolder().empty() ? std::nullopt : Files::PathOf(Host::kCallLogFile);
    if (!path) return;
    std::error_code error;
    if (std::filesystem::file_size(*path, error) > kMaxLogBytes && !error) std::filesystem::remove(*path, error);
    std::ofstream file(*path, std::ios::app | std::ios::binary);
    file << line << '\n';
  }
  static constexpr std::uintmax_t kMaxLogBytes = 1024 * 1024;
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
