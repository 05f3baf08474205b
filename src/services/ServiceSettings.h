#pragma once
#include <string>
#include <string_view>

// The services' settings of this build: remote addresses, links and identifiers, all empty by
// default so that nothing reaches the network or opens anything until a tester or a release
// sets them. A preference of the same name (a tester's) wins over Config/Services.
namespace ServiceSettings {

inline constexpr std::string_view kCountryLookupLink = "CountryLookupLink";
inline constexpr std::string_view kPrivacyPolicyLink = "PrivacyPolicyLink";
inline constexpr std::string_view kRatingLink = "RatingLink";
inline constexpr std::string_view kSupportEmail = "SupportEmail";
inline constexpr std::string_view kPushAppId = "PushAppId";
inline constexpr std::string_view kShareLink = "ShareLink";
inline constexpr std::string_view kSharePictureLink = "SharePictureLink";
inline constexpr std::string_view kProductName = "ProductName";

std::string Get(std::string_view key);

}  // namespace ServiceSettings
