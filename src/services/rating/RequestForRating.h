#pragma once
#include <string>
#include <string_view>

// The rating prompt's own texts, its threshold and the support address; "$PRODUCT_NAME" in the
// first four texts stands for the game's name, put in before they are shown.
struct RequestForRating {
  std::string Title = "Rate $PRODUCT_NAME";
  std::string Message = "How would you rate $PRODUCT_NAME";
  std::string LowRatingMessage = "That's bad. Would you like to give us some feedback instead?";
  std::string HighRatingMessage = "Awesome! Let's do it!";
  std::string PostponeButtonText = "Not Now";
  std::string RefuseButtonText = "Don't Ask Again";
  std::string CancelButtonText = "Cancel";
  std::string FeedbackButtonText = "Send Feedback";
  std::string RateButtonText = "Rate Now!";
  int minimumAcceptedRating = 4;
  std::string supportEmail;

  // What the prompt answers with; any other number counts as Postpone.
  enum class UserAction { Refuse = 0, Postpone = 1, Feedback = 2, Rate = 3 };
  static UserAction ActionOf(int number);

  // The texts and the support address as this build sets them.
  static RequestForRating FromSettings();
  // The text with "$PRODUCT_NAME" replaced, every time it appears.
  static std::string WithProductName(std::string_view text, std::string_view productName);

  std::string GetMinimumAccepted() const { return std::to_string(minimumAcceptedRating); }
  const std::string& GetSupportEmail() const { return supportEmail; }
};
