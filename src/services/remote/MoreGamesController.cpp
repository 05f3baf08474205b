/*
 * Runs a page of six tiles that open other games' links. Opening it fills the tiles with the
 * built-in links first, then writes cached games from MoreGamesData over them, and ShowGame brings
 * each picture into the UI atlas. The tile number ties the button, picture, caption and link
 * arrays together, so an entry must be changed in step with its neighbours. Update turns keys into
 * focus moves and clicks, with the back button as one more place after the last tile.
 */
#include "services/remote/MoreGamesController.h"

#include <algorithm>

#include "platform/Browser.h"
#include "platform/Device.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Prefs.h"
#include "platform/SpriteAtlas.h"
#include "platform/UI.h"
#include "platform/UIButton.h"
#include "platform/UICanvas.h"
#include "platform/UIFactory.h"
#include "platform/UISprite.h"
#include "platform/UIText.h"
#include "platform/Web.h"
#include "platform/World.h"
#include "services/RemoteAddress.h"
#include "services/remote/MoreGamesData.h"

using namespace orvik;

namespace {

// Below the 1200 of the deactivation notice, which therefore covers this page too.
constexpr int kSortingOrder = 150;
const Color kBackdrop{0.1f, 0.2f, 0.38f, 1.0f};
const Color kTile{0.2f, 0.34f, 0.6f, 1.0f};
const Color kFocused{1.0f, 0.82f, 0.25f, 1.0f};

// A picture shrunk to the tile's square by averaging, so a big one costs the atlas no more
// than a small one.
SpriteImage Shrink(const TextureData& picture, int side) {
  SpriteImage image;
  image.width = image.height = side;
  image.rgba.resize(static_cast<std::size_t>(side) * side * 4);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // With a width of 400 and a side of 160, x = 1 averages columns 2 to 4. With a width of 80
      // the end would equal the start for x = 0, so max keeps the block one pixel wide; count is
      // then at least 1 and the division below cannot be by zero.
      const int x0 = x * picture.width / side, x1 = std::max(x0 + 1, (x + 1) * picture.width / side);
      const int y0 = y * picture.height / side, y1 = std::max(y0 + 1, (y + 1) * picture.height / side);
      unsigned sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx)
          for (int c = 0; c < 4; ++c) sum[c] += picture.rgba[(static_cast<std::size_t>(sy) * picture.width + sx) * 4 + c];
      const unsigned count = static_cast<unsigned>((x1 - x0) * (y1 - y0));
      for (int c = 0; c < 4; ++c)
        image.rgba[(static_cast<std::size_t>(y) * side + x) * 4 + c] = static_cast<std::uint8_t>(sum[c] / count);
    }
  return image;
}

// "snow_slide.png" shows as "Snow slide".
std::string TitleOf(const std::string& pictureName) {
  // The name must end in ".png"; the cached names do, because ParseLinkFile tests them with
  // IsPictureName.
  std::string title = pictureName.substr(0, pictureName.size() - std::string_view(".png").size());
  for (char& c : title)
    if (c == '_' || c == '-') c = ' ';
  if (!title.empty() && title[0] >= 'a' && title[0] <= 'z') title[0] = static_cast<char>(title[0] - 'a' + 'A');
  return title;
}

// The part of a link the player recognises.
std::string HostOf(const std::string& link) {
  std::string_view rest = link;
  // The min keeps the cut within a link shorter than the scheme, such as the empty one.
  rest.remove_prefix(std::min(rest.size(), std::string_view("https://").size()));
  return Web::TextForLog(rest.substr(0, rest.find_first_of("/?#")), 28);
}

}  // namespace

// A node of this name that carries the component is reused; otherwise the page is built and left
// hidden until moreGamesButtonClicked2.
MoreGamesController& MoreGamesController::Of(World& world) {
  if (Node* existing = world.Find("MoreGamesPage"))
    if (auto* page = existing->GetComponent<MoreGamesController>()) return *page;
  Node& root = world.CreateNode("MoreGamesPage");
  root.layer = CoverInput::kLayer;
  root.AddComponent<UICanvas>().sortingOrder = kSortingOrder;
  MoreGamesController& page = root.AddComponent<MoreGamesController>();
  UIFactory::Button(root, "Backdrop", {0, 0}, {4000, 4000}, "", kBackdrop).pressedTint = Color(1.0f);
  UIFactory::Label(root, "Title", {0, 250}, {600, 60}, "More games", 44.0f, kFocused);
  for (int i = 0; i < kTiles; ++i) {
    // Three columns and two rows: tile 4 is column 1, row 1, so it lies at x = 0 and y = 95 - 230
    // = -135.
    const glm::vec2 place{-300.0f + 300.0f * static_cast<float>(i % 3), 95.0f - 230.0f * static_cast<float>(i / 3)};
    UIButton& tile = UIFactory::Button(root, "Spot" + std::to_string(i), place, {260, 210}, "", kTile);
    // The link is looked up at the click, not when the page is built, so ShowGame can replace it
    // without touching the handler.
    tile.onClick.push_back([&page, i] { OpenLink(page.gameLinks[i]); });
    page.moreGamesSpots[i] = &tile;
    page.pictures[i] = &UIFactory::Icon(tile.GetNode(), "Picture", {0, 15}, {kPictureSide, kPictureSide}, "coin_1");
    page.captions[i] = &UIFactory::Label(tile.GetNode(), "Caption", {0, -86}, {250, 30}, "", 20.0f);
  }
  page.backButton = &UIFactory::Button(root, "BackButton", {-400, 250}, {150, 56}, "Back", Color(0.92f, 0.42f, 0.18f, 1.0f), 24.0f);
  page.backButton->onClick.push_back([&page] { page.BackButtonClicked(); });
  // Read once per built page; InitializeFirstGamesLinks works from this copy at each opening.
  page.initialLinks = RemoteSettingList("MoreGamesInitialLinks", "Remote");
  root.SetActive(false);
  return page;
}

void MoreGamesController::moreGamesButtonClicked2() {
  GetNode().SetActive(true);
  // The first Update then ignores input, so the press that opened the page does not also open the
  // focused tile.
  armed = false;
  cover.Hold();
  StartTheProcess();
  Focus(0);
}

void MoreGamesController::BackButtonClicked() {
  GetNode().SetActive(false);
  cover.Release();
}

bool MoreGamesController::IsOpen() const { return GetNode().ActiveSelf(); }

void MoreGamesController::StartTheProcess() {
  InitializeFirstGamesLinks();
  // The key is set when the download begins, not when it ends, so the cache may still be empty
  // here; HandleData then leaves the built-in links in place.
  if (Prefs::HasKey(MoreGamesData::downloadedData)) HandleData(MoreGamesData::ReadCachedGames());
}

// With two usable links, tiles 0 and 1 show their hosts and tiles 2 to 5 say "Coming soon" and are
// disabled. A link that fails IsOpenableLink is treated like a missing one.
void MoreGamesController::InitializeFirstGamesLinks() {
  for (int i = 0; i < kTiles; ++i) {
    const std::string link = i < static_cast<int>(initialLinks.size()) ? initialLinks[i] : std::string();
    gameLinks[i] = RemoteFiles::IsOpenableLink(link) ? link : std::string();
    // Sets the placeholder back, so a tile whose cached picture cannot be read does not keep an
    // earlier game's picture.
    pictures[i]->SetSpriteName("coin_1");
    captions[i]->SetText(gameLinks[i].empty() ? "Coming soon" : HostOf(gameLinks[i]));
    moreGamesSpots[i]->SetInteractable(!gameLinks[i].empty());
  }
}

// Fewer games than tiles replace just the first ones: with four games, tiles 4 and 5 keep their
// built-in links.
void MoreGamesController::HandleData(const std::vector<MoreGame>& games) {
  if (games.empty()) return;
  const int count = static_cast<int>(games.size());
  if (count > kTiles) {
    // Six different games in a random order.
    std::vector<int> order(count);
    for (int i = 0; i < count; ++i) order[i] = i;
    RandomStream& draw = Device::Presentation();
    for (int i = 0; i < kTiles; ++i) {
      // A shuffle that stops after six draws. Swapping from place i on keeps a drawn game out of
      // later draws: if the first draw among eight is 5, game 5 moves to place 0 and the next draw
      // starts at place 1. Range must leave out its upper bound, as count is one past the end.
      std::swap(order[i], order[draw.Range(i, count)]);
      ShowGame(i, games[order[i]]);
    }
  } else {
    for (int i = 0; i < count; ++i) ShowGame(i, games[i]);
  }
  Log::Info("Handling Data Done!");
}

// Link and caption are set before the picture is tried, so a tile without a readable picture still
// works and keeps the placeholder.
void MoreGamesController::ShowGame(int tile, const MoreGame& game) {
  gameLinks[tile] = game.link;
  captions[tile]->SetText(TitleOf(game.name));
  moreGamesSpots[tile]->SetInteractable(!game.link.empty());
  UI* ui = UI::Current();
  if (!ui) return;
  const std::string sprite = "moregames/" + game.name;
  // The atlas serves as the cache: a picture is read, decoded and packed the first time, and later
  // openings find it by name.
  if (!ui->Atlas().Has(sprite)) {
    const std::optional<std::string> bytes = MoreGamesData::ReadPicture(game.name);
    const std::optional<TextureData> picture = bytes ? DecodePng(*bytes, game.name) : std::nullopt;
    if (!picture) return;
    ui->Atlas().Add(sprite, Shrink(*picture, kPictureSide));
    ui->Atlas().Pack();
  }
  pictures[tile]->SetSpriteName(sprite);
}

bool MoreGamesController::OpenLink(const std::string& URL) {
  if (!RemoteFiles::IsOpenableLink(URL)) {
    Log::Warning("More games: no https link to open");
    return false;
  }
  return Browser::Current().Open(URL);
}

void MoreGamesController::Focus(int index) {
  // Seven places in a ring, the last being the back button. For -1 the remainder is -1, plus 7 is
  // 6, the back button; 7 comes round to 0.
  focused = (index % (kTiles + 1) + kTiles + 1) % (kTiles + 1);
  for (int i = 0; i < kTiles; ++i) {
    if (auto* back = moreGamesSpots[i]->GetNode().GetComponent<UISprite>()) back->color = i == focused ? kFocused : kTile;
  }
  if (auto* back = backButton->GetNode().GetComponent<UISprite>())
    back->color = focused == kTiles ? kFocused : Color(0.92f, 0.42f, 0.18f, 1.0f);
}

// Down goes from tile 1 to 4 and from 4 to the back button; Up goes from 4 to 1, from 1 to the
// back button and from there to tile 0. There is no IsOpen test here, so this relies on a hidden
// page not being updated.
void MoreGamesController::Update() {
  cover.Hold();
  if (!armed) {
    armed = true;
    return;
  }
  const Input* input = Input::Current();
  if (!input) return;
  if (input->GetActionDown(Action::Back)) BackButtonClicked();
  else if (input->GetActionDown(Action::Confirm)) (focused == kTiles ? backButton : moreGamesSpots[focused])->Click();
  else if (input->GetKeyDown(Key::Right)) Focus(focused + 1);
  else if (input->GetKeyDown(Key::Left)) Focus(focused - 1);
  else if (input->GetKeyDown(Key::Down)) Focus(focused < 3 ? focused + 3 : kTiles);
  else if (input->GetKeyDown(Key::Up)) Focus(focused == kTiles ? 0 : (focused >= 3 ? focused - 3 : kTiles));
}
