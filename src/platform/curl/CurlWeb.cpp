/*
 * Runs each GET as a curl easy handle attached to one shared multi handle. StartTransfer opens the
 * library on first use, sets the handle up and files it in `running` under the request's id. Poll
 * lets curl work, then passes each ended transfer to Complete, which frees the handle and reports
 * through Finish. `multi` is set only once `curl` is, so a non-null `multi` means both can be
 * used.
 */
#include "platform/curl/CurlWeb.h"

#include <string>
#include <utility>

#include "platform/curl/CurlLibrary.h"

namespace orvik {

// Curl keeps raw pointers to this object and to its error buffer, so it is held by unique_ptr and
// must not move while the handle lives. It has no destructor that frees `easy`; whoever drops it
// cleans the handle up first.
struct CurlWeb::Transfer {
  CURL* easy = nullptr;
  std::string body;
  std::size_t maxBytes = 0;
  bool overCap = false;
  char errorText[CURL_ERROR_SIZE] = {};
};

namespace {
// Set once the library is open: no transfer runs before.
const CurlLibrary* curl = nullptr;
}  // namespace

CurlWeb::CurlWeb() : CurlWeb(Options{}) {}

CurlWeb::CurlWeb(Options options) : options(std::move(options)) {}

// Transfers still running are dropped without a Finish. Each easy handle leaves the multi handle
// before either is cleaned up.
CurlWeb::~CurlWeb() {
  if (!multi) return;
  for (auto& [id, transfer] : running) {
    curl->multi_remove_handle(static_cast<CURLM*>(multi), transfer->easy);
    curl->easy_cleanup(transfer->easy);
  }
  curl->multi_cleanup(static_cast<CURLM*>(multi));
}

void CurlWeb::StartTransfer(std::uint32_t id, const std::string& address, std::size_t maxBytes) {
  if (!multi) {
    std::string error;
    if ((curl = CurlLibrary::Open(error))) multi = curl->multi_init();
    if (!multi) {
      // A failure to start is reported before this method returns, not in a later Poll. `error` is
      // empty when the library opened but multi_init failed.
      Finish(id, 0, {}, error.empty() ? "the web client could not start" : "the web client could not start: " + error);
      return;
    }
  }
  auto transfer = std::make_unique<Transfer>();
  transfer->maxBytes = maxBytes;
  CURL* easy = curl->easy_init();
  if (!easy) {
    Finish(id, 0, {}, "the web client could not start a transfer");
    return;
  }
  transfer->easy = easy;
  Transfer* state = transfer.get();
  curl->easy_setopt(easy, CURLOPT_URL, address.c_str());
  curl->easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects have their own list of schemes, so a server cannot send the transfer to another one.
  curl->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl->easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
  curl->easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 makes curl require that the certificate names the host asked for.
  curl->easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options.testCertificateAuthority.empty())
    curl->easy_setopt(easy, CURLOPT_CAINFO, options.testCertificateAuthority.c_str());
  curl->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.limits.connectMilliseconds));
  curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.limits.totalMilliseconds));
  // Lets curl refuse a body whose announced size is too large; the write callback catches one that
  // announces no size.
  curl->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
  curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl->easy_setopt(easy, CURLOPT_USERAGENT, "orvik-kart/" ORVIK_VERSION);
  curl->easy_setopt(easy, CURLOPT_ERRORBUFFER, state->errorText);
  curl->easy_setopt(easy, CURLOPT_WRITEDATA, state);
  // Taking fewer bytes than offered makes curl abort the transfer. With a cap of 65536 and 65000
  // bytes held, a piece of 1000 is refused whole, while one of 536 just fits. The plus sign turns
  // the lambda into the plain function pointer that a variadic call needs.
  curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, +[](char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->maxBytes) {
      transfer->overCap = true;
      return std::size_t{0};
    }
    transfer->body.append(data, bytes);
    return bytes;
  });
  // The id travels inside the pointer value itself, and Poll turns it back into a number.
  curl->easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)));
  if (curl->multi_add_handle(static_cast<CURLM*>(multi), easy) != CURLM_OK) {
    curl->easy_cleanup(easy);
    Finish(id, 0, {}, "the web client could not start a transfer");
    return;
  }
  running.emplace(id, std::move(transfer));
}

// An id that has already ended is no longer in `running`, so cancelling it does nothing.
void CurlWeb::CancelTransfer(std::uint32_t id) {
  auto found = running.find(id);
  if (found == running.end()) return;
  curl->multi_remove_handle(static_cast<CURLM*>(multi), found->second->easy);
  curl->easy_cleanup(found->second->easy);
  running.erase(found);
}

void CurlWeb::Poll() {
  // This also covers the time before the first transfer, when `curl` and `multi` are still null.
  if (running.empty()) return;
  int stillRunning = 0;
  curl->multi_perform(static_cast<CURLM*>(multi), &stillRunning);
  int left = 0;
  while (CURLMsg* message = curl->multi_info_read(static_cast<CURLM*>(multi), &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    void* privateData = nullptr;
    curl->easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &privateData);
    // The id and the result are read out of the message first, because removing the handle in
    // Complete invalidates it.
    Complete(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(privateData)), message->data.result);
  }
}

void CurlWeb::Complete(std::uint32_t id, int code) {
  auto found = running.find(id);
  if (found == running.end()) return;
  std::unique_ptr<Transfer> transfer = std::move(found->second);
  running.erase(found);
  long status = 0;
  // Must be read before the handle is cleaned up. It stays 0 if no response came.
  curl->easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
  curl->multi_remove_handle(static_cast<CURLM*>(multi), transfer->easy);
  curl->easy_cleanup(transfer->easy);

  std::string error;
  const auto result = static_cast<CURLcode>(code);
  // Tested first, since a piece refused by the callback reaches here as curl's general write
  // error, which would hide the reason.
  if (transfer->overCap || result == CURLE_FILESIZE_EXCEEDED)
    error = "the body is past its cap of " + std::to_string(transfer->maxBytes) + " bytes";
  else if (result != CURLE_OK)
    // curl's own words can quote what the server sent; they are escaped before they are logged.
    error = TextForLog(transfer->errorText[0] ? transfer->errorText : curl->easy_strerror(result), 120);
  // A 404 arrives with an empty error, as the transfer itself went through.
  Finish(id, status, std::move(transfer->body), std::move(error));
}

}  // namespace orvik
