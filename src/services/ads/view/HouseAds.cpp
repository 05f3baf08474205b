/*
 * Stands in for an ad network with one full-screen panel that advertises the game's own characters
 * and modes. HouseAds keeps the requested interstitials by id, and its Update must run after a
 * load before that id can be shown. Each way of showing an advert goes through PanelToShow, which
 * builds the panel on first need, and then Open, which stores the caller's callback. From there
 * the panel counts its own time and input until Finish hides it and reports the result. One panel
 * serves both classes, so an open advert blocks the next one.
 */
#include "services/ads/view/HouseAds.h"

#include <cmath>
#include <string>

#include "data/tables/ModelData.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/UIButton.h"
#include "platform/UICanvas.h"
#include "platform/UIFactory.h"
#include "platform/UISprite.h"
#include "platform/UIText.h"
#include "platform/World.h"

using namespace orvik;

namespace {

// Over every screen of both scenes and the loading page between them; the switched-off notice
// is higher still.
constexpr int kSortingOrder = 1100;
const Color kBackdrop{0.05f, 0.09f, 0.2f, 0.97f};
const Color kCard{0.14f, 0.24f, 0.48f, 1.0f};
const Color kGold{1.0f, 0.82f, 0.25f, 1.0f};
const Color kButton{0.92f, 0.42f, 0.18f, 1.0f};

struct Promo {
  std::string title;
  std::string body;
  std::string sprite;
};

// Each character on offer, from the tables, then the game's own modes.
Promo PromoAt(int index) {
  static const Promo modes[] = {
      {"Endless race", "How far can you drive before the laps run out? Race the endless road from the main screen.",
       "coin_1"},
      {"Lucky wheel", "Free spins every day: coins, jewels and props are waiting on the wheel.", "activity_turnplate"},
  };
  constexpr int modeCount = static_cast<int>(std::size(modes));
  ModelData& models = ModelData::Instance();
  const int characters = models.GetUseModelDataCount();
  const int count = modeCount + characters;
  // Wraps any index into 0..count-1, negative ones too, since % keeps the sign in C++. With 4
  // characters and 2 modes, index 7 gives slot 1 and index -1 gives slot 5, the second mode.
  const int slot = ((index % count) + count) % count;
  if (slot >= characters) return modes[slot - characters];
  // Character ids step by a hundred and end in 01: slot 0 is 101, slot 2 is 301.
  const int id = (slot + 1) * 100 + 1;
  Promo promo;
  promo.title = "Race as " + models.GetName(id);
  promo.body = models.GetDesc(id) + ". At level " + std::to_string(models.GetSkillLevel(id)) + ": " +
               models.GetLevelSkill(id) + " - " + models.GetLevelSkillDesc(id) + ".";
  promo.sprite = models.GetRoleIcon(id);
  return promo;
}

// Dereferences the lookup without a check, so the button must have a text below it.
UIText& Caption(UIButton& button) { return *button.GetNode().GetComponentInChildren<UIText>(true); }

}  // namespace

HouseAdPanel& HouseAdPanel::Build(World& world) {
  Node& root = world.CreateNode("HouseAdPanel");
  // The panel outlives scene changes, so an advert and its pending callback are not lost when a
  // scene loads.
  world.DontDestroyOnLoad(root);
  root.layer = CoverInput::kLayer;
  root.AddComponent<UICanvas>().sortingOrder = kSortingOrder;
  HouseAdPanel& panel = root.AddComponent<HouseAdPanel>();
  // The backdrop is one big button: a click anywhere on an interstitial closes it.
  UIButton& backdrop = UIFactory::Button(root, "Backdrop", {0, 0}, {4000, 4000}, "", kBackdrop);
  backdrop.pressedTint = Color(1.0f);
  backdrop.onClick.push_back([&panel] {
    // During a rewarded video a stray click on the backdrop does nothing; otherwise it would cost
    // the player the reward.
    if (panel.kind == Kind::Interstitial) panel.Close();
  });
  UIFactory::Panel(root, "Card", {0, 10}, {860, 440}, kCard);
  panel.tag = &UIFactory::Label(root, "Tag", {-100, 200}, {640, 30}, "Orvik Kart", 22.0f, kGold, UIText::Align::Left);
  panel.title = &UIFactory::Label(root, "Title", {150, 140}, {520, 70}, "", 48.0f, kGold, UIText::Align::Left);
  panel.picture = &UIFactory::Icon(root, "Picture", {-270, 40}, {220, 220}, "coin_1");
  panel.body = &UIFactory::Label(root, "Body", {150, 30}, {520, 150}, "", 26.0f, Color(1.0f), UIText::Align::Left);
  panel.barBack = &UIFactory::Panel(root, "BarBack", {-90, -130}, {560, 30}, Color(0.08f, 0.12f, 0.25f, 1.0f));
  panel.bar = &UIFactory::Panel(root, "Bar", {-90, -130}, {560, 30}, kGold, "white");
  panel.bar->type = UISprite::Type::Filled;
  panel.bar->fillMethod = UISprite::FillMethod::Horizontal;
  panel.barText = &UIFactory::Label(root, "BarText", {-90, -170}, {560, 36}, "", 24.0f);
  panel.closeButton = &UIFactory::Button(root, "CloseButton", {300, -150}, {200, 60}, "Close", kButton, 26.0f);
  panel.closeButton->onClick.push_back([&panel] { panel.Close(); });
  // Takes the same place as the close button; Open activates one of the two, according to the
  // kind.
  panel.skipButton = &UIFactory::Button(root, "SkipButton", {300, -150}, {200, 60}, "Skip", kButton, 26.0f);
  panel.skipButton->onClick.push_back([&panel] { panel.Skip(); });
  root.SetActive(false);
  return panel;
}

// Callers must check that no advert is open: a callback still waiting here would be overwritten
// without an answer. The advert starts unarmed, so Close and Skip are ignored until the first
// Update has passed.
void HouseAdPanel::Open(Kind newKind, int promo, std::function<void(AdResult)> onDone) {
  kind = newKind;
  done = std::move(onDone);
  elapsed = 0.0f;
  open = true;
  armed = false;
  const Promo shown = PromoAt(promo);
  title->SetText(shown.title);
  body->SetText(shown.body);
  picture->SetSpriteName(shown.sprite);
  const bool rewarded = kind == Kind::Rewarded;
  tag->SetText(rewarded ? "Orvik Kart - watch to the end for a free spin" : "Orvik Kart");
  bar->GetNode().SetActive(rewarded);
  barBack->GetNode().SetActive(rewarded);
  skipButton->GetNode().SetActive(rewarded);
  closeButton->GetNode().SetActive(!rewarded);
  GetNode().SetActive(true);
  cover.Hold();
  Refresh();
  Log::Info("House ad: ", rewarded ? "a rewarded video" : "an interstitial", " shows \"", shown.title, "\"");
}

// Rounds the remaining time up, so the count reaches 0 only when the time is over. At 3.2 s of 5 a
// rewarded video shows "2 s" and a bar filled to 0.64.
void HouseAdPanel::Refresh() {
  if (kind == Kind::Rewarded) {
    bar->fillAmount = std::min(1.0f, elapsed / kRewardedSeconds);
    const int left = static_cast<int>(std::ceil(std::max(0.0f, kRewardedSeconds - elapsed)));
    barText->SetText("Your free spin in " + std::to_string(left) + " s");
  } else {
    const int left = static_cast<int>(std::ceil(std::max(0.0f, kInterstitialSeconds - elapsed)));
    // This text stays active for both kinds, so it has to be emptied here or it would keep the
    // countdown of an earlier rewarded video.
    barText->SetText("");
    Caption(*closeButton).SetText("Close (" + std::to_string(left) + ")");
  }
}

void HouseAdPanel::Update() {
  if (!open) return;
  cover.Hold();
  // The key or click that asked for the advert is still down in the frame it opened.
  if (!armed) {
    armed = true;
    return;
  }
  // Unscaled time keeps the advert running when the game's time scale is zero. The arming frame
  // returned earlier and is not counted.
  elapsed += GetWorld().time.unscaledDeltaTime;
  const Input* input = Input::Current();
  const bool enter = input && input->GetActionDown(Action::Confirm);
  const bool back = input && input->GetActionDown(Action::Back);
  if (kind == Kind::Interstitial) {
    if (enter || back) Finish(AdResult::Finished, "closed by the player");
    else if (elapsed >= kInterstitialSeconds) Finish(AdResult::Finished, "closed on its own");
  } else {
    // Input is tested before the time, so a key pressed in the very frame the video ends still
    // counts as a skip.
    if (enter || back) Finish(AdResult::Skipped, "skipped");
    else if (elapsed >= kRewardedSeconds) Finish(AdResult::Finished, "watched to the end");
  }
  // Finish may have closed the panel above, or its callback may have opened the next advert; the
  // open flag covers both cases.
  if (open) Refresh();
}

void HouseAdPanel::Close() {
  if (open && armed) Finish(AdResult::Finished, "closed by the player");
}

void HouseAdPanel::Skip() {
  if (open && armed) Finish(AdResult::Skipped, "skipped");
}

// Closes the panel completely before reporting, so the callback finds it free and may open another
// advert at once. The callback is moved out and cleared first: Open can then store a new one
// without destroying the one that is running, and no result is reported twice.
void HouseAdPanel::Finish(AdResult result, const char* how) {
  open = false;
  cover.Release();
  GetNode().SetActive(false);
  // Cuts the time to one decimal: 3.27 becomes 32, then 3.2.
  Log::Info("House ad ", how, " after ", static_cast<int>(elapsed * 10.0f) / 10.0f, " s");
  const std::function<void(AdResult)> report = std::move(done);
  done = nullptr;
  if (report) report(result);
}

void HouseAdPanel::OnDestroy() {
  // The game is closing under an open advert: it still answers, as not watched.
  if (open) Finish(AdResult::Skipped, "closed with the game");
}

// The panel is kept across scenes, so its owner has to remove it. ShowInterstitial's callback also
// holds `this`, which an open panel must not outlive.
HouseAds::~HouseAds() {
  if (Node* node = world.Get(panel)) world.Destroy(*node);
}

// Ids count up from 1, so 0 is not handed out. The unit identifier only affects the log line.
Ads::InterstitialId HouseAds::LoadInterstitial(std::string_view unitId, InterstitialEvents events) {
  Log::Info("House ads: an interstitial for unit ", unitId.empty() ? "(none)" : "(set)", " is prepared");
  interstitials[++lastId] = Interstitial{std::move(events), false};
  return lastId;
}

// False for an unknown id, for one that Update has not reached yet, and for as long as any advert
// is on screen.
bool HouseAds::IsInterstitialLoaded(InterstitialId id) const {
  const auto found = interstitials.find(id);
  return found != interstitials.end() && found->second.loaded && !Showing();
}

void HouseAds::Update() {
  for (auto& [id, interstitial] : interstitials) {
    if (interstitial.loaded) continue;
    // Set before the callback, so that the callback can already show this interstitial, and so
    // that it is told only once.
    interstitial.loaded = true;
    if (interstitial.events.loaded) interstitial.events.loaded();
  }
}

bool HouseAds::ShowInterstitial(InterstitialId id) {
  if (!IsInterstitialLoaded(id)) return false;
  // The promo counter is shared by all three ways of showing an advert, so successive adverts go
  // round the whole list.
  PanelToShow().Open(HouseAdPanel::Kind::Interstitial, nextPromo++, [this, id](AdResult) {
    const auto found = interstitials.find(id);
    // DropInterstitial may have removed the entry while the advert was on screen; its closed event
    // is then not sent.
    if (found == interstitials.end()) return;
    // Copied out because erasing the entry destroys the original. The erase comes before the call,
    // so the callback can load a new interstitial and finds the old id gone.
    const std::function<void()> closed = found->second.events.closed;
    // One interstitial shows once.
    interstitials.erase(found);
    if (closed) closed();
  });
  return true;
}

void HouseAds::DropInterstitial(InterstitialId id) { interstitials.erase(id); }

void HouseAds::StartVideoNetwork(std::string_view) { videoStarted = true; }

// Uses the interstitial kind without a callback: a click closes it and nobody is told the result.
bool HouseAds::ShowVideo() {
  if (!IsVideoReady()) return false;
  PanelToShow().Open(HouseAdPanel::Kind::Interstitial, nextPromo++, nullptr);
  return true;
}

// Does not depend on the video network having been started. When another advert is open, the
// answer is Failed, given before this method returns.
void HouseAds::ShowRewardedVideo(std::string_view placement, std::function<void(AdResult)> done) {
  if (Showing()) {
    Log::Warning("House ads: another advert is showing; no video for ", placement);
    if (done) done(AdResult::Failed);
    return;
  }
  PanelToShow().Open(HouseAdPanel::Kind::Rewarded, nextPromo++, std::move(done));
}

bool HouseAds::Showing() const {
  const HouseAdPanel* shown = Panel();
  return shown && shown->IsOpen();
}

// Looks the node up by handle each time instead of keeping a pointer, so a destroyed panel comes
// back as null and PanelToShow builds a new one.
HouseAdPanel* HouseAds::Panel() const {
  Node* node = world.Get(panel);
  return node ? node->GetComponent<HouseAdPanel>() : nullptr;
}

HouseAdPanel& HouseAds::PanelToShow() {
  if (HouseAdPanel* shown = Panel()) return *shown;
  HouseAdPanel& built = HouseAdPanel::Build(world);
  panel = built.GetNode().Handle();
  return built;
}
