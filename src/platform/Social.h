#pragma once
#include <functional>
#include <string>
#include <vector>

namespace orvik {

// What a shared post carries.
struct ShareContent {
  std::string link;
  std::string title;
  std::string description;
  std::string picture;
};

// How a share ended: cancelled, failed with an error, or posted (with the post's identifier
// when the network gives one).
struct ShareResult {
  bool cancelled = false;
  std::string error;
  std::string postId;
};

// The social network of the phone build: its start, the app-activation report and sharing a
// link. On the desktop the stand-in starts at once, records each share and answers it as
// posted, without a post identifier.
class Social {
 public:
  virtual ~Social() = default;

  virtual bool IsInitialized() const = 0;
  // `done` says whether the start succeeded.
  virtual void Init(std::function<void(bool)> done) = 0;
  virtual void ActivateApp() = 0;
  virtual void ShareLink(const ShareContent& content, std::function<void(const ShareResult&)> done) = 0;

  virtual bool IsStandIn() const { return false; }
  virtual const std::vector<ShareContent>& Recorded() const;

  static Social& Current();
  // nullptr goes back to the stand-in. The caller keeps ownership.
  static void SetCurrent(Social* social);
};

}  // namespace orvik
