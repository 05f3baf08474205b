#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace orvik {

// Registration with the phone's push-notification service. On the desktop there is no such
// service: the stand-in records that it was asked (never the application's identifier) and
// logs it.
class Push {
 public:
  virtual ~Push() = default;

  virtual void Register(std::string_view applicationId) = 0;
  virtual bool IsStandIn() const { return false; }
  // How many registrations the desktop stand-in was asked for; 0 for a real service.
  virtual int Registrations() const { return 0; }

  static Push& Current();
  // nullptr goes back to the stand-in. The caller keeps ownership.
  static void SetCurrent(Push* push);
};

}  // namespace orvik
