/*
 * Shows the five-star prompt and turns the player's clicks into one answer for RatingController.
 * The number of chosen stars is the shared state: ShowButtons derives the stars, the reply and
 * both captions from it, and the right button derives its action. Opening stops the game's time,
 * and both Reply and OnDestroy put it back through RestoreTime.
 */
#include "services/rating/RatingPanel.h"

#include "platform/Node.h"
#include "platform/UIButton.h"
#include "platform/UIFactory.h"
#include "platform/UISprite.h"
#include "platform/UIText.h"
#include "platform/World.h"
#include "services/rating/RatingController.h"
#include "ui/menu/MenuDialog.h"
#include "ui/modules/PublicSceneObject.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

namespace {

using Action = RequestForRating::UserAction;

// A button with no "Label" child, or none with a text on it, keeps its words.
void SetCaption(UIButton& button, const std::string& text) {
  if (Node* label = button.GetNode().Find("Label"))
    if (UIText* caption = label->GetComponent<UIText>()) caption->SetText(text);
}

}  // namespace

Node& RatingPanel::Build(World& world) {
  Node& root = BuildRoot(world, "RatingPanel");
  auto& panel = root.AddComponent<RatingPanel>();
  panel.request = RequestForRating::FromSettings();
  Node& shown = PanelOf(root);
  UIFactory::Panel(shown, "Box", {0, 0}, {640, 440}, MenuColors::kPanel);
  UIFactory::Label(shown, "Title", {0, 170}, {580, 50}, panel.request.Title, 34.0f, MenuColors::kInk);
  UIFactory::Label(shown, "Message", {0, 112}, {580, 40}, panel.request.Message, 24.0f, MenuColors::kMutedInk);
  for (int i = 0; i < 5; ++i) {
    // Places the stars 80 apart around the centre: i = 0 gives -160, i = 2 gives 0 and i = 4 gives
    // 160.
    UIButton& star = UIFactory::Button(shown, "Star" + std::to_string(i + 1), {-160.0f + 80.0f * i, 30}, {72, 72}, "",
                                       MenuColors::kPanel);
    panel.stars[i] = &UIFactory::Icon(star.GetNode(), "Icon", {0, 0}, {60, 60}, "star_gray");
    panel.stars[i]->depth = 1;
    // The index is captured by value, as the loop variable is gone by the time of a click; i = 2
    // chooses three stars.
    star.onClick.push_back([&panel, i] { panel.ChooseStars(i + 1); });
  }
  panel.replyText = &UIFactory::Label(shown, "Reply", {0, -55}, {580, 60}, "", 22.0f, MenuColors::kInk);
  panel.leftButton = &UIFactory::Button(shown, "LeftButton", {-140, -150}, {250, 64},
                                        panel.request.PostponeButtonText, MenuColors::kBlue, 24.0f);
  panel.rightButton = &UIFactory::Button(shown, "RightButton", {140, -150}, {250, 64},
                                         panel.request.RefuseButtonText, MenuColors::kGreen, 24.0f);
  // "Not Now" before a rating, "Cancel" after one: both put the question off.
  panel.leftButton->onClick.push_back([&panel] { panel.Reply(static_cast<int>(Action::Postpone)); });
  panel.rightButton->onClick.push_back([&panel] {
    // Zero stars must be tested first, or it would count as a low rating and ask for feedback.
    // With a threshold of 4, three stars give Feedback and four give Rate.
    const Action action = panel.chosenStars == 0                                          ? Action::Refuse
                          : panel.chosenStars >= panel.request.minimumAcceptedRating ? Action::Rate
                                                                                      : Action::Feedback;
    panel.Reply(static_cast<int>(action));
  });
  panel.AttachPanel(shown);
  return root;
}

void RatingPanel::OnDestroy() {
  // Covers a panel destroyed while still open, which would otherwise leave the world's time at
  // zero.
  RestoreTime();
  ServicePanel::OnDestroy();
  UnregisterInstance(this);
}

void RatingPanel::RatingMangao() {
  // A second opening would save the stopped scale of 0 as the one to restore, and time would then
  // stay still after closing.
  if (IsOpen()) return;
  chosenStars = 0;
  ShowButtons();
  Open();
  RatingController::RecordRequest();
  Time& time = GetWorld().time;
  timeScaleBefore = time.timeScale;
  timePaused = true;
  time.timeScale = 0.0f;
}

void RatingPanel::ChooseStars(int count) {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  chosenStars = count;
  ShowButtons();
  // The buttons changed their words, not their places: the focus stays where it is.
}

// Uses both buttons without a null check, so Build must have set them before the prompt opens.
void RatingPanel::ShowButtons() {
  for (int i = 0; i < 5; ++i)
    if (stars[i]) stars[i]->SetSpriteName(i < chosenStars ? "star" : "star_gray");
  const bool high = chosenStars >= request.minimumAcceptedRating;
  if (replyText) replyText->SetText(chosenStars == 0 ? "" : high ? request.HighRatingMessage : request.LowRatingMessage);
  SetCaption(*leftButton, chosenStars == 0 ? request.PostponeButtonText : request.CancelButtonText);
  SetCaption(*rightButton, chosenStars == 0 ? request.RefuseButtonText
                           : high           ? request.RateButtonText
                                            : request.FeedbackButtonText);
}

void RatingPanel::Reply(int userAction) {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  Close();
  // Time runs again before the answer opens a page or stores a refusal.
  RestoreTime();
  RatingController::Instance().Answer(userAction);
}

void RatingPanel::RestoreTime() {
  // Makes a repeated call harmless: after Reply, OnDestroy does not write an old scale over a
  // newer one.
  if (!timePaused) return;
  timePaused = false;
  GetWorld().time.timeScale = timeScaleBefore;
}

void RatingPanel::Back() { Reply(static_cast<int>(Action::Postpone)); }
