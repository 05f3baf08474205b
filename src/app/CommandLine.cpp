/*
 * Turns the arguments into LaunchOptions or a single error message, and supplies the usage text.
 * One pass from left to right checks each value as it is read and stops at the first problem.
 * Combinations that contradict each other are tested after the pass, so the order of options does
 * not matter to them. Nothing is printed here: the caller looks at error first and uses the
 * options only when it is empty.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <string>
#include <string_view>

#include "data/TimeTool.h"
#include "platform/Settings.h"

namespace {

// Slower than 4 frames a second the loop's clamp would cut frames short; faster than 1000 a
// frame is shorter than the clock's resolution is worth.
constexpr int kMinFrameRate = 4;
// Both limits are also written out as 4 and 1000 in the usage text and in two error messages,
// which have to change with them.
constexpr int kMaxFrameRate = 1000;

// Accepts a number only if it fills the whole text: "60" passes, while "60fps", " 60", "+60", an
// empty text and a value too large for Number fail. After a failure out may still have changed, as
// "60fps" stores 60 before the leftover is noticed, so callers must go by the result.
template <typename Number>
bool ParseNumber(std::string_view text, Number& out) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, out);
  return error == std::errc{} && stop == end && !text.empty();
}

}  // namespace

// Kept by hand beside the parser, so a new option needs an entry here as well as a branch below.
// It is printed for --help and after every parse error.
std::string UsageText() {
  return "Usage: orvik-kart [options]\n"
         "  --help            show this text and exit\n"
         "  --version         print the version and the commit it was built from, and exit\n"
         "  --headless        run without a window (tests, bots, benchmarks)\n"
         "  --data-dir DIR    keep saved progress and settings in DIR\n"
         "  --seed S          seed of the race's random streams (a whole number)\n"
         "  --frames N        run N frames, then quit as a player would\n"
         "  --fullscreen      fill the screen (this run only; the settings keep the choice)\n"
         "  --windowed        play in a window (this run only)\n"
         "  --size WxH        window size for this run, e.g. 1280x768\n"
         "  --reset-settings  put every setting back to its default; progress is kept\n"
         "  --screenshot PATH write the last frame to PATH as a PNG before quitting\n"
         "  --level N         race level N (1 to 40) at once, without the menu\n"
         "  --levels A-B      with --autoplay: race levels A to B back to back on one profile,\n"
         "                    one summary line each\n"
         "  --endless         race the endless mode at once, without the menu\n"
         "  --autoplay        let a bot steer; print the race's summary as JSON and quit\n"
         "                    (without --script it races the level the profile has selected)\n"
         "  --revive          with --autoplay: take the revive a timed-out race offers\n"
         "                    (without it the bot gives up and the race ends there)\n"
         "  --no-tutorial     mark the profile's tutorial steps as done: walks and tests of the\n"
         "                    screens the tutorial would cover first\n"
         "  --frame-rate HZ   with --headless: feed the loop HZ frames a second (4 to 1000,\n"
         "                    default 60); a race is the same at any rate\n"
         "  --fps-cap N|none  in a window: draw at most N frames a second (4 to 1000), paced\n"
         "                    by the clock instead of the screen; none draws as fast as it can\n"
         "                    (default: the screen's rate)\n"
         "  --clock TIME      set the local clock (stamina, daily rewards) to TIME, local\n"
         "                    time as YYYY-MM-DDTHH:MM:SS; a window's clock runs on from\n"
         "                    there in real time, a headless run's with its frames\n"
         "  --script FILE     play the input in FILE, one command a line (press KEY,\n"
         "                    pad BUTTON, click BUTTON, wait SECONDS, until SCREEN,\n"
         "                    race SECONDS (the race clock),\n"
         "                    clock +AMOUNT, expect VALUE OP WANTED, shot FILE), then quit;\n"
         "                    with --autoplay the bot drives the races the script starts;\n"
         "                    exit 1 when an expectation fails\n"
         "  --record FILE     write each race down to FILE, as every race is written to\n"
         "                    last.replay in the data folder (a name without a folder is a\n"
         "                    file in the data folder)\n"
         "  --replay FILE     race a recorded race again, in a window or with --headless, and\n"
         "                    print its summary line, which is the recorded race's byte for\n"
         "                    byte; the profile stays as it is (a name without a folder is a\n"
         "                    file in the data folder, e.g. --replay last.replay). A file that\n"
         "                    is damaged, cut short, not a replay or from a newer version of\n"
         "                    the game is refused (status 2); a replay that ends otherwise than\n"
         "                    its recording gives status 1\n"
         "\n"
         "Exit status: 0 done; 1 could not start or finish (for example, another instance\n"
         "uses the data folder); 2 bad command line; 3 progress could not be saved;\n"
         "128 + N stopped by signal N (progress is saved first).\n";
}

// Repeating an option overwrites its earlier value. --help does not end the pass, so a mistake
// after it is still reported as an error.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
  ParsedCommandLine parsed;
  LaunchOptions& options = parsed.options;
  for (int i = 1; i < argc && parsed.error.empty(); ++i) {
    const std::string_view arg = argv[i];
    // Moves i on to the value, so the loop does not read it again as an option. The next argument
    // is taken even if it starts with dashes. The view points into argv and needs no copy while
    // parsing.
    auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= argc) {
        parsed.error = std::string(arg) + " needs a value";
        return std::nullopt;
      }
      return std::string_view(argv[++i]);
    };
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--data-dir") {
      if (auto text = value()) {
        // An empty value, such as a quoted shell variable that is not set, is refused here instead
        // of becoming an empty path.
        if (text->empty())
          parsed.error = "--data-dir needs a folder";
        else
          options.dataDir = std::filesystem::path(*text);
      }
    } else if (arg == "--seed") {
      // The seed is unsigned, so "-1" is refused, as is anything above 64 bits.
      if (auto text = value(); text && !ParseNumber(*text, options.seed))
        parsed.error = "--seed takes a whole number, not '" + std::string(*text) + "'";
    } else if (arg == "--frames") {
      // 0 is refused although it is the field's default: running without a limit is asked for by
      // leaving the option out.
      if (auto text = value(); text && (!ParseNumber(*text, options.frames) || options.frames <= 0))
        parsed.error = "--frames takes a positive whole number, not '" + std::string(*text) + "'";
    } else if (arg == "--level") {
      int level = 0;
      if (auto text = value(); text && (!ParseNumber(*text, level) || level < 1))
        parsed.error = "--level takes a level number from 1, not '" + std::string(*text) + "'";
      // This also runs after an error and may store 0, which has no effect: the error ends the
      // loop and the caller drops the options.
      options.level = level;
    } else if (arg == "--levels") {
      if (auto text = value()) {
        // Splits at the first dash: "3-8" gives 3 and 8, and "5-5" is a run of one level. "8-3" is
        // refused as backwards, and "-3-8" because nothing stands before its first dash.
        const auto dash = text->find('-');
        int first = 0, last = 0;
        if (dash == std::string_view::npos || !ParseNumber(text->substr(0, dash), first) ||
            !ParseNumber(text->substr(dash + 1), last) || first < 1 || last < first)
          parsed.error = "--levels takes FIRST-LAST, e.g. 1-10, not '" + std::string(*text) + "'";
        // The first level goes into the same field as --level, so the rest of the program starts a
        // run like a single race, and the checks on level below cover --levels too.
        options.level = first;
        options.lastLevel = last;
      }
    } else if (arg == "--endless") {
      options.endless = true;
    } else if (arg == "--autoplay") {
      options.autoplay = true;
    } else if (arg == "--revive") {
      options.revive = true;
    } else if (arg == "--no-tutorial") {
      options.noTutorial = true;
    } else if (arg == "--frame-rate") {
      int rate = 0;
      if (auto text = value(); text && (!ParseNumber(*text, rate) || rate < kMinFrameRate || rate > kMaxFrameRate))
        parsed.error = "--frame-rate takes frames a second from 4 to 1000, not '" + std::string(*text) + "'";
      options.frameRate = rate;
    } else if (arg == "--fps-cap") {
      // "none" skips the number check and leaves 0, the value for no cap. A typed 0 is below the
      // minimum and refused, so 0 can only come from "none".
      int cap = 0;
      if (auto text = value(); text && *text != "none" &&
                               (!ParseNumber(*text, cap) || cap < kMinFrameRate || cap > kMaxFrameRate))
        parsed.error = "--fps-cap takes frames a second from 4 to 1000, or none, not '" + std::string(*text) + "'";
      options.fpsCap = cap;
    } else if (arg == "--clock") {
      if (auto text = value()) {
        std::string fields(*text);
        // The date YYYY-MM-DD fills positions 0 to 9, so the T stands at 10 and is turned into a
        // space for TextToDateTime. The size test keeps a short text from being read past its end.
        // A value typed with a space, in quotes, passes unchanged.
        if (fields.size() > 10 && fields[10] == 'T') fields[10] = ' ';
        if (std::optional<orvik::LocalTime> time = TimeTool::TextToDateTime(fields))
          options.clock = time->unixSeconds;
        else
          parsed.error = "--clock takes a local time as YYYY-MM-DDTHH:MM:SS, not '" + std::string(*text) + "'";
      }
    } else if (arg == "--script") {
      if (auto text = value()) {
        if (text->empty())
          parsed.error = "--script needs a file name";
        else
          options.script = std::filesystem::path(*text);
      }
    } else if (arg == "--record" || arg == "--replay") {
      if (auto text = value()) {
        if (text->empty())
          parsed.error = std::string(arg) + " needs a file name";
        else
          (arg == "--record" ? options.record : options.replay) = std::filesystem::path(*text);
      }
    } else if (arg == "--fullscreen") {
      // Both window options write the same field, so the later one on the line wins; if neither is
      // given, it stays unset and the saved setting decides.
      options.fullscreen = true;
    } else if (arg == "--windowed") {
      options.fullscreen = false;
    } else if (arg == "--size") {
      if (auto text = value()) {
        // "1280x768" splits at position 4 into 1280 and 768. A second x fails, because the rest
        // must be a number as a whole. SizeFits is asked only once both numbers have parsed.
        const auto x = text->find('x');
        int width = 0, height = 0;
        if (x == std::string_view::npos || !ParseNumber(text->substr(0, x), width) ||
            !ParseNumber(text->substr(x + 1), height) || !orvik::DisplaySettings::SizeFits(width, height))
          parsed.error = "--size takes WIDTHxHEIGHT in pixels, e.g. 1280x768, not '" + std::string(*text) + "'";
        // Width and height are set together, as App applies them only when both are there.
        options.width = width;
        options.height = height;
      }
    } else if (arg == "--reset-settings") {
      options.resetSettings = true;
    } else if (arg == "--screenshot") {
      if (auto text = value()) {
        if (text->empty())
          parsed.error = "--screenshot needs a file name";
        else
          options.screenshot = std::filesystem::path(*text);
      }
    } else {
      // There are no positional arguments, so a plain word ends up here too.
      parsed.error = "unknown option '" + std::string(arg) + "'";
    }
  }
  // Each check first looks whether error is still empty, so the first problem found is the one
  // reported. Since --levels sets level, it is refused beside --endless as well.
  if (parsed.error.empty() && options.level && options.endless)
    parsed.error = "--level and --endless choose different races: give one of them";
  if (parsed.error.empty() && options.headless && options.screenshot)
    parsed.error = "--screenshot needs a window: it cannot be used with --headless";
  // App moves on to a next level only from a bot's finished race, so without --autoplay the range
  // would have no effect.
  if (parsed.error.empty() && options.lastLevel && !options.autoplay)
    parsed.error = "--levels lets the bot race a run of levels: add --autoplay";
  // This check and the next tie each pace option to one kind of run, so --fps-cap and --frame-rate
  // can never be accepted together.
  if (parsed.error.empty() && options.fpsCap && options.headless)
    parsed.error = "--fps-cap paces a window: a headless run takes --frame-rate";
  if (parsed.error.empty() && options.frameRate && !options.headless)
    parsed.error = "--frame-rate sets the pace of a headless run: add --headless (a window runs at the screen's rate)";
  // Testing level covers --levels. --seed is not refused, but the recording's seed is used in its
  // place when the random streams are seeded.
  if (parsed.error.empty() && options.replay &&
      (options.level || options.endless || options.autoplay || options.revive || options.script || options.record))
    parsed.error =
        "--replay races the file's own race: it takes no --level, --levels, --endless, --autoplay, --revive, "
        "--script or --record";
  return parsed;
}
