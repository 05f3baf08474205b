/*
 * Checks a link, then hands it to the installed browser. Open passes only accepted links to the
 * virtual OpenChecked, so the rules stay in one place for each implementation. A single static
 * pointer, null until SetCurrent fills it, picks the implementation; while it is null, Current
 * falls back to the recording one.
 */
#include "platform/Browser.h"

#include <algorithm>
#include <cctype>

#include "platform/Log.h"
#include "platform/Web.h"

namespace orvik {
namespace {

constexpr std::size_t kMaxLinkChars = 512;

// Needs exactly one '@' with text on both sides. The character set leaves out '?', '%' and ',', so
// a mail link cannot carry a subject, a body or a second recipient.
bool PlainMailAddress(std::string_view address) {
  const std::size_t at = address.find('@');
  if (at == 0 || at == std::string_view::npos || at + 1 >= address.size()) return false;
  if (address.find('@', at + 1) != std::string_view::npos) return false;
  // The unsigned char matters: std::isalnum is undefined for negative values.
  return std::all_of(address.begin(), address.end(), [](unsigned char ch) {
    return std::isalnum(ch) || ch == '@' || ch == '.' || ch == '_' || ch == '-' || ch == '+';
  });
}

class RecordingBrowser final : public Browser {
 public:
  const std::vector<std::string>& Recorded() const override { return opened; }
  bool IsStandIn() const override { return true; }

 protected:
  bool OpenChecked(const std::string& link) override {
    Log::Info("Browser: this desktop build opens nothing; it would open ", Web::AddressForLog(link));
    opened.push_back(link);
    return true;
  }

 private:
  std::vector<std::string> opened;
};

Browser*& Installed() {
  static Browser* browser = nullptr;
  return browser;
}

}  // namespace

bool Browser::IsOpenable(std::string_view link) {
  if (link.size() > kMaxLinkChars) return false;
  constexpr std::string_view kMail = "mailto:";
  // substr clips at the end, so a link shorter than the prefix simply fails to match.
  if (link.substr(0, kMail.size()) == kMail) return PlainMailAddress(link.substr(kMail.size()));
  return link.substr(0, 8) == "https://" && Web::IsAllowedAddress(link);
}

bool Browser::Open(std::string_view link) {
  if (!IsOpenable(link)) {
    Log::Warning("Browser: \"", Web::TextForLog(link), "\" is not an https page nor a plain mail address; not opened");
    return false;
  }
  return OpenChecked(std::string(link));
}

const std::vector<std::string>& Browser::Recorded() const {
  static const std::vector<std::string> none;
  return none;
}

Browser& Browser::Current() {
  static RecordingBrowser recording;
  Browser* browser = Installed();
  return browser ? *browser : recording;
}

void Browser::SetCurrent(Browser* browser) { Installed() = browser; }

}  // namespace orvik
