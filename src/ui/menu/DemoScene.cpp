/*
 * Registers builders for four interface modules in the pool, then sets up a scene node with the
 * module manager, the backdrop, the message box and a starter. The templates go in first, so they
 * are in the pool before the manager is added. DemoStarter waits until the main page exists and
 * shows it once; from there buttons open modules through the current manager. A dialog closes
 * through DemoDialog::Hide, whether by its own buttons or by the back key.
 */
#include "ui/menu/DemoScene.h"

#include "ui/loading/SceneSwitch.h"

#include <string>

#include "data/GlobalConst.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/UIButton.h"
#include "platform/UIFactory.h"
#include "platform/UISlider.h"
#include "platform/UISprite.h"
#include "platform/World.h"
#include "ui/menu/BGManager.h"
#include "ui/modules/DialogBox.h"
#include "ui/modules/UIBoxBase.h"
#include "ui/modules/UIBoxTween.h"
#include "ui/modules/UIManager.h"

using namespace orvik;

namespace {

const Color kBlue{0.22f, 0.55f, 0.95f, 1.0f};
const Color kGreen{0.2f, 0.75f, 0.4f, 1.0f};
const Color kOrange{1.0f, 0.62f, 0.15f, 1.0f};
const Color kRed{0.9f, 0.3f, 0.3f, 1.0f};
const Color kPanel{0.97f, 0.98f, 1.0f, 1.0f};
const Color kInk{0.16f, 0.2f, 0.3f, 1.0f};

// Looked up on each use instead of being stored, so callers must cope with null when no manager
// exists.
UIModuleManager* Manager() { return CurrentUIManager(); }

// A module that closes itself with its close button or the back key.
class DemoDialog : public UIBoxBase {
 public:
  explicit DemoDialog(UISceneModuleType type) : type(type) {}
  void Hide() override {
    // The base hides the box first, then the manager is told by type which module closed.
    UIBoxBase::Hide();
    if (UIModuleManager* manager = Manager()) manager->HideModule(type);
  }
  void Back() override { Hide(); }

 private:
  UISceneModuleType type;
};

class DemoMain : public UIBoxBase {
 public:
  // Back on the main page doesn't close it but brings up the exit question.
  void Back() override {
    if (UIModuleManager* manager = Manager()) manager->ShowModule(UISceneModuleType::ExitGame);
  }
};

Node& ModuleRoot(World& world, const char* name, UIBoxBase& (*attach)(Node&)) {
  Node& root = world.CreateNode(name);
  // The callback adds the page's own component type, so the root already carries it when the
  // caller starts adding children.
  attach(root);
  return root;
}

void Open(UISceneModuleType type) {
  if (UIModuleManager* manager = Manager()) manager->ShowModule(type);
}

void Message(const char* text) {
  if (DialogBox* box = DialogBox::Instance()) box->ShowDialog(text, 2.0f);
}

Node& BuildMain(World& world) {
  Node& root = ModuleRoot(world, "MainInterface", [](Node& n) -> UIBoxBase& { return n.AddComponent<DemoMain>(); });
  UIText& title = UIFactory::Label(root, "Title", {0, 225}, {700, 80}, "Orvik Kart", 64.0f, Color(1));
  title.shadow = true;
  title.shadowOffset = {3, -3};
  UIFactory::Label(root, "Subtitle", {0, 170}, {700, 40}, "Interface preview", 26.0f, Color(1, 1, 1, 0.9f));

  // The currency bar along the top left.
  UIFactory::Panel(root, "Wallet", {-330, 255}, {300, 56}, Color(0, 0, 0, 0.25f), "pill");
  UIFactory::Icon(root, "Coin", {-450, 255}, {40, 40}, "coin_1");
  UIFactory::Label(root, "Coins", {-395, 255}, {70, 40}, "1200", 24.0f, Color(1), UIText::Align::Left);
  UIFactory::Icon(root, "Jewel", {-320, 255}, {40, 40}, "jewel_1");
  UIFactory::Label(root, "Jewels", {-270, 255}, {60, 40}, "35", 24.0f, Color(1), UIText::Align::Left);
  UIFactory::Icon(root, "Strength", {-230, 255}, {40, 40}, "strength");

  const struct {
    const char* name;
    const char* caption;
    glm::vec2 position;
    Color color;
    // Each row of the table holds its own click action, so adding a button means adding a row
    // here.
    std::function<void()> click;
  } buttons[] = {
      {"StartButton", "Start Race", {0, 70}, kGreen, [] {
         // LoadScene takes no argument, so the scene to go to has to be set before the call.
         GlobalConst::SceneName = SceneType::GameScene;
         SceneSwitch::LoadScene();
       }},
      {"AchievementButton", "Achievements", {-150, -30}, kBlue, [] { Open(UISceneModuleType::Achievement); }},
      {"SettingButton", "Settings", {150, -30}, kBlue, [] { Open(UISceneModuleType::Setting); }},
      {"OfferButton", "Offers", {-150, -130}, kOrange, [] { Open(UISceneModuleType::GiftPackage); }},
      {"ExitButton", "Exit", {150, -130}, kRed, [] { Open(UISceneModuleType::ExitGame); }},
  };
  for (const auto& entry : buttons) {
    UIButton& button = UIFactory::Button(root, entry.name, entry.position, {260, 72}, entry.caption, entry.color, 28.0f);
    // Copies the action into the button, as the table is local and gone once the page is built.
    button.onClick.push_back(entry.click);
  }
  UIFactory::Label(root, "Hint", {0, -250}, {900, 30},
                   "Arrows or d-pad move, Enter or A presses, Escape or B goes back", 20.0f,
                   Color(1, 1, 1, 0.85f));
  return root;
}

// A dialog frame: panel, title and a close button in the corner.
Node& DialogFrame(World& world, const char* name, UISceneModuleType type, glm::vec2 size, const char* title) {
  Node& root = world.CreateNode(name);
  auto& dialog = root.AddComponent<DemoDialog>(type);
  UIFactory::Panel(root, "Shadow", {0, -8}, size + glm::vec2(40), Color(1), "shadow");
  UIFactory::Panel(root, "Panel", {0, 0}, size, kPanel);
  // Title and close button are placed from the frame's size: at 540 x 360 the title is 420 wide at
  // y 140, and the button sits at (234, 144).
  UIFactory::Label(root, "Title", {0, size.y / 2 - 40}, {size.x - 120, 50}, title, 34.0f, kInk);
  UIButton& close = UIFactory::Button(root, "CloseButton", {size.x / 2 - 36, size.y / 2 - 36}, {52, 52}, "", kRed);
  UIFactory::Icon(close.GetNode(), "Cross", {0, 2}, {30, 30}, "close").depth = 1;
  // Captures the dialog component by reference; the button is a child of the same root, and the
  // two are meant to live together.
  close.onClick.push_back([&dialog] { dialog.Hide(); });
  return root;
}

Node& BuildSetting(World& world) {
  Node& root = DialogFrame(world, "Setting", UISceneModuleType::Setting, {540, 360}, "Settings");
  auto& tween = root.AddComponent<UIBoxTween>();
  tween.ShowTweenMode = _ShowTweenMode::Enlarge;
  tween.HideTweenMode = _HideTweenMode::Shrink;
  const char* names[] = {"Music", "Sound"};
  for (int i = 0; i < 2; ++i) {
    // Music gets y 50 and Sound y -30.
    const float y = 50.0f - 80.0f * i;
    UIFactory::Label(root, std::string(names[i]) + "Text", {-180, y}, {120, 40}, names[i], 26.0f, kInk, UIText::Align::Left);
    UIText& percent = UIFactory::Label(root, std::string(names[i]) + "Value", {215, y}, {70, 40}, "80%", 22.0f, kInk);
    UISlider& slider = UIFactory::Slider(root, std::string(names[i]) + "ValueBar", {40, y}, {260, 18}, kBlue, 0.8f);
    slider.onChange.push_back([&percent](float value) {
      // Adding 0.5 before the cast rounds to the nearest whole: 0.796 becomes 80.1 and shows 80%,
      // where a plain cast would give 79%.
      percent.SetText(std::to_string(static_cast<int>(value * 100.0f + 0.5f)) + "%");
    });
  }
  UIButton& sure = UIFactory::Button(root, "SureButton", {0, -120}, {200, 64}, "OK", kGreen);
  // DialogFrame has just added this component to the root, so the lookup finds it and the click
  // can use it unchecked.
  auto* dialog = root.GetComponent<DemoDialog>();
  sure.onClick.push_back([dialog] { dialog->Hide(); });
  return root;
}

Node& BuildAchievement(World& world) {
  Node& root = DialogFrame(world, "Achievement", UISceneModuleType::Achievement, {620, 460}, "Achievements");
  root.AddComponent<UIBoxTween>().HideTweenMode = _HideTweenMode::RightToLeft;
  constexpr int kRows = 10;
  constexpr float kRow = 76.0f;
  // The content is 10 x 76 = 760 high in a view of 330, which is what makes the list scroll.
  UIScrollArea& scroll = UIFactory::ScrollArea(root, "List", {0, -30}, {560, 330},
                                               UIScrollArea::Direction::Vertical, kRows * kRow);
  Node& content = *world.Get(scroll.content);
  for (int i = 0; i < kRows; ++i) {
    // Rows hang down from the content's top edge at 0: the first is centred at -38, the last at
    // -722. Each panel is 68 high, which leaves a gap of 8.
    const float y = -kRow * (i + 0.5f);
    const std::string n = std::to_string(i + 1);
    UIFactory::Panel(content, "Row" + n, {0, y}, {540, kRow - 8}, Color(0.9f, 0.94f, 1.0f, 1.0f));
    // The first three rows show the lit star, the others the gray one.
    UIFactory::Icon(content, "Star" + n, {-235, y}, {44, 44}, i < 3 ? "star" : "star_gray").depth = 1;
    UIText& name = UIFactory::Label(content, "Name" + n, {-60, y}, {280, 40}, "Race champion " + n, 24.0f, kInk, UIText::Align::Left);
    name.depth = 1;
    UIButton& claim = UIFactory::Button(content, "GetButton" + n, {190, y}, {140, 52}, "Claim", kOrange, 22.0f);
    claim.onClick.push_back([] { Message("Reward claimed!"); });
  }
  return root;
}

Node& BuildExitGame(World& world, std::function<void()> quit) {
  Node& root = DialogFrame(world, "ExitGame", UISceneModuleType::ExitGame, {480, 280}, "Leave the game?");
  root.AddComponent<UIBoxTween>().ShowTweenMode = _ShowTweenMode::TopToBottom;
  auto* dialog = root.GetComponent<DemoDialog>();
  UIButton& sure = UIFactory::Button(root, "SureButton", {-100, -60}, {170, 64}, "Leave", kRed);
  // Holds its own copy of the function. The check is needed because calling an empty std::function
  // throws, and quit is empty by default.
  sure.onClick.push_back([quit] {
    if (quit) quit();
  });
  UIButton& cancel = UIFactory::Button(root, "CancelButton", {100, -60}, {170, 64}, "Stay", kGreen);
  cancel.onClick.push_back([dialog] { dialog->Hide(); });
  return root;
}

// Opens the main page once the manager has built the first screens.
class DemoStarter : public Component {
 public:
  // Polls every frame because the manager may still be creating its boxes when this component
  // starts. Showing the page sets the flag, and later updates return at once.
  void Update() override {
    if (opened || !GlobalConst::IsUIReady) return;
    // The flag may still be up from the scene before: wait for this manager's own box.
    UIManager* manager = UIManager::Instance();
    if (!manager || manager->IsCreating() || !manager->GetBox(UISceneModuleType::MainInterface)) return;
    manager->ShowModule(UISceneModuleType::MainInterface);
    opened = true;
  }

 private:
  bool opened = false;
};

}  // namespace

void BuildDemoScene(World& world, std::function<void()> quit) {
  Pool& pool = world.GetPools().Get(UIModuleManager::kPoolName);
  pool.RegisterTemplate("MainInterface", BuildMain);
  pool.RegisterTemplate("Setting", BuildSetting);
  pool.RegisterTemplate("Achievement", BuildAchievement);
  // A template builder gets only the world, so the lambda carries quit along to each dialog it
  // builds.
  pool.RegisterTemplate("ExitGame", [quit](World& w) -> Node& { return BuildExitGame(w, quit); });

  Node& scene = world.CreateNode("UIScene");
  scene.AddComponent<UIManager>();
  world.CreateNode("BGManager", &scene).AddComponent<BGManager>();
  Node& dialog = DialogBox::Build(world);
  // The message box is built on its own, then placed under the scene node before Init runs.
  dialog.SetParent(&scene);
  dialog.GetComponent<DialogBox>()->Init();
  scene.AddComponent<DemoStarter>();
}
