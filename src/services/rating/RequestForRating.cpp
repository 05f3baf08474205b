/*
 * Supplies the prompt's texts with the product's name filled in, and maps answer numbers to
 * actions.
 */
#include "services/rating/RequestForRating.h"

#include "services/ServiceSettings.h"

RequestForRating::UserAction RequestForRating::ActionOf(int number) {
  switch (number) {
    case 0: return UserAction::Refuse;
    case 2: return UserAction::Feedback;
    case 3: return UserAction::Rate;
    // Number 1 and anything out of range put the question off, the one outcome that changes
    // nothing.
    default: return UserAction::Postpone;
  }
}

RequestForRating RequestForRating::FromSettings() {
  RequestForRating request;
  request.supportEmail = ServiceSettings::Get(ServiceSettings::kSupportEmail);
  std::string product = ServiceSettings::Get(ServiceSettings::kProductName);
  if (product.empty()) product = "Orvik Kart";
  for (std::string* text : {&request.Title, &request.Message, &request.LowRatingMessage, &request.HighRatingMessage})
    *text = WithProductName(*text, product);
  return request;
}

std::string RequestForRating::WithProductName(std::string_view text, std::string_view productName) {
  constexpr std::string_view kPlaceholder = "$PRODUCT_NAME";
  std::string result;
  for (std::size_t at = 0;;) {
    const std::size_t found = text.find(kPlaceholder, at);
    // With no placeholder left, found is npos and substr stops at the text's end, so the rest is
    // copied whole.
    result += text.substr(at, found - at);
    if (found == std::string_view::npos) return result;
    result += productName;
    // The search resumes after the placeholder in the source text, so an inserted name is never
    // searched itself.
    at = found + kPlaceholder.size();
  }
}
