#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace orvik {

// Opens links outside the game: the system browser for web pages, the mail program for
// "mailto:" links. Only an https page with a host, or a "mailto:" with one plain address, is
// ever handed on; anything else is refused with a log line. On the desktop the stand-in opens
// nothing: it records and logs what it would have opened, and the game says so on screen.
class Browser {
 public:
  virtual ~Browser() = default;

  // False when the link was refused or could not be opened.
  bool Open(std::string_view link);
  // What the desktop stand-in would have opened, in order; empty for a real browser.
  virtual const std::vector<std::string>& Recorded() const;
  virtual bool IsStandIn() const { return false; }

  static bool IsOpenable(std::string_view link);

  static Browser& Current();
  // nullptr goes back to the stand-in. The caller keeps ownership.
  static void SetCurrent(Browser* browser);

 protected:
  virtual bool OpenChecked(const std::string& link) = 0;
};

}  // namespace orvik
