/*
 * Fetches real HTTP answers from loopback servers and checks what the switched-off notice and the
 * list of further games make of them. An answer travels through the curl client into a routine
 * that advances with the game loop, so the tests pump frames until the routine has ended and then
 * inspect preferences, files and overlay. A launch is imitated by saving the preferences,
 * replacing world and loop, and loading the preferences again. The small PNG writer at the top
 * supplies pictures whose header can disagree with their content.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>

#include "data/profile/PlayerData.h"
#include "platform/Files.h"
#include "platform/GameLoop.h"
#include "platform/Node.h"
#include "platform/Prefs.h"
#include "platform/UIButton.h"
#include "platform/World.h"
#include "platform/curl/CurlWeb.h"
#include "platform/headless/HeadlessBackend.h"
#include "services/remote/GameDeactivatorController.h"
#include "services/remote/MoreGamesData.h"
#include "services/remote/RemoteFiles.h"
#include "support/LoopbackServer.h"
#include "support/TestSupport.h"

using namespace orvik;

namespace {

// The CRC-32 that PNG uses, worked out bit by bit without a table. Subtracting the low bit from
// zero gives a mask of all ones or all zeros, so the polynomial is mixed in exactly when a 1 is
// shifted out. For the bytes "IEND" the result is 0xAE426082.
std::uint32_t Crc(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    // Without the cast a byte above 0x7F could be sign-extended and disturb the upper 24 bits.
    crc ^= static_cast<unsigned char>(c);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Most significant byte first, as PNG and the zlib checksum want it: 0x01020304 becomes the bytes
// 1, 2, 3, 4.
std::string Word(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8), static_cast<char>(value)};
}

// The length counts the data alone, while the checksum covers type and data. The 13 header bytes
// therefore give a length of 13 and a checksum over 17 bytes.
std::string Chunk(std::string_view type, std::string_view data) {
  const std::string body = std::string(type) + std::string(data);
  return Word(static_cast<std::uint32_t>(data.size())) + body + Word(Crc(body));
}

// A plain-colour RGB picture, stored without compression; `claimed` puts other dimensions in
// its header than its rows hold.
std::string Png(int width, int height, int claimedWidth = 0, int claimedHeight = 0) {
  std::string rows;
  for (int y = 0; y < height; ++y) {
    // Each row opens with filter type 0, meaning unfiltered, followed by three bytes a pixel. An 8
    // by 8 picture thus comes to 8 * (1 + 24) = 200 bytes.
    rows += '\0';
    for (int x = 0; x < width; ++x) rows += std::string{'\x30', static_cast<char>(0x80 + x % 64), '\xd0'};
  }
  std::string zlib = "\x78\x01";
  // Marks a stored block that is also the last one. Its length follows as 16 bits, low byte first,
  // and then the complement of that length: 200 gives C8 00 37 FF. The rows must therefore stay
  // within 65535 bytes.
  zlib += '\x01';
  const auto length = static_cast<std::uint16_t>(rows.size());
  zlib += {static_cast<char>(length & 0xFF), static_cast<char>(length >> 8), static_cast<char>(~length & 0xFF),
           static_cast<char>((~length >> 8) & 0xFF)};
  zlib += rows;
  std::uint32_t a = 1, b = 0;
  // Adler-32 over the uncompressed rows. The comma matters: b has to add the a that was updated in
  // the same step.
  for (const char c : rows) a = (a + static_cast<unsigned char>(c)) % 65521, b = (b + a) % 65521;
  zlib += Word(b << 16 | a);
  // A claimed size of 0 means the real one. The five bytes after the sizes say 8 bits a channel,
  // RGB, and the standard compression and filter methods without interlacing.
  const std::string header = Word(claimedWidth ? claimedWidth : width) + Word(claimedHeight ? claimedHeight : height) +
                             std::string{'\x08', '\x02', '\0', '\0', '\0'};
  return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", zlib) + Chunk("IEND", "");
}

// The bad answers every fetch of ours must shrug off.
std::map<std::string, LoopbackRoute> HostileRoutes() {
  std::map<std::string, LoopbackRoute> routes;
  routes["/404"].status = 404;
  routes["/404"].body = "<html><body>Not here</body></html>";
  routes["/empty"].body = "";
  // This body would be a valid permanent notice, so a client that waited out the delay would
  // change the preferences and be noticed.
  routes["/slow"].body = "true;true;https://example.org/a";
  routes["/slow"].delayMilliseconds = 1500;
  // The length is given because the bytes include a NUL, at which a plain literal would end after
  // three characters.
  routes["/garbage"].body = std::string("\x01\xff;\x00;<>\x1b[31m", 12);
  routes["/endless"].body = "true;true;https://example.org/a;";
  routes["/endless"].endless = true;
  routes["/to-file"].status = 302;
  // A client that followed this redirect would read a local file as if it were the server's
  // answer.
  routes["/to-file"].location = "file:///etc/passwd";
  return routes;
}

class RemoteServicesTest : public testing::Test {
 protected:
  // The members below are already built when this body runs. The data folder is set before the
  // preferences and the profile are reset, so their files belong to the test's own temporary
  // folder.
  RemoteServicesTest() {
    Files::SetDataFolder(folder.Path());
    Prefs::Reset();
    PlayerData::ResetInstance();
    MoreGamesData::ResetInstance();
    World::SetCurrent(world.get());
    Web::SetCurrent(&web);
  }
  ~RemoteServicesTest() override {
    Web::SetCurrent(nullptr);
    MoreGamesData::ResetInstance();
    // The loop was built on the world, so it has to go before it; the world stays the current one
    // until it is gone.
    loop.reset();
    world.reset();
    World::SetCurrent(nullptr);
    PlayerData::ResetInstance();
    Prefs::Reset();
    Files::SetDataFolder({});
  }

  // A new launch: a new world on the same data folder and preferences file.
  void Relaunch() {
    // What is in the preferences crosses over through the file. Controllers of the old world die
    // with it, so a pointer taken before this call must be renewed from the next launch.
    ASSERT_TRUE(Prefs::Save());
    loop.reset();
    world = std::make_unique<World>();
    World::SetCurrent(world.get());
    loop = std::make_unique<GameLoop>(*world, backend);
    Prefs::Reset();
    Prefs::Load();
    MoreGamesData::ResetInstance();
  }
  // Pumps a frame about every 2 ms for up to ten seconds. The condition is checked once more at
  // the end, so running out of time is reported as a failure rather than a hang.
  void RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      loop->Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(done());
  }
  // The address must be stored before the controller is built. A single frame then starts it,
  // which lets a caller look at the overlay while the fetch may still be under way.
  GameDeactivatorController& LaunchDeactivator(const std::string& address) {
    Prefs::SetString(GameDeactivatorController::kAddressKey, address);
    GameDeactivatorController& controller = GameDeactivatorController::Build(*world);
    loop->Frame();
    return controller;
  }
  void RunDeactivator(GameDeactivatorController& controller) {
    RunUntil([&] { return !controller.IsRoutineRunning("GetDeactivationStateOLD"); });
  }
  // A missing file yields a marker text, so it does not compare equal to an empty one.
  static std::string File(const std::filesystem::path& path) {
    return Files::ReadFile(path).value_or("<none>");
  }

  // The order of these members counts: the loop takes the world and the backend, so both are
  // declared before it, and the folder, declared first, is removed last.
  test::TempFolder folder;
  HeadlessBackend backend;
  std::unique_ptr<World> world = std::make_unique<World>();
  std::unique_ptr<GameLoop> loop = std::make_unique<GameLoop>(*world, backend);
  CurlWeb web{CurlWeb::Options{{300, 1000}, {}}};
};

}  // namespace

TEST_F(RemoteServicesTest, TheSwitchedOffNoticeIsRememberedAcrossLaunchesUntilTheFileTurnsItOff) {
  std::map<std::string, LoopbackRoute> routes;
  // The three fields are the switch, whether the notice is permanent, and the link. The line end
  // after this link must not become part of the stored value.
  routes["/closable"].body = "true;false;https://example.org/new-game\n";
  routes["/permanent"].body = "true;true;https://example.org/new-game";
  routes["/off"].body = "false;whatever;x";
  routes["/no-link"].body = "true;false;javascript:alert(1)";
  LoopbackServer server(LoopbackServer::Kind::Http, routes);
  ASSERT_TRUE(server.IsRunning());

  GameDeactivatorController* controller = &LaunchDeactivator(server.Address("/closable"));
  RunDeactivator(*controller);
  EXPECT_TRUE(controller->IsOverlayShown());
  EXPECT_TRUE(controller->closeBtn->GetNode().ActiveSelf());
  EXPECT_EQ(Prefs::GetString("new_link"), "https://example.org/new-game");

  // The next launch has no network: the notice covers the game at once, closable.
  Relaunch();
  controller = &LaunchDeactivator("http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/state");
  EXPECT_TRUE(controller->IsOverlayShown()) << "before the fetch has ended";
  RunDeactivator(*controller);
  EXPECT_TRUE(controller->IsOverlayShown());
  controller->CloseOverlay();
  EXPECT_FALSE(controller->IsOverlayShown());

  // Made permanent: no close button, also at the launch after, and the back key does nothing.
  Relaunch();
  controller = &LaunchDeactivator(server.Address("/permanent"));
  RunDeactivator(*controller);
  Relaunch();
  controller = &LaunchDeactivator("");
  EXPECT_TRUE(controller->IsOverlayShown());
  EXPECT_FALSE(controller->closeBtn->GetNode().ActiveSelf());
  controller->CloseOverlay();
  EXPECT_TRUE(controller->IsOverlayShown());

  // A link that is not an absolute https address is neither kept nor opened.
  Relaunch();
  controller = &LaunchDeactivator(server.Address("/no-link"));
  RunDeactivator(*controller);
  // The link kept from the earlier launches is removed too, not merely left unreplaced. The
  // answer's second field says false, yet the permanent mark stays.
  EXPECT_FALSE(Prefs::HasKey("new_link"));
  EXPECT_FALSE(controller->OpenNewGameLink());
  EXPECT_TRUE(Prefs::HasKey("FULL_DEACTIVATED")) << "a permanent notice stays permanent";

  Relaunch();
  // Once the switch reads false the other two fields no longer matter, although neither would be
  // acceptable in a live notice.
  controller = &LaunchDeactivator(server.Address("/off"));
  RunDeactivator(*controller);
  EXPECT_FALSE(controller->IsOverlayShown());
  for (const char* key : {"DEACTIVATED", "FULL_DEACTIVATED", "new_link"}) EXPECT_FALSE(Prefs::HasKey(key)) << key;
  Relaunch();
  EXPECT_FALSE(LaunchDeactivator("").IsOverlayShown());
}

TEST_F(RemoteServicesTest, HostileAnswersLeaveTheProfileAndThePreferencesAsTheyWere) {
  LoopbackServer server(LoopbackServer::Kind::Http, HostileRoutes());
  ASSERT_TRUE(server.IsRunning());
  PlayerData::Instance().SaveData();
  // Starting from a notice that is already on makes a lost preference show up as well as an added
  // one.
  Prefs::SetInt("DEACTIVATED", 1);
  Prefs::SetString("new_link", "https://example.org/kept");
  Prefs::SetInt("Downloaded_Data", 1);
  ASSERT_TRUE(Prefs::Save());
  const std::string profile = File(folder.Path() / "PlayerData");
  const std::string prefs = File(folder.Path() / Prefs::kFileName);

  std::vector<std::string> addresses;
  // Six routes, a refused port and a direct file address make eight addresses, and each is given
  // both to the notice and to the games list.
  for (const auto& [path, route] : HostileRoutes()) addresses.push_back(server.Address(path));
  addresses.push_back("http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/refused");
  addresses.push_back("file:///etc/passwd");
  for (const std::string& address : addresses) {
    // Each answer saved under a preference of its own would differ; the address is a
    // setting of the launch, so it is given through the world, not stored.
    Prefs::DeleteKey(GameDeactivatorController::kAddressKey);
    GameDeactivatorController& controller = GameDeactivatorController::Build(*world);
    // The address is present for one frame, in which the controller has to pick it up. Deleting it
    // again keeps it out of the final comparison of the preferences file.
    Prefs::SetString(GameDeactivatorController::kAddressKey, address);
    loop->Frame();
    Prefs::DeleteKey(GameDeactivatorController::kAddressKey);
    RunDeactivator(controller);
    EXPECT_TRUE(controller.IsOverlayShown()) << address;
    world->Destroy(controller.GetNode());

    MoreGamesData::ResetInstance();
    Prefs::SetString(MoreGamesData::kUpdateKey, address);
    MoreGamesData::Instance().StartTheCorouutine(*world);
    Prefs::DeleteKey(MoreGamesData::kUpdateKey);
    RunUntil([] { return !MoreGamesData::Instance().IsDownloading(); });
  }
  // Writes out a change still held in memory, which the comparison of the files would otherwise
  // miss.
  ASSERT_TRUE(Prefs::SaveIfDirty());
  EXPECT_EQ(File(folder.Path() / Prefs::kFileName), prefs);
  EXPECT_EQ(File(folder.Path() / "PlayerData"), profile);
  EXPECT_FALSE(std::filesystem::exists(MoreGamesData::CacheFolder()));
}

TEST_F(RemoteServicesTest, TheListIsFetchedOnceAndItsPicturesCachedUnderTheirOwnFolder) {
  std::map<std::string, LoopbackRoute> routes;
  routes["/flag"].body = "true;2";
  routes["/p/alpha.png"].body = Png(8, 8);
  routes["/p/beta.png"].body = Png(16, 4);
  LoopbackServer server(LoopbackServer::Kind::Http, routes);
  ASSERT_TRUE(server.IsRunning());
  // Hostile names, a repeated name, and one picture more than there are links.
  const std::string list = server.Address("/p/alpha.png") + ";" + server.Address("/p/..") + "?.png;" +
                           server.Address("/p/") + "?x.png;" + server.Address("/p/PlayerData") + "?y.png;" +
                           server.Address("/p/..%2Fx.png") + ";" + server.Address("/p/beta.png") + "?size=big;" +
                           server.Address("/p/alpha.png") + ";" + "https://example.org/alpha;https://example.org/dots;" +
                           "https://example.org/empty;https://example.org/profile;https://example.org/climb;" +
                           "https://example.org/beta;https://example.org/again";
  // The nth picture belongs to the nth link. There are eight pictures and seven links, so the
  // extra one has no partner; beta.png is the sixth picture and takes the sixth link, although
  // four before it are refused.
  routes["/list"].body = list + ";" + server.Address("/p/extra.png");
  // The list quotes the first server's port, which is known once that server runs, so the list
  // itself needs a second server.
  LoopbackServer lists(LoopbackServer::Kind::Http, routes);
  Prefs::SetInt(MoreGamesData::moreGamesVersion, 1);
  Prefs::SetString(MoreGamesData::kUpdateKey, lists.Address("/flag"));
  Prefs::SetString(MoreGamesData::kListKey, lists.Address("/list"));
  MoreGamesData& data = MoreGamesData::Instance();
  data.StartTheCorouutine(*world);
  RunUntil([&] { return !data.IsDownloading(); });

  ASSERT_EQ(data.DataLength(), 2) << "only the pictures with sound names";
  EXPECT_EQ(data.Games()[0].name, "alpha.png");
  EXPECT_EQ(data.Games()[1].name, "beta.png");
  EXPECT_EQ(data.Games()[1].link, "https://example.org/beta");
  EXPECT_EQ(Prefs::GetInt(MoreGamesData::moreGamesVersion), 2);
  EXPECT_TRUE(data.finishedSaved);
  // A set, because directory order is unspecified. Comparing it whole also shows that no temporary
  // file or refused picture was left behind.
  std::set<std::string> cached;
  for (const auto& entry : std::filesystem::directory_iterator(MoreGamesData::CacheFolder())) cached.insert(entry.path().filename());
  EXPECT_EQ(cached, (std::set<std::string>{"alpha.png", "beta.png", "ImagesLinking.txt"}));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "x.png"));
  EXPECT_EQ(MoreGamesData::ReadCachedGames().size(), 2u);

  // A picture is measured before it is decoded.
  EXPECT_FALSE(MoreGamesData::StorePicture("huge.png", Png(2, 2, 5000, 5000)));
  // Name and content are checked separately: first a good name on bytes that are no picture, then
  // a good picture under a name that climbs out of the folder.
  EXPECT_FALSE(MoreGamesData::StorePicture("fake.png", "<html>not a picture</html>"));
  EXPECT_FALSE(MoreGamesData::StorePicture("../x.png", Png(2, 2)));
  EXPECT_FALSE(std::filesystem::exists(MoreGamesData::CacheFolder() / "huge.png"));

  // Read back, the link file's names are checked again: a tampered one is refused whole.
  const std::filesystem::path linkFile = MoreGamesData::CacheFolder() / "ImagesLinking.txt";
  // A sound entry is name;link; with the closing semicolon. In turn these have a climbing name, no
  // closing semicolon, a file link, an empty name, and dots with a link that is none.
  for (const char* tampered : {"../PlayerData;https://example.org/a;", "alpha.png;https://example.org/a",
                               "alpha.png;file:///etc/passwd;", ";https://example.org/a;", "..;x;"}) {
    ASSERT_TRUE(Files::WriteFileAtomic(linkFile, tampered));
    EXPECT_TRUE(MoreGamesData::ReadCachedGames().empty()) << tampered;
  }

  // The list comes once per installation, whatever later versions say.
  Relaunch();
  // The stored version is put back below the served 2, so an update would be due again. The link
  // file still holds the last tampered text, so the cache supplies nothing either.
  Prefs::SetInt(MoreGamesData::moreGamesVersion, 1);
  MoreGamesData::Instance().StartTheCorouutine(*world);
  RunUntil([] { return !MoreGamesData::Instance().IsDownloading(); });
  EXPECT_EQ(MoreGamesData::Instance().DataLength(), 0);
}

TEST(RemoteFilesTest, FieldsAreCountedAndNamesHeldToThePattern) {
  EXPECT_FALSE(RemoteFiles::ParseDeactivationState("true;true").value) << "two fields";
  EXPECT_FALSE(RemoteFiles::ParseDeactivationState("true;true;https://a.org;x").value) << "four fields";
  EXPECT_FALSE(RemoteFiles::ParseUpdateFlag("true").value) << "the version is missing";
  EXPECT_FALSE(RemoteFiles::ParseUpdateFlag("true;2;3").value);
  EXPECT_FALSE(RemoteFiles::ParseUpdateFlag("true;-2").value);
  EXPECT_EQ(RemoteFiles::ParseUpdateFlag("true;2\r\n").value->version, 2);
  // An unknown switch word is not a parse failure: the answer is accepted, but as one that changes
  // nothing.
  EXPECT_EQ(RemoteFiles::ParseDeactivationState("maybe;true;https://a.org/x").value->state, DeactivationState::Switch::Unchanged);
  for (const char* name : {"..", "", "PlayerData", "../x.png", ".png", "a b.png", "a.png.png", "ImagesLinking.txt", "x.PNG"})
    EXPECT_FALSE(RemoteFiles::IsPictureName(name)) << name;
  EXPECT_TRUE(RemoteFiles::IsPictureName("Kart_Party-2.png"));
  // The query and the fragment are cut off before the last path segment is taken as the name.
  EXPECT_EQ(RemoteFiles::PictureNameOf("https://cdn.example.org/a/b/game.png?v=3#top"), "game.png");
  for (const char* link : {"http://a.org", "https://", "https://user@a.org/", "ftp://a.org", "https://a.org/\n", "//a.org"})
    EXPECT_FALSE(RemoteFiles::IsOpenableLink(link)) << link;
  EXPECT_TRUE(RemoteFiles::IsOpenableLink("https://store.example.org/app?id=1"));
}
