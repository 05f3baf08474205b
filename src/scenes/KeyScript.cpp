#include "scenes/KeyScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>

#include "data/GlobalConst.h"
#include "platform/Node.h"
#include "ui/loading/LoadingPage.h"
#include "ui/modules/UIModuleManager.h"

using namespace orvik;

namespace {

std::optional<Key> KeyNamed(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::pair<const char*, Key> keys[] = {{"up", Key::Up},       {"down", Key::Down},     {"left", Key::Left},
                                              {"right", Key::Right}, {"enter", Key::Enter},   {"escape", Key::Escape},
                                              {"space", Key::Space}};
  for (const auto& [spelled, key] : keys)
    if (name == spelled) return key;
  return std::nullopt;
}

}  // namespace

std::optional<KeyScript> KeyScript::Parse(std::string_view text, std::string& error) {
  KeyScript script;
  std::istringstream lines{std::string(text)};
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::istringstream words(line);
    std::string command, argument, extra;
    words >> command >> argument >> extra;
    if (command.empty() || command[0] == '#') continue;
    const auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(number) + ": " + why + ": '" + line + "'";
      return std::nullopt;
    };
    if (argument.empty() || !extra.empty()) return fail("a command takes one word after it");
    Step step;
    step.line = number;
    if (command == "press") {
      const auto key = KeyNamed(argument);
      if (!key) return fail("press takes up, down, left, right, enter, escape or space");
      step.kind = Kind::Press;
      step.key = *key;
    } else if (command == "wait") {
      const auto [end, problem] = std::from_chars(argument.data(), argument.data() + argument.size(), step.seconds);
      if (problem != std::errc{} || end != argument.data() + argument.size() || step.seconds < 0.0f || step.seconds > kUntilLimit)
        return fail("wait takes seconds from 0 to 600");
      step.kind = Kind::Wait;
    } else if (command == "until") {
      const auto module = ParseEnum<UISceneModuleType>(argument);
      if (!module) return fail("until takes a screen's name, such as MainInterface or LevelInfo");
      step.kind = Kind::Until;
      step.module = *module;
    } else {
      return fail("the commands are press, wait and until");
    }
    script.steps.push_back(step);
  }
  return script;
}

bool KeyScriptPlayer::IsCurrent(UISceneModuleType module) {
  if (const LoadingPage* page = LoadingPage::Instance(); page && page->IsLoading()) return false;
  const UIModuleManager* manager = CurrentUIManager();
  const Node* box = manager ? manager->GetBoxNode(module) : nullptr;
  return box && box->ActiveSelf() && manager->curBoxType == module;
}

void KeyScriptPlayer::Frame(InputEventQueue& queue, float seconds) {
  if (Finished()) return;
  const KeyScript::Step& step = script.steps[next];
  bool done = false;
  switch (step.kind) {
    case KeyScript::Kind::Press:
      queue.Push(InputEvent::KeyEvent(keyDown ? InputEventType::KeyUp : InputEventType::KeyDown, step.key));
      keyDown = !keyDown;
      done = !keyDown;
      break;
    case KeyScript::Kind::Wait:
      done = waited >= step.seconds;
      break;
    case KeyScript::Kind::Until:
      done = IsCurrent(step.module);
      if (!done && waited >= KeyScript::kUntilLimit)
        failure = "line " + std::to_string(step.line) + ": " + std::string(EnumName(step.module)) +
                  " did not open within " + std::to_string(static_cast<int>(KeyScript::kUntilLimit)) + " s";
      break;
  }
  waited += seconds;
  if (done) {
    ++next;
    waited = 0.0f;
  }
}
