/*
 * Runs a scene change behind a full-screen page. InitScene or LoadScene shows the page and starts
 * IELoad, which feeds RealProgress into SetProgress once a frame until the bar is full;
 * LoadSceneComplete then waits for the new scene's ready flags and hands over to the race or the
 * menu. GlobalConst::SceneName has to be set before a change begins, because the load, the
 * progress and the hand-over all read it. The page's active flag doubles as its busy state.
 */
#include "ui/loading/LoadingPage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/GlobalConst.h"
#include "data/profile/PlayerData.h"
#include "data/tables/TipsData.h"
#include "platform/Ads.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/UICanvas.h"
#include "platform/UIFactory.h"
#include "platform/UISprite.h"
#include "platform/UIText.h"
#include "platform/World.h"
#include "race/session/GameController.h"
#include "services/analytics/CollectInfoEvent.h"
#include "shared/EnumNames.h"
#include "ui/menu/MenuModules.h"
#include "ui/modules/PublicSceneObject.h"
#include "ui/modules/UIModuleManager.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

namespace {

// Above every canvas of both scenes, the message box included.
constexpr int kPageSortingOrder = 1000;
constexpr float kBarWidth = 720.0f;
// Share of the bar that the scene switch itself stands for; the new scene's screens fill the
// rest as they are made.
constexpr float kSwitchShare = 0.25f;

const Color kInk{0.16f, 0.2f, 0.3f, 1.0f};

// The level number follows the state with no space between, so "end level" on level 4 is sent as
// "end level4 To:" and the scene's name.
void SendLoadingEvent(std::string_view state) {
  const std::string text = std::string(state) + std::to_string(PlayerData::Instance().GetSelectedLevel()) +
                           " To:" + std::string(EnumName(GlobalConst::SceneName));
  CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::Loading, {"state", text});
}

}  // namespace

Node& LoadingPage::Build(World& world) {
  Node& root = world.CreateNode("LoadingPage");
  root.AddComponent<UICanvas>().sortingOrder = kPageSortingOrder;
  UISprite& cover = UIFactory::Panel(root, "Background", {0, 0}, {4000, 4000}, Color(0.2f, 0.42f, 0.78f, 1.0f), "white");
  cover.depth = -2;
  UIText& title = UIFactory::Label(root, "Title", {0, 120}, {900, 110}, kGameName, 84.0f, Color(1));
  title.shadow = true;
  title.shadowOffset = {4, -4};
  UIFactory::Panel(root, "ProgressTrack", {0, -60}, {kBarWidth + 16, 46}, Color(0, 0, 0, 0.3f), "white");
  UISprite& bar = UIFactory::Panel(root, "ProgressBar", {0, -60}, {kBarWidth, 30}, Color(1.0f, 0.78f, 0.2f, 1.0f), "white");
  bar.type = UISprite::Type::Filled;
  bar.fillAmount = 0.0f;
  bar.depth = 1;
  UIText& percent = UIFactory::Label(root, "ProgressText", {0, -60}, {200, 40}, "0%", 26.0f, kInk);
  percent.depth = 2;
  UIText& tip = UIFactory::Label(root, "TipText", {0, -170}, {1000, 80}, "", 26.0f, Color(1, 1, 1, 0.95f));
  tip.shadow = true;
  auto& page = root.AddComponent<LoadingPage>();
  page.ProgressBar = &bar;
  page.ProgressText = &percent;
  page.TipText = &tip;
  // Hidden until ShowPage, so IsLoading is false on a freshly built page.
  root.SetActive(false);
  return root;
}

bool LoadingPage::IsLoading() const { return GetNode().ActiveSelf(); }

void LoadingPage::ShowPage() {
  GetNode().SetActive(true);
  // Reset before SetProgress, which never lowers the value: a second load would otherwise start at
  // the 100 the last one ended on, and IELoad's loop would end at once.
  curProgress = 0.0f;
  SetProgress(0.0f);
  if (TipText) TipText->SetText(TipsData::Instance().GetRandomContent());
  AudioManger::Instance().StopAll();
}

void LoadingPage::InitScene() {
  // The page has to outlive the scene it was built in, since its routine goes on running across
  // later switches.
  GetWorld().DontDestroyOnLoad(GetNode());
  PublicSceneObject::Instance().SetReceiveAndroidBackKeyEvent(false);
  SendLoadingEvent("start  level");
  ShowPage();
  StartRoutine("IELoad", IELoad(false));
}

void LoadingPage::LoadScene() {
  LoadingPage* page = Instance();
  if (page) {
    page->BeginLoad();
    return;
  }
  PlayerData::Instance().SaveData();
  World* world = World::Current();
  const std::string name(EnumName(GlobalConst::SceneName));
  if (world && world->HasScene(name))
    world->LoadScene(name);
  else
    Log::Error("LoadingPage: there is no scene named ", name, " to load");
}

void LoadingPage::BeginLoad() {
  // What the old scene registered must not outlive it: its profile listeners would be called
  // on destroyed screens, and its buttons would pile up in the focus registry.
  for (const bool raceScene : {false, true})
    if (UIModuleManager* leaving = UIModuleManager::OfScene(raceScene)) leaving->StopCreating();
  PlayerData& player = PlayerData::Instance();
  player.ClearPlayerDataChangeEvent();
  PublicSceneObject& service = PublicSceneObject::Instance();
  service.ClearAndroidBackKeyEvent();
  service.ChangeScene();
  // A failing save is logged and shown to the player where saves are reported.
  player.SaveData();
  // Cleared before IELoad starts. Left true from the old scene, they would make RealProgress count
  // the new screens as finished and let the hand-over through too early.
  GlobalConst::IsReady = false;
  GlobalConst::IsUIReady = false;
  const std::string name(EnumName(GlobalConst::SceneName));
  if (!GetWorld().HasScene(name)) {
    Log::Error("LoadingPage: there is no scene named ", name, " to load");
    return;
  }
  ShowPage();
  StartRoutine("IELoad", IELoad(true));
  service.SetReceiveAndroidBackKeyEvent(false);
  SendLoadingEvent("start level");
}

// Joins two stages into one share: a scene load at 0.6 gives 0.25 * 0.6 = 0.15, and a finished
// load with half the screens made gives 0.25 + 0.75 * 0.5 = 0.625. Both ready flags together count
// as full whatever the manager reports; without them and with no manager the second stage stands
// at 0.
float LoadingPage::RealProgress() const {
  const SceneLoad* load = GetWorld().PendingLoad();
  if (load && !load->isDone) return kSwitchShare * load->progress;
  const UIModuleManager* manager = UIModuleManager::OfScene(GlobalConst::SceneName == SceneType::GameScene);
  const float screens = GlobalConst::IsReady && GlobalConst::IsUIReady ? 1.0f : manager ? manager->ReadyProgress() : 0.0f;
  return kSwitchShare + (1.0f - kSwitchShare) * screens;
}

// Moves towards the target by one step at most and never back. From 48 with a target of 80 it goes
// to 53, then 54, as the slower step applies from 50 on; a target of 25 at 53 leaves 53. An empty
// bar thus needs at least 60 calls to fill: 10 fast and 50 slow.
void LoadingPage::SetProgress(float target) {
  const float step = curProgress < 50.0f ? kFastStep : kSlowStep;
  curProgress = std::clamp(std::min(target, curProgress + step), curProgress, 100.0f);
  if (ProgressBar) ProgressBar->fillAmount = curProgress / 100.0f;
  if (ProgressText) ProgressText->SetText(std::to_string(static_cast<int>(std::floor(curProgress))) + "%");
}

Routine LoadingPage::IELoad(bool loadScene) {
  if (loadScene) {
    GetWorld().LoadScene(EnumName(GlobalConst::SceneName));
    co_await NextFrame{};
  }
  while (curProgress < 100.0f) {
    SetProgress(100.0f * RealProgress());
    co_await NextFrame{};
  }
  co_await WaitForSecondsRealtime{kSettleSeconds};
  LoadSceneComplete();
}

void LoadingPage::LoadSceneComplete() {
  SendLoadingEvent("end level");
  // The page comes in as a parameter, not a capture: parameters are kept in the coroutine's frame,
  // while captures would die with this temporary lambda at the end of the statement.
  StartRoutine("IEWaiting", [](LoadingPage& page) -> Routine {
    // An advert asked for at the start stays over the finished page: the race's countdown
    // must not run where the player cannot see it.
    while (!GlobalConst::IsReady || !GlobalConst::IsUIReady || Ads::Current().Showing())
      co_await WaitForSecondsRealtime{kReadyPollSeconds};
    PublicSceneObject::Instance().SetReceiveAndroidBackKeyEvent(true);
    page.GetNode().SetActive(false);
    if (GlobalConst::SceneName == SceneType::GameScene)
      page.LoadGameSceneComplete();
    else
      page.LoadUISceneComplete();
  }(*this));
}

void LoadingPage::LoadGameSceneComplete() {
  // Opened first, so the race's screen has been asked for when StartFromLoading runs.
  if (UIModuleManager* manager = UIModuleManager::OfScene(true)) manager->ShowModule(UISceneModuleType::GamePlayerUI);
  if (GameController* controller = GameController::Instance()) controller->StartFromLoading();
  AudioManger::Instance().PlayMusic(MusicName::GameBackground);
}

void LoadingPage::LoadUISceneComplete() {
  MenuModules::OpenArrivalModules();
  AudioManger::Instance().PlayMusic(MusicName::UIBackground);
}
