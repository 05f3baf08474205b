#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace orvik {

// How long a request may take. The defaults are the game's; tests shorten them so that a
// server that never answers costs a moment, not twenty seconds.
struct WebLimits {
  int connectMilliseconds = 10000;
  int totalMilliseconds = 20000;
};

// How a request ended. Only a 2xx answer whose body fitted under its cap succeeds; its text has
// any leading UTF-8 byte-order mark taken off.
struct WebResult {
  bool succeeded = false;
  long status = 0;
  std::string body;
  // Why it failed, fit for the log: never the address's query nor the remote text unescaped.
  std::string error;
};

class Web;

// One GET in flight, owned by whoever asked; dropping it cancels the transfer. The web client
// must outlive the requests it made.
class WebRequest {
 public:
  WebRequest() = default;
  WebRequest(WebRequest&& other) noexcept;
  WebRequest& operator=(WebRequest&& other) noexcept;
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;
  ~WebRequest();

  // True once the request has ended, well or not; a request never made counts as ended.
  bool IsDone() const;
  // The outcome; a failure with no text until IsDone.
  const WebResult& Result() const;

 private:
  friend class Web;
  WebRequest(Web* web, std::uint32_t id) : web(web), id(id) {}
  void Drop();

  Web* web = nullptr;
  std::uint32_t id = 0;
};

// GET requests for the game's few remote files. Transfers advance when Poll runs, once a frame
// from the game loop: nothing blocks and there are no threads. Only http and https addresses
// are fetched (redirects too, at most three, never to another scheme), certificates are always
// checked, a body past its cap ends the transfer as a failure, and an empty address makes no
// request at all, so a build with no addresses configured never touches the network.
class Web {
 public:
  static constexpr std::size_t kDefaultMaxBytes = 64 * 1024;
  static constexpr int kMaxRedirects = 3;

  virtual ~Web() = default;

  WebRequest Get(std::string_view address, std::size_t maxBytes = kDefaultMaxBytes);
  // Advances every transfer without waiting.
  virtual void Poll() = 0;

  // The client the game uses; until the app installs one, a stand-in that fails every request.
  static Web& Current();
  // nullptr goes back to the stand-in. The caller keeps ownership.
  static void SetCurrent(Web* web);

  // http:// or https:// with a host, and nothing that could end a header line.
  static bool IsAllowedAddress(std::string_view address);
  // The address as it may be logged: no user name or password, every query value hidden (they
  // carry tokens and device identifiers), escaped and cut short.
  static std::string AddressForLog(std::string_view address);
  // Remote text as it may be logged: control and non-ASCII bytes escaped, cut to `maxChars`.
  static std::string TextForLog(std::string_view text, std::size_t maxChars = 80);

 protected:
  // A backend begins the transfer for `id` and later reports it through Finish, during Poll.
  virtual void StartTransfer(std::uint32_t id, const std::string& address, std::size_t maxBytes) = 0;
  virtual void CancelTransfer(std::uint32_t id) = 0;
  // `error` is empty when the transfer itself went through; the status still decides.
  void Finish(std::uint32_t id, long status, std::string body, std::string error);

 private:
  friend class WebRequest;
  struct Transfer {
    std::string addressForLog;
    std::optional<WebResult> result;
  };
  void Release(std::uint32_t id);
  const Transfer* Find(std::uint32_t id) const;

  std::map<std::uint32_t, Transfer> transfers;
  std::uint32_t nextId = 1;
};

}  // namespace orvik
