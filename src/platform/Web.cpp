/*
 * Keeps the books for GET requests over a replaceable client. Get checks the address, files a
 * transfer under a new id and passes it to StartTransfer; the client reports through Finish, and
 * the WebRequest handle reads the result by id and releases the transfer when dropped. Until
 * SetCurrent supplies another client, a default one fails each request. Addresses are logged only
 * through AddressForLog, which leaves out user details, query values and fragments.
 */
#include "platform/Web.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/Log.h"

namespace orvik {
namespace {

// The client of a build with no network: every request fails at once.
class NoWeb final : public Web {
 public:
  void Poll() override {}

 protected:
  void StartTransfer(std::uint32_t id, const std::string&, std::size_t) override {
    // Finishes inside Get, before the caller has its handle, so the request it receives is already
    // done.
    Finish(id, 0, {}, "this build has no web client");
  }
  void CancelTransfer(std::uint32_t) override {}
};

NoWeb noWeb;
Web* current = &noWeb;

const WebResult& NotMade() {
  static const WebResult result{false, 0, {}, "no request was made"};
  return result;
}

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
         });
}

std::string_view StripByteOrderMark(std::string_view text) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  return text.substr(0, kMark.size()) == kMark ? text.substr(kMark.size()) : text;
}

}  // namespace

// The source is left empty, so its destructor releases nothing.
WebRequest::WebRequest(WebRequest&& other) noexcept
    : web(std::exchange(other.web, nullptr)), id(std::exchange(other.id, 0)) {}

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
  if (this != &other) {
    // Releases the transfer held so far, cancelling it if unfinished; without the self-check,
    // assigning a request to itself would lose its own transfer.
    Drop();
    web = std::exchange(other.web, nullptr);
    id = std::exchange(other.id, 0);
  }
  return *this;
}

WebRequest::~WebRequest() { Drop(); }

void WebRequest::Drop() {
  if (web) web->Release(id);
  web = nullptr;
  id = 0;
}

bool WebRequest::IsDone() const {
  const Web::Transfer* transfer = web ? web->Find(id) : nullptr;
  // A request without a transfer counts as done, so code waiting on a refused address does not
  // wait for ever.
  return !transfer || transfer->result.has_value();
}

const WebResult& WebRequest::Result() const {
  const Web::Transfer* transfer = web ? web->Find(id) : nullptr;
  // The reference points into the stored transfer and is valid only until this request is dropped.
  return transfer && transfer->result ? *transfer->result : NotMade();
}

Web& Web::Current() { return *current; }
// Null brings back the default client. Requests keep a pointer to the client that made them, so a
// replaced client must outlive its requests.
void Web::SetCurrent(Web* web) { current = web ? web : &noWeb; }

WebRequest Web::Get(std::string_view address, std::size_t maxBytes) {
  if (address.empty()) return {};
  if (!IsAllowedAddress(address)) {
    Log::Warning("web: refused to fetch ", AddressForLog(address), ": only http and https addresses are fetched");
    return {};
  }
  const std::uint32_t id = nextId++;
  // Filed before the transfer starts, because a client may call Finish from within StartTransfer
  // and Finish ignores unknown ids.
  transfers[id].addressForLog = AddressForLog(address);
  StartTransfer(id, std::string(address), maxBytes);
  return WebRequest(this, id);
}

void Web::Finish(std::uint32_t id, long status, std::string body, std::string error) {
  auto found = transfers.find(id);
  // A late report for a released request is ignored, and the first result stands if a second
  // arrives.
  if (found == transfers.end() || found->second.result) return;
  WebResult result;
  result.status = status;
  // An error from the client takes precedence over the status; otherwise a 404 becomes "the server
  // answered 404". The body is kept only on success.
  if (error.empty() && (status < 200 || status > 299)) error = "the server answered " + std::to_string(status);
  if (error.empty()) {
    result.succeeded = true;
    result.body = std::string(StripByteOrderMark(body));
  } else {
    result.error = std::move(error);
    Log::Warning("web: GET ", found->second.addressForLog, " failed: ", result.error);
  }
  found->second.result = std::move(result);
}

void Web::Release(std::uint32_t id) {
  auto found = transfers.find(id);
  if (found == transfers.end()) return;
  if (!found->second.result) CancelTransfer(id);
  transfers.erase(found);
}

const Web::Transfer* Web::Find(std::uint32_t id) const {
  auto found = transfers.find(id);
  return found == transfers.end() ? nullptr : &found->second;
}

bool Web::IsAllowedAddress(std::string_view address) {
  std::string_view rest;
  if (StartsWith(address, "https://"))
    rest = address.substr(8);
  else if (StartsWith(address, "http://"))
    rest = address.substr(7);
  else
    return false;
  // The scheme must be followed by something other than a path, query or fragment.
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
  return std::none_of(address.begin(), address.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F;
  });
}

// Turns user@host/a?k=1&m=2#x into host/a?k=***&m=***, keeping the parameter names.
std::string Web::AddressForLog(std::string_view address) {
  std::string shown;
  const std::size_t schemeEnd = address.find("://");
  std::size_t hostStart = 0;
  if (schemeEnd != std::string_view::npos) {
    shown.append(address.substr(0, schemeEnd + 3));
    hostStart = schemeEnd + 3;
  }
  std::string_view rest = address.substr(hostStart);
  const std::size_t authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
  // The search stops where the path, query or fragment begins, so an @ further on is left alone;
  // taking the last one also drops a user part that itself contains an @.
  const std::size_t at = rest.substr(0, authorityEnd).rfind('@');
  if (at != std::string_view::npos) rest.remove_prefix(at + 1);
  rest = rest.substr(0, rest.find('#'));
  const std::size_t query = rest.find('?');
  shown.append(rest.substr(0, query));
  if (query != std::string_view::npos) {
    shown.push_back('?');
    std::string_view parameters = rest.substr(query + 1);
    bool first = true;
    while (!parameters.empty()) {
      const std::size_t end = std::min(parameters.find('&'), parameters.size());
      const std::string_view parameter = parameters.substr(0, end);
      if (!first) shown.push_back('&');
      shown.append(parameter.substr(0, parameter.find('='))).append("=***");
      first = false;
      // The last parameter has no & after it, so the step is limited to what remains.
      parameters.remove_prefix(std::min(end + 1, parameters.size()));
    }
  }
  return TextForLog(shown, 160);
}

std::string Web::TextForLog(std::string_view text, std::size_t maxChars) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Checked before each byte, so a four-character escape begun at 159 of 160 can end at 163
    // before the text is cut.
    if (shown.size() >= maxChars) {
      shown.append("... (" + std::to_string(text.size()) + " bytes)");
      break;
    }
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\\' || byte == '"') {
      shown.push_back('\\');
      shown.push_back(static_cast<char>(byte));
    } else if (byte < 0x20 || byte >= 0x7F) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      shown.append(escaped);
    } else {
      shown.push_back(static_cast<char>(byte));
    }
  }
  return shown;
}

}  // namespace orvik
