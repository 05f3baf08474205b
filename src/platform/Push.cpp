/*
 * Hands out one push service for the whole program: whichever SetCurrent installed, or else a
 * built-in one that counts and logs registrations.
 */
#include "platform/Push.h"

#include "platform/Log.h"

namespace orvik {
namespace {

class RecordingPush final : public Push {
 public:
  void Register(std::string_view) override {
    ++registrations;
    Log::Info("Push: this desktop build has no push service; it would register the game for notifications now");
  }
  bool IsStandIn() const override { return true; }
  int Registrations() const override { return registrations; }

 private:
  int registrations = 0;
};

// The pointer is borrowed, so an installed service must be uninstalled with nullptr before it is
// destroyed.
Push*& Installed() {
  static Push* push = nullptr;
  return push;
}

}  // namespace

Push& Push::Current() {
  static RecordingPush recording;
  Push* push = Installed();
  return push ? *push : recording;
}

void Push::SetCurrent(Push* push) { Installed() = push; }

}  // namespace orvik
