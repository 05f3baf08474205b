#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

// What the loopback server answers on one path.
struct LoopbackRoute {
  int status = 200;
  std::string body;
  std::string location;    // sent as Location: with a 3xx status
  int delayMilliseconds = 0;  // before the answer starts
  bool chunked = false;    // the body in chunks of `dripBytes`, `dripMilliseconds` apart
  bool endless = false;    // chunked, never ending: only the client's cap or timeout stops it
  std::size_t dripBytes = 64;
  int dripMilliseconds = 0;
  bool closeEarly = false;  // announces the whole body, sends half of it and hangs up
};

// A server on 127.0.0.1 in the test's own process, on a port of the system's choosing, plain or
// with a self-signed certificate made for the test. It answers from a route table fixed before
// it starts.
class LoopbackServer {
 public:
  enum class Kind { Http, Https };

  LoopbackServer(Kind kind, std::map<std::string, LoopbackRoute> routes);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  bool IsRunning() const { return port > 0; }
  std::string Address(const std::string& path) const;
  // The certificate the HTTPS server shows, for a client that is told to trust it.
  const std::filesystem::path& Certificate() const { return certificate; }

 private:
  std::filesystem::path folder;
  std::filesystem::path certificate;
  std::unique_ptr<httplib::Server> server;
  std::map<std::string, LoopbackRoute> routes;
  std::thread thread;
  int port = 0;
  bool secure = false;
};

// A listener on 127.0.0.1 that answers its first connection with `answer` as it stands, HTTP or
// not, and hangs up.
class RawLoopbackServer {
 public:
  explicit RawLoopbackServer(std::string answer);
  ~RawLoopbackServer();
  RawLoopbackServer(const RawLoopbackServer&) = delete;
  RawLoopbackServer& operator=(const RawLoopbackServer&) = delete;

  std::string Address(const std::string& path) const;

 private:
  std::string answer;
  int listener = -1;
  int port = 0;
  std::thread thread;
};

// A port on 127.0.0.1 that nothing listens on.
int ClosedLoopbackPort();
