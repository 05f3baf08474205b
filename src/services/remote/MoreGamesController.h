#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "services/remote/RemoteFiles.h"
#include "ui/modules/CoverInput.h"

namespace orvik {
class UIButton;
class UISprite;
class UIText;
class World;
}  // namespace orvik

// The more-games page: six tiles, each another game's picture opening its link. It starts
// with the built-in links; once the list and its pictures are cached, the tiles show them
// (six picked at random when there are more). It covers the whole game while it is open; the
// arrows, a pad and the mouse move over the tiles, Enter opens one, the back key closes it.
class MoreGamesController : public orvik::Component {
 public:
  static constexpr int kTiles = 6;
  static constexpr int kPictureSide = 160;

  std::array<orvik::UIButton*, kTiles> moreGamesSpots{};
  std::array<orvik::UISprite*, kTiles> pictures{};
  std::array<orvik::UIText*, kTiles> captions{};
  orvik::UIButton* backButton = nullptr;
  std::vector<std::string> initialLinks;
  // The link each tile opens now.
  std::array<std::string, kTiles> gameLinks{};

  // The page of the current scene, built the first time it is asked for.
  static MoreGamesController& Of(orvik::World& world);

  void moreGamesButtonClicked2();
  void BackButtonClicked();
  bool IsOpen() const;
  void Update() override;
  // Opens a tile's link when it is an absolute https address.
  static bool OpenLink(const std::string& URL);

 private:
  void StartTheProcess();
  void InitializeFirstGamesLinks();
  void HandleData(const std::vector<MoreGame>& games);
  void ShowGame(int tile, const MoreGame& game);
  void Focus(int index);

  CoverInput cover;
  int focused = 0;
  bool armed = false;
};
