#include "scenes/KeyScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>

#include "data/GlobalConst.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "ui/loading/LoadingPage.h"
#include "ui/modules/UIModuleManager.h"

using namespace orvik;

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::optional<Key> KeyNamed(const std::string& spelled) {
  const std::string name = Lower(spelled);
  const std::pair<const char*, Key> keys[] = {{"up", Key::Up},       {"down", Key::Down},     {"left", Key::Left},
                                              {"right", Key::Right}, {"enter", Key::Enter},   {"escape", Key::Escape},
                                              {"space", Key::Space}, {"backspace", Key::Backspace}};
  for (const auto& [word, key] : keys)
    if (name == word) return key;
  // A letter or a digit, as the settings keep it.
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
    if (const auto binding = Binding::Parse("key:" + std::string(1, static_cast<char>(std::toupper(name[0])))))
      return binding->key;
  return std::nullopt;
}

std::optional<GamepadButton> ButtonNamed(const std::string& spelled) {
  const std::string name = Lower(spelled);
  const std::pair<const char*, GamepadButton> buttons[] = {
      {"a", GamepadButton::Confirm},         {"b", GamepadButton::Back},
      {"x", GamepadButton::West},            {"y", GamepadButton::North},
      {"start", GamepadButton::Start},       {"select", GamepadButton::Select},
      {"lb", GamepadButton::LeftShoulder},   {"rb", GamepadButton::RightShoulder},
      {"lt", GamepadButton::LeftTrigger},    {"rt", GamepadButton::RightTrigger},
      {"dpad-left", GamepadButton::DPadLeft}, {"dpad-right", GamepadButton::DPadRight},
      {"dpad-up", GamepadButton::DPadUp},    {"dpad-down", GamepadButton::DPadDown}};
  for (const auto& [word, button] : buttons)
    if (name == word) return button;
  return std::nullopt;
}

std::optional<Action> ActionNamed(const std::string& name) {
  for (std::size_t a = 0; a < kActionCount; ++a)
    if (InputBindings::Name(static_cast<Action>(a)) == name) return static_cast<Action>(a);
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
    Step step;
    step.line = number;
    if (command == "bound") {
      std::string more;
      words >> more;
      const auto action = ActionNamed(argument);
      const auto binding = Binding::Parse(extra);
      if (!action || !binding || !more.empty())
        return fail("bound takes an action (Left, FireProp …) and a binding (key:Q, pad:LeftShoulder …)");
      step.kind = Kind::Bound;
      step.action = *action;
      step.binding = *binding;
      script.steps.push_back(step);
      continue;
    }
    if (argument.empty() || !extra.empty()) return fail("a command takes one word after it");
    if (command == "pad") {
      const auto button = ButtonNamed(argument);
      if (!button) return fail("pad takes a, b, x, y, start, select, lb, rb, lt, rt or dpad-left/right/up/down");
      step.kind = Kind::Pad;
      step.button = *button;
    } else if (command == "press") {
      const auto key = KeyNamed(argument);
      if (!key) return fail("press takes up, down, left, right, enter, escape, space, backspace, a letter or a digit");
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
      return fail("the commands are press, pad, bound, wait and until");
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
    case KeyScript::Kind::Pad:
      if (!padPlugged) queue.Push(InputEvent::Gamepad(InputEventType::GamepadAdded, kPadId));
      padPlugged = true;
      queue.Push(InputEvent::GamepadButtonEvent(
          keyDown ? InputEventType::GamepadButtonUp : InputEventType::GamepadButtonDown, kPadId, step.button));
      keyDown = !keyDown;
      done = !keyDown;
      break;
    case KeyScript::Kind::Bound: {
      const Input* input = Input::Current();
      const auto& slots = input ? input->Bindings().Of(step.action) : InputBindings::Slots{};
      done = std::find(slots.begin(), slots.end(), step.binding) != slots.end();
      if (!done)
        failure = "line " + std::to_string(step.line) + ": " + std::string(InputBindings::Name(step.action)) +
                  " is bound to " + slots[0].Text() + " and " + slots[1].Text() + ", not " + step.binding.Text();
      break;
    }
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
