#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Ads.h"
#include "platform/Component.h"
#include "platform/NodeHandle.h"
#include "ui/modules/CoverInput.h"

namespace orvik {
class UIButton;
class UISprite;
class UIText;
class World;
}  // namespace orvik

// One full-screen house panel over the whole game: an advert for one of the game's own
// characters or modes. An interstitial closes on its own after a few seconds, or at a click
// anywhere, Enter, the back key or a pad's buttons; a rewarded video fills a bar over five
// seconds and can be skipped (no reward). The panel reports once, on a frame after it opened.
class HouseAdPanel : public orvik::Component {
 public:
  enum class Kind { Interstitial, Rewarded };
  static constexpr float kInterstitialSeconds = 5.0f;
  static constexpr float kRewardedSeconds = 5.0f;

  orvik::UIText* tag = nullptr;
  orvik::UIText* title = nullptr;
  orvik::UIText* body = nullptr;
  orvik::UISprite* picture = nullptr;
  orvik::UISprite* bar = nullptr;
  orvik::UISprite* barBack = nullptr;
  orvik::UIText* barText = nullptr;
  orvik::UIButton* closeButton = nullptr;
  orvik::UIButton* skipButton = nullptr;

  static HouseAdPanel& Build(orvik::World& world);

  void Open(Kind kind, int promo, std::function<void(orvik::AdResult)> done);
  bool IsOpen() const { return open; }
  float Elapsed() const { return elapsed; }
  void Close();
  void Skip();

  void Update() override;
  void OnDestroy() override;

 private:
  void Finish(orvik::AdResult result, const char* how);
  void Refresh();

  Kind kind = Kind::Interstitial;
  std::function<void(orvik::AdResult)> done;
  CoverInput cover;
  float elapsed = 0.0f;
  bool open = false;
  bool armed = false;
};

// The desktop's ad networks: every advert is a house panel. An interstitial asked for is
// ready on the next frame; the video network is ready once started.
class HouseAds final : public orvik::Ads {
 public:
  explicit HouseAds(orvik::World& world) : world(world) {}
  ~HouseAds() override;

  InterstitialId LoadInterstitial(std::string_view unitId, orvik::InterstitialEvents events) override;
  bool IsInterstitialLoaded(InterstitialId id) const override;
  bool ShowInterstitial(InterstitialId id) override;
  void DropInterstitial(InterstitialId id) override;
  void StartVideoNetwork(std::string_view gameId) override;
  bool IsVideoReady() const override { return videoStarted && !Showing(); }
  bool ShowVideo() override;
  void ShowRewardedVideo(std::string_view placement, std::function<void(orvik::AdResult)> done) override;

  // Once a frame: the interstitials asked for become ready.
  void Update();
  bool Showing() const override;
  // The panel, once one was shown.
  HouseAdPanel* Panel() const;

 private:
  struct Interstitial {
    orvik::InterstitialEvents events;
    bool loaded = false;
  };
  HouseAdPanel& PanelToShow();

  orvik::World& world;
  std::map<InterstitialId, Interstitial> interstitials;
  InterstitialId lastId = 0;
  orvik::NodeHandle panel;
  int nextPromo = 0;
  bool videoStarted = false;
};
