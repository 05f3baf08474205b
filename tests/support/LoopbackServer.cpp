#include "support/LoopbackServer.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>

namespace {

void Pause(int milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// A certificate for 127.0.0.1 that no authority signed: a client that checks certificates
// refuses it unless it is told to trust this very file.
bool MakeCertificate(const std::filesystem::path& folder) {
  // The key is left without a passphrase so that the server can load it unattended. The address is
  // also named as a subject alternative name, which is where clients look for it.
  const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1"
                              " -addext subjectAltName=IP:127.0.0.1 -keyout '" +
                              (folder / "key.pem").string() + "' -out '" + (folder / "cert.pem").string() +
                              "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

void Answer(const LoopbackRoute& route, httplib::Response& response) {
  Pause(route.delayMilliseconds);
  response.status = route.status;
  if (!route.location.empty()) response.set_header("Location", route.location);
  if (route.closeEarly) {
    const std::string body = route.body;
    // Announces the full length, sends half and reports failure, so a body of 10 bytes breaks off
    // after 5.
    response.set_content_provider(body.size(), "text/plain",
                                  [body](std::size_t, std::size_t, httplib::DataSink& sink) {
                                    sink.write(body.data(), body.size() / 2);
                                    return false;
                                  });
  } else if (route.chunked || route.endless) {
    // The provider owns a copy, because it is called for more pieces after this function has
    // returned.
    const LoopbackRoute drip = route;
    response.set_chunked_content_provider("text/plain", [drip](std::size_t offset, httplib::DataSink& sink) {
      Pause(drip.dripMilliseconds);
      // An endless route sends filler for as long as the client keeps reading; its body plays no
      // part.
      if (drip.endless) {
        const std::string chunk(drip.dripBytes, 'x');
        return sink.write(chunk.data(), chunk.size());
      }
      if (offset >= drip.body.size()) {
        sink.done();
        return true;
      }
      // The last piece may be shorter: 10 bytes in drips of 4 go out as 4, 4 and 2.
      const std::size_t bytes = std::min(drip.dripBytes, drip.body.size() - offset);
      return sink.write(drip.body.data() + offset, bytes);
    });
  } else {
    response.set_content(route.body, "text/plain");
  }
}

}  // namespace

// Every early return comes before the thread is started, so the destructor has nothing to join
// then.
LoopbackServer::LoopbackServer(Kind kind, std::map<std::string, LoopbackRoute> table)
    : routes(std::move(table)), secure(kind == Kind::Https) {
  if (secure) {
    std::random_device random;
    folder = std::filesystem::temp_directory_path() / ("orvik-loopback-" + std::to_string(random()));
    std::filesystem::create_directories(folder);
    if (!MakeCertificate(folder)) return;
    certificate = folder / "cert.pem";
    server = std::make_unique<httplib::SSLServer>(certificate.c_str(), (folder / "key.pem").c_str());
  } else {
    server = std::make_unique<httplib::Server>();
  }
  if (!server->is_valid()) return;
  // The handlers hold references into the member map, not into the argument, so the routes must
  // stay unchanged while the server lives.
  for (const auto& [path, route] : routes)
    server->Get(path, [&route = route](const httplib::Request&, httplib::Response& response) { Answer(route, response); });
  port = server->bind_to_any_port("127.0.0.1");
  if (port <= 0) return;
  thread = std::thread([this] { server->listen_after_bind(); });
  // A stop before the accept loop runs would be lost, and the join would wait for good.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!server->is_running() && std::chrono::steady_clock::now() < deadline) Pause(1);
}

LoopbackServer::~LoopbackServer() {
  // Stopping makes the accept loop return, without which the join would not end. The certificate
  // folder goes last.
  if (server) server->stop();
  if (thread.joinable()) thread.join();
  if (!folder.empty()) std::filesystem::remove_all(folder);
}

std::string LoopbackServer::Address(const std::string& path) const {
  return (secure ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port) + path;
}

// Lets the system choose a free port, reads its number and closes the socket without ever
// listening, so a connection there is refused unless something else takes the port meanwhile.
// Returns 0 if binding fails.
int ClosedLoopbackPort() {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  ::close(socket);
  return port;
}

RawLoopbackServer::RawLoopbackServer(std::string answer) : answer(std::move(answer)) {
  listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 4) != 0 ||
      ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    return;
  port = ntohs(address.sin_port);
  thread = std::thread([this] {
    const int connection = ::accept(listener, nullptr, nullptr);
    if (connection < 0) return;
    char request[4096];
    [[maybe_unused]] const ssize_t read = ::recv(connection, request, sizeof request, 0);
    // The constructor's parameter of the same name has been moved from, hence this->. MSG_NOSIGNAL
    // keeps a client that has already left from ending the process with SIGPIPE.
    [[maybe_unused]] const ssize_t sent = ::send(connection, this->answer.data(), this->answer.size(), MSG_NOSIGNAL);
    ::close(connection);
  });
}

RawLoopbackServer::~RawLoopbackServer() {
  // Unblocks the accept when no client came.
  ::shutdown(listener, SHUT_RDWR);
  // Joins before the close below, so the descriptor number cannot be reused while the thread still
  // waits on it.
  if (thread.joinable()) thread.join();
  ::close(listener);
}

std::string RawLoopbackServer::Address(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port) + path;
}
