/*
 * Reads a small text script and plays it into the game as input events, checks and clock changes.
 * Parse turns each line into a step and refuses the whole script at the first bad one, so the
 * player can rely on the limits checked there. Frame works on one step per call: it pushes events,
 * polls the screen or the race, or compares the profile, and moves on once the step is done. A
 * press, a pad button or a click needs two calls, and the waiting steps share one timer that
 * restarts with each new step. A failed step leaves its reason, with the script's line, in the
 * failure text.
 */
#include "scenes/KeyScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>

#include "data/GlobalConst.h"
#include "data/profile/PlayerData.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/UI.h"
#include "platform/UIBoxCollider.h"
#include "platform/UIButton.h"
#include "race/rules/CarManager.h"
#include "ui/loading/LoadingPage.h"
#include "ui/modules/PublicSceneObject.h"
#include "ui/modules/UIModuleManager.h"

using namespace orvik;

namespace {

std::string Lower(std::string text) {
  // The cast matters: tolower is undefined for a negative char, which a byte outside ASCII may be.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Only the script's word is lowered, so the spellings in a table have to be lower case to be
// found.
template <typename T, std::size_t N>
std::optional<T> Named(const std::pair<const char*, T> (&names)[N], const std::string& word) {
  for (const auto& [spelled, value] : names)
    if (Lower(word) == spelled) return value;
  return std::nullopt;
}

std::optional<Key> KeyNamed(const std::string& spelled) {
  const std::string name = Lower(spelled);
  const std::pair<const char*, Key> keys[] = {{"up", Key::Up},       {"down", Key::Down},     {"left", Key::Left},
                                              {"right", Key::Right}, {"enter", Key::Enter},   {"escape", Key::Escape},
                                              {"space", Key::Space}, {"backspace", Key::Backspace}};
  // The named keys are tried first; what is left has to be a single character. For example \"q\"
  // becomes \"key:Q\" and goes through the same parser as a stored binding.
  if (const auto key = Named(keys, name)) return key;
  // A letter or a digit, as the settings keep it.
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
    if (const auto binding = Binding::Parse("key:" + std::string(1, static_cast<char>(std::toupper(name[0])))))
      return binding->key;
  return std::nullopt;
}

constexpr std::pair<const char*, GamepadButton> kButtons[] = {
    {"a", GamepadButton::Confirm},          {"b", GamepadButton::Back},
    {"x", GamepadButton::West},             {"y", GamepadButton::North},
    {"start", GamepadButton::Start},        {"select", GamepadButton::Select},
    {"lb", GamepadButton::LeftShoulder},    {"rb", GamepadButton::RightShoulder},
    {"lt", GamepadButton::LeftTrigger},     {"rt", GamepadButton::RightTrigger},
    {"dpad-left", GamepadButton::DPadLeft}, {"dpad-right", GamepadButton::DPadRight},
    {"dpad-up", GamepadButton::DPadUp},     {"dpad-down", GamepadButton::DPadDown}};

// Unlike keys and pad buttons, an action has to be spelled exactly as InputBindings names it,
// capitals included.
std::optional<Action> ActionNamed(const std::string& name) {
  for (std::size_t a = 0; a < kActionCount; ++a)
    if (InputBindings::Name(static_cast<Action>(a)) == name) return static_cast<Action>(a);
  return std::nullopt;
}

constexpr std::pair<const char*, KeyScript::Compare> kCompares[] = {
    {"=", KeyScript::Compare::Equal},          {"!=", KeyScript::Compare::NotEqual},
    {"<", KeyScript::Compare::Less},           {"<=", KeyScript::Compare::LessOrEqual},
    {">", KeyScript::Compare::Greater},        {">=", KeyScript::Compare::GreaterOrEqual},
    {"changed", KeyScript::Compare::Changed}};

std::string CompareName(KeyScript::Compare compare) {
  for (const auto& [spelled, value] : kCompares)
    if (value == compare) return spelled;
  return "?";
}

// The whole text has to be the number: \"12x\" and an empty text give nothing. from_chars takes a
// leading minus but no plus, so \"+5\" is not a number here either.
template <typename Number>
std::optional<Number> NumberIn(std::string_view text) {
  Number value{};
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (problem != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "+300", "-2h", "+1d": seconds, minutes, hours or days, with their sign.
std::optional<std::int64_t> ClockAmount(const std::string& word) {
  // The sign is required, so a bare \"300\" is refused.
  if (word.size() < 2 || (word[0] != '+' && word[0] != '-')) return std::nullopt;
  std::string digits = word.substr(1);
  std::int64_t unit = 1;
  switch (digits.back()) {
    case 's': unit = 1; break;
    case 'm': unit = 60; break;
    case 'h': unit = 3600; break;
    case 'd': unit = 86400; break;
    default: unit = 0; break;
  }
  // Without a unit letter the last character is a digit and must stay. \"-2h\" drops the h, reads
  // 2 and gives -7200; \"+300\" keeps all its digits, and the zero unit is raised to 1 below,
  // giving 300.
  if (unit != 0) digits.pop_back();
  const auto amount = NumberIn<std::int64_t>(digits);
  if (!amount || *amount > 3650LL * 86400) return std::nullopt;
  return (word[0] == '-' ? -1 : 1) * *amount * std::max<std::int64_t>(unit, 1);
}

// A value as the profile holds it and as a script writes it: numbers (also numbers kept as
// text) compare as numbers, anything else as text.
std::string TextOf(const Json& value) {
  // A string is returned without the quotes that a dump would put round it, so it can be compared
  // with the bare word in the script.
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return "";
  return JsonText::Dump(value);
}

// "Item.Coin", "SignInTimes", "Achievement.State[2]" in `document`; nothing when it has none.
std::optional<std::string> ValueAt(const Json& document, std::string path) {
  std::optional<int> index;
  // The index is cut off before the keys are followed. \"Achievement.State[2]\" gives index 2 and
  // the path \"Achievement.State\".
  if (const auto open = path.find('['); open != std::string::npos && path.back() == ']') {
    index = NumberIn<int>(std::string_view(path).substr(open + 1, path.size() - open - 2));
    if (!index || *index < 0) return std::nullopt;
    path.resize(open);
  }
  const Json* value = &document;
  std::istringstream keys(path);
  for (std::string key; std::getline(keys, key, '.');) {
    // A path that goes on below a plain value finds nothing, just as a missing key does.
    if (!value->is_object()) return std::nullopt;
    const auto found = value->find(key);
    if (found == value->end()) return std::nullopt;
    value = &*found;
  }
  std::string text = TextOf(*value);
  if (!index) return text;
  std::istringstream entries(text);
  std::string entry;
  // An indexed value is a text of entries parted by '|', counted from zero. With \"5|0|7\" and
  // index 2 the loop reads three entries and returns \"7\"; index 3 runs out and gives nothing.
  for (int i = 0; i <= *index; ++i)
    if (!std::getline(entries, entry, '|')) return std::nullopt;
  return entry;
}

// The first node named `name` that is shown anywhere below `root`: a player clicks what is on
// the screen, wherever the screen's layout put it.
const Node* ShownBelow(const Node& root, const std::string& name) {
  // The search goes depth first, so a match deep under an earlier child wins over a later direct
  // child. A hidden child is skipped with all that is below it.
  for (int i = 0; i < root.ChildCount(); ++i) {
    const Node* child = root.Child(i);
    if (!child || !child->ActiveInHierarchy()) continue;
    if (child->Name() == name) return child;
    if (const Node* found = ShownBelow(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

// On failure the result is empty and the error holds the reason with the offending line; on
// success the error is left as it was.
std::optional<KeyScript> KeyScript::Parse(std::string_view text, std::string& error) {
  KeyScript script;
  std::istringstream lines{std::string(text)};
  std::string line;
  // Blank lines and comments are counted too, so the number matches what an editor shows.
  for (int number = 1; std::getline(lines, line); ++number) {
    std::istringstream words(line);
    std::vector<std::string> said;
    // Words are split at white space and there is no quoting, so a button path or a file name
    // cannot contain a space.
    for (std::string word; words >> word;) said.push_back(word);
    if (said.empty() || said[0][0] == '#') continue;
    const auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(number) + ": " + why + ": '" + line + "'";
      return std::nullopt;
    };
    const std::string& command = said[0];
    // A command that is not in this list is expected to have one word after it; the unknown ones
    // that do are turned away at the end of the chain.
    const std::size_t wordsAfter = command == "expect" ? 3 : command == "bound" ? 2 : command == "mark" ? 0 : 1;
    if (said.size() != wordsAfter + 1)
      return fail(command == "expect"  ? "expect takes a value, a comparison and what it should be"
                  : command == "bound" ? "bound takes an action (Left, FireProp …) and a binding (key:Q, pad:LeftShoulder …)"
                  : command == "mark"  ? "mark takes nothing after it"
                                       : "a command takes one word after it");
    const std::string argument = said.size() > 1 ? said[1] : "";
    Step step;
    step.line = number;
    if (command == "press") {
      const auto key = KeyNamed(argument);
      if (!key) return fail("press takes up, down, left, right, enter, escape, space, backspace, a letter or a digit");
      step.kind = Kind::Press;
      step.key = *key;
    } else if (command == "pad") {
      const auto button = Named(kButtons, argument);
      if (!button) return fail("pad takes a, b, x, y, start, select, lb, rb, lt, rt or dpad-left/right/up/down");
      step.kind = Kind::Pad;
      step.button = *button;
    } else if (command == "bound") {
      const auto action = ActionNamed(said[1]);
      const auto binding = Binding::Parse(said[2]);
      if (!action || !binding) return fail("bound takes an action (Left, FireProp …) and a binding (key:Q, pad:LeftShoulder …)");
      step.kind = Kind::Bound;
      step.action = *action;
      step.binding = *binding;
    } else if (command == "click") {
      step.kind = Kind::Click;
      step.path = argument;
    } else if (command == "wait") {
      const auto seconds = NumberIn<float>(argument);
      if (!seconds || *seconds < 0.0f || *seconds > kUntilLimit) return fail("wait takes seconds from 0 to 600");
      step.kind = Kind::Wait;
      step.seconds = *seconds;
    } else if (command == "race") {
      const auto seconds = NumberIn<float>(argument);
      if (!seconds || *seconds < 0.0f || *seconds > kUntilLimit)
        return fail("race takes seconds of race time from 0 to 600");
      step.kind = Kind::Race;
      step.seconds = *seconds;
    } else if (command == "until") {
      const auto module = ParseEnum<UISceneModuleType>(argument);
      if (!module) return fail("until takes a screen's name, such as MainInterface or LevelInfo");
      step.kind = Kind::Until;
      step.module = *module;
    } else if (command == "clock" || command == "away") {
      const auto amount = ClockAmount(argument);
      if (!amount) return fail(command + " takes a signed amount such as +300, -2h or +1d (at most ten years)");
      // The clock command may go back in time, but an absence cannot have a negative length.
      if (command == "away" && *amount < 0) return fail("away moves the clock forwards only");
      step.kind = command == "clock" ? Kind::Clock : Kind::Away;
      step.clockSeconds = *amount;
    } else if (command == "mark") {
      step.kind = Kind::Mark;
    } else if (command == "expect") {
      const auto compare = Named(kCompares, said[2]);
      if (!compare) return fail("expect compares with =, !=, <, <=, >, >= or changed");
      step.kind = Kind::Expect;
      step.path = said[1];
      step.compare = *compare;
      // Splitting cannot produce an empty word, so a script writes two quote characters to ask for
      // empty text.
      step.wanted = said[3] == "\"\"" ? "" : said[3];
      // Order and change make sense only between numbers. Check relies on this: it reads the
      // wanted number of a \"changed\" step without testing that there is one.
      const bool numeric = NumberIn<double>(step.wanted).has_value();
      if (!numeric && step.compare != Compare::Equal && step.compare != Compare::NotEqual)
        return fail("only = and != compare text");
    } else if (command == "shot") {
      step.kind = Kind::Shot;
      step.path = argument;
    } else {
      return fail("the commands are press, pad, bound, click, wait, until, clock, away, mark, expect and shot");
    }
    script.steps.push_back(step);
  }
  return script;
}

bool KeyScript::TakesScreenshots() const {
  return std::any_of(steps.begin(), steps.end(), [](const Step& step) { return step.kind == Kind::Shot; });
}

// A screen counts as open only when no loading page is at work, its box is active and the manager
// names it as the current one. This keeps an until step from ending while the next scene is still
// loading.
bool KeyScriptPlayer::IsCurrent(UISceneModuleType module) {
  if (const LoadingPage* page = LoadingPage::Instance(); page && page->IsLoading()) return false;
  const UIModuleManager* manager = CurrentUIManager();
  const Node* box = manager ? manager->GetBoxNode(module) : nullptr;
  return box && box->ActiveSelf() && manager->curBoxType == module;
}

std::optional<glm::vec2> KeyScriptPlayer::ButtonPoint(const std::string& path) {
  const UIModuleManager* manager = CurrentUIManager();
  const UI* ui = UI::Current();
  if (!manager || !ui) return std::nullopt;
  UISceneModuleType module = manager->curBoxType;
  std::string under = path;
  // The first part of the path may name another module to search than the current one. If it is
  // not a module's name, it stays in the path as a node to look for.
  if (const auto slash = path.find('/'); slash != std::string::npos)
    if (const auto named = ParseEnum<UISceneModuleType>(std::string_view(path).substr(0, slash))) {
      module = *named;
      under = path.substr(slash + 1);
    }
  const Node* button = manager->GetBoxNode(module);
  std::istringstream names(under);
  // Each name is looked up anywhere below the node found before it, so the path may leave out the
  // levels in between.
  for (std::string name; button && std::getline(names, name, '/');) button = ShownBelow(*button, name);
  const UIBoxCollider* collider = button ? button->GetComponent<UIBoxCollider>() : nullptr;
  InterfaceRect bounds;
  if (!collider || !button->ActiveInHierarchy() || !UI::ColliderBounds(*collider, bounds)) return std::nullopt;
  // The click goes to the middle of the collider: bounds from (100, 40) to (300, 80) give (200,
  // 60), which is then converted to screen coordinates.
  return ui->Space().InterfaceToScreen((bounds.min + bounds.max) * 0.5f);
}

// Returns an empty text when the expectation is met, otherwise what the profile holds instead,
// which Frame completes with what was expected.
std::string KeyScriptPlayer::Check(const KeyScript::Step& step) const {
  const auto held = ValueAt(PlayerData::Instance().Document(), step.path);
  if (!held) return "the profile has no " + step.path;
  const auto number = NumberIn<double>(*held);
  const auto wanted = NumberIn<double>(step.wanted);
  using C = KeyScript::Compare;
  if (step.compare == C::Changed) {
    // The change is measured from the profile as the last mark step kept it. If 100 was marked and
    // 150 is held now, \"changed 50\" is met; spending is written with a minus, as in \"changed
    // -50\". A value that was missing or not a number at the mark cannot be compared.
    const auto before = ValueAt(marked, step.path);
    const auto was = before ? NumberIn<double>(*before) : std::nullopt;
    if (!was || !number) return step.path + " is " + *held + ", not a number to compare with the mark";
    const double change = *number - *was;
    if (change == *wanted) return "";
    std::ostringstream said;
    said << step.path << " changed by " << change << " (" << *before << " -> " << *held << ")";
    return said.str();
  }
  bool met = false;
  // Numbers are compared by value even when the profile keeps them as text, so \"10\" is greater
  // than \"9\".
  if (number && wanted) {
    switch (step.compare) {
      case C::Equal: met = *number == *wanted; break;
      case C::NotEqual: met = *number != *wanted; break;
      case C::Less: met = *number < *wanted; break;
      case C::LessOrEqual: met = *number <= *wanted; break;
      case C::Greater: met = *number > *wanted; break;
      case C::GreaterOrEqual: met = *number >= *wanted; break;
      case C::Changed: break;
    }
  } else if (step.compare == C::Equal || step.compare == C::NotEqual) {
    // The texts being equal must agree with whether equality was asked for: two different texts
    // give false == false under !=, which is met. An order comparison with a held value that is
    // not a number stays unmet.
    met = (*held == step.wanted) == (step.compare == C::Equal);
  }
  return met ? "" : step.path + " is \"" + *held + "\"";
}

std::string KeyScriptPlayer::Whereabouts() {
  const UIModuleManager* manager = CurrentUIManager();
  std::string where = manager ? "the screen is " + std::string(EnumName(manager->curBoxType)) : "no screen";
  if (const PublicSceneObject* service = PublicSceneObject::Existing())
    if (const UIButton* focused = service->focusPoint.Focused()) where += ", the focus on " + focused->GetNode().Name();
  return where;
}

// This only records the reason and does not leave the caller, which goes on and decides whether
// the step is done.
void KeyScriptPlayer::Fail(const KeyScript::Step& step, const std::string& why) {
  failure = "line " + std::to_string(step.line) + ": " + why;
}

// The first call pushes the press and returns false; the next pushes the release and returns true.
// The input thus sees the two in separate frames, with the key held in between.
bool KeyScriptPlayer::PressAndRelease(InputEventQueue& queue, const KeyScript::Step& step) {
  const bool press = !down;
  switch (step.kind) {
    case KeyScript::Kind::Press:
      queue.Push(InputEvent::KeyEvent(press ? InputEventType::KeyDown : InputEventType::KeyUp, step.key));
      break;
    case KeyScript::Kind::Pad:
      // The pad is announced as connected once, ahead of its first button event.
      if (!padAnnounced) queue.Push(InputEvent::Gamepad(InputEventType::GamepadAdded, kPadId));
      padAnnounced = true;
      queue.Push(InputEvent::GamepadButtonEvent(press ? InputEventType::GamepadButtonDown : InputEventType::GamepadButtonUp,
                                                kPadId, step.button));
      break;
    case KeyScript::Kind::Click:
      if (press) {
        // The button is looked up for the press alone. The release reuses the stored point, so it
        // lands in the same place even if the press moved or closed the button.
        const auto point = ButtonPoint(step.path);
        if (!point) {
          Fail(step, step.path + " is not a button on the screen");
          return false;
        }
        clickPoint = *point;
        // The pointer is moved onto the button before it goes down there.
        queue.Push(InputEvent::Pointer(InputEventType::PointerMove, kMousePointer, clickPoint));
      }
      queue.Push(InputEvent::Pointer(press ? InputEventType::PointerDown : InputEventType::PointerUp, kMousePointer, clickPoint));
      break;
    default:
      return true;
  }
  down = press;
  return !down;
}

void KeyScriptPlayer::Frame(InputEventQueue& queue, float seconds) {
  if (Finished()) return;
  const KeyScript::Step& step = script.steps[next];
  bool done = false;
  switch (step.kind) {
    case KeyScript::Kind::Press:
    case KeyScript::Kind::Pad:
    case KeyScript::Kind::Click:
      done = PressAndRelease(queue, step);
      break;
    // This looks at the bindings once and does not wait for them to change. The binding may be in
    // any of the action's slots.
    case KeyScript::Kind::Bound: {
      const Input* input = Input::Current();
      const auto& slots = input ? input->Bindings().Of(step.action) : InputBindings::Slots{};
      done = std::find(slots.begin(), slots.end(), step.binding) != slots.end();
      if (!done)
        Fail(step, std::string(InputBindings::Name(step.action)) + " is bound to " + slots[0].Text() + " and " +
                       slots[1].Text() + ", not " + step.binding.Text());
      break;
    }
    case KeyScript::Kind::Wait:
      // The time is added after the switch, so a step's first call sees zero. With frames of 1/60
      // s, \"wait 0.02\" sees 0, 0.017 and 0.033 and ends on the third call, while \"wait 0\" ends
      // on its first.
      done = waited >= step.seconds;
      break;
    case KeyScript::Kind::Until:
      done = IsCurrent(step.module);
      // The limit is tested after the screen itself, so one that opens on the very last frame
      // still passes.
      if (!done && waited >= KeyScript::kUntilLimit)
        Fail(step, std::string(EnumName(step.module)) + " did not open within " +
                       std::to_string(static_cast<int>(KeyScript::kUntilLimit)) + " s (" + Whereabouts() + ")");
      break;
    case KeyScript::Kind::Race: {
      const CarManager* race = CarManager::Instance();
      // Progress is counted in the race's own steps, not in the time waited. Until there is a race
      // the step just waits, so it may be written before the race has loaded; the limit still runs
      // on the waited time.
      done = race && race->raceSteps >= race->GetWorld().time.StepsIn(step.seconds);
      if (!done && waited >= KeyScript::kUntilLimit) {
        std::ostringstream why;
        why << "the race clock did not reach " << step.seconds << " s within " << KeyScript::kUntilLimit << " s ("
            << Whereabouts() << ")";
        Fail(step, why.str());
      }
      break;
    }
    case KeyScript::Kind::Clock:
      // The clock jumps while the game keeps running, with none of the focus and pause calls that
      // an away step makes.
      Device::MoveClock(step.clockSeconds);
      Log::Info("Script: the clock moved by ", step.clockSeconds, " s");
      done = true;
      break;
    case KeyScript::Kind::Away:
      Log::Info("Script: away for ", step.clockSeconds, " s");
      // Without a hook to play the absence, the clock is still moved, so later steps find the time
      // they count on.
      if (hooks.away)
        hooks.away(step.clockSeconds);
      else
        Device::MoveClock(step.clockSeconds);
      done = true;
      break;
    case KeyScript::Kind::Mark:
      // A later mark replaces the earlier one, so \"changed\" refers to the nearest mark before
      // it.
      marked = PlayerData::Instance().Document();
      done = true;
      break;
    case KeyScript::Kind::Expect:
      if (const std::string held = Check(step); !held.empty())
        Fail(step, held + ", expected " + step.path + " " + CompareName(step.compare) + " " + step.wanted);
      // The comparison is made once and not retried, so a value that takes time to arrive needs a
      // wait or until step before it.
      done = true;
      break;
    case KeyScript::Kind::Shot:
      if (hooks.screenshot && hooks.screenshot(step.path))
        Log::Info("Script: wrote ", step.path.c_str());
      else if (!hooks.screenshot)
        Log::Info("Script: no window, so no screenshot ", step.path.c_str());
      done = true;
      break;
  }
  waited += seconds;
  // The timer restarts with the next step, so no step inherits time from the one before it.
  if (done) {
    ++next;
    waited = 0.0f;
  }
}
