/*
 * Connects the game to push messages, the social network, the rating box and sharing. Each entry
 * point checks its setting or the network's state first, then hands the work to the platform
 * layer. Results of initialisation and sharing come back through InitCallback and ShareCallback,
 * which log the outcome and may send an analytics event.
 */
#include "services/social/SocialServices.h"

#include <string>

#include "platform/Log.h"
#include "platform/Push.h"
#include "platform/Social.h"
#include "platform/Web.h"
#include "services/ServiceSettings.h"
#include "services/StandInNotice.h"
#include "services/analytics/CollectInfoEvent.h"
#include "services/rating/RatingController.h"

using namespace orvik;

void OneSignalController::Start() {
  const std::string applicationId = ServiceSettings::Get(ServiceSettings::kPushAppId);
  if (applicationId.empty()) {
    Log::Info("OneSignalController: no push application identifier is set; not registering");
    return;
  }
  Push::Current().Register(applicationId);
}

void OneSignalController::HandleNotificationOpened(std::string_view) {}

// Activates the app at once when the network is already initialised. Otherwise activation waits
// for InitCallback, and only that path sends the analytics event.
void FacebookController::Start() {
  Social& social = Social::Current();
  if (social.IsInitialized()) {
    social.ActivateApp();
    return;
  }
  social.Init(InitCallback);
}

void FacebookController::InitCallback(bool succeeded) {
  if (!succeeded) {
    Log::Info("Failed to Initialize the Facebook SDK");
    return;
  }
  Social::Current().ActivateApp();
  CollectInfoEvent::SendEvent("fb_mobile_activate_app", {"fb_content_id", "App_Activated_Success"});
}

void QuickShareAndRate::RateUs() { RatingController::Instance().ShowRatingBox(); }

void QuickShareAndRate::OnFbShareBtnClick() {
  ShareContent content{ServiceSettings::Get(ServiceSettings::kShareLink), std::string(kShareTitle),
                       std::string(kShareDescription), ServiceSettings::Get(ServiceSettings::kSharePictureLink)};
  if (content.link.empty() || !Web::IsAllowedAddress(content.link)) {
    Log::Warning("QuickShareAndRate: no shareable link is set; nothing is shared");
    StandInNotice::Show("Sharing is not set up in this build");
    return;
  }
  // The link is required, but the picture is optional: an address that is not allowed is dropped
  // and the post goes out without it.
  if (!content.picture.empty() && !Web::IsAllowedAddress(content.picture)) content.picture.clear();
  Social::Current().ShareLink(content, ShareCallback);
  if (Social::Current().IsStandIn())
    StandInNotice::Show("This desktop build shares nothing. It would post:\n" + std::string(kShareTitle));
}

// Cancellation and errors are tested first, so a post id that arrives with either is not logged as
// posted.
void QuickShareAndRate::ShareCallback(const ShareResult& result) {
  if (result.cancelled || !result.error.empty()) {
    Log::Warning("ShareLink Error: ", result.cancelled ? "cancelled" : Web::TextForLog(result.error));
  } else if (!result.postId.empty()) {
    Log::Info("ShareLink posted: ", Web::TextForLog(result.postId, 40));
  } else {
    Log::Info("ShareLink success!");
    CollectInfoEvent::SendEvent("Successfully Share on FB!", {});
  }
}
