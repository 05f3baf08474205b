#include "platform/Social.h"

#include "platform/Log.h"
#include "platform/Web.h"

namespace orvik {
namespace {

class RecordingSocial final : public Social {
 public:
  bool IsInitialized() const override { return initialized; }
  void Init(std::function<void(bool)> done) override {
    initialized = true;
    if (done) done(true);
  }
  void ActivateApp() override { Log::Info("Social: this desktop build reports no app activation"); }
  void ShareLink(const ShareContent& content, std::function<void(const ShareResult&)> done) override {
    Log::Info("Social: this desktop build shares nothing; it would post ", Web::AddressForLog(content.link), " as \"",
              content.title, "\"");
    // Recorded before `done` runs, so the callback already finds this share in Recorded().
    shares.push_back(content);
    // A blank result, neither cancelled nor with an error, is what counts as posted.
    if (done) done(ShareResult{});
  }
  bool IsStandIn() const override { return true; }
  const std::vector<ShareContent>& Recorded() const override { return shares; }

 private:
  bool initialized = false;
  std::vector<ShareContent> shares;
};

Social*& Installed() {
  static Social* social = nullptr;
  return social;
}

}  // namespace

const std::vector<ShareContent>& Social::Recorded() const {
  // Static because callers get a reference, which must outlive this call.
  static const std::vector<ShareContent> none;
  return none;
}

Social& Social::Current() {
  static RecordingSocial recording;
  Social* social = Installed();
  return social ? *social : recording;
}

void Social::SetCurrent(Social* social) { Installed() = social; }

}  // namespace orvik
