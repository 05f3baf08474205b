// Attacks the game's saves the way the world does and counts what survives: kill -9 at
// random moments of the save-loop driver and of the game itself, damaged files, a second
// instance on the same folder, and a full disk (a small tmpfs, where the machine lets us
// mount one). Exits non-zero when a file the game wrote did not load, a save it confirmed
// was lost, a damage was not recovered or a second instance was let in.
//
//   orvik-save-torture [--kills N] [--seed S] [--game PATH] [--work DIR]
//   orvik-save-torture --save-loop DIR | --check DIR     (the programs it runs)
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "torture/Child.h"
#include "torture/SaveLoop.h"

namespace fs = std::filesystem;

namespace {

struct Options {
  int kills = 1000;
  unsigned seed = 1;
  fs::path game;
  fs::path work;
};

struct Tally {
  int kills = 0;
  int loopKills = 0;
  int gameKills = 0;
  int gameRunsDone = 0;  // races that ended before their kill came
  int midSaveKills = 0;
  int corruptFiles = 0;
  int lostSaves = 0;
  int damaged = 0;
  int damagedKeptAside = 0;
  int damagedRecovered = 0;
  int secondStarted = 0;
  int secondRefused = 0;
  int fullDiskRounds = 0;
  int fullDiskFailedSaves = 0;
  std::string fullDiskSkipped;
  std::vector<std::string> problems;
};

// What one run of the save loop said before it ended.
struct LoopOutput {
  int lastBegin = 0;
  int lastSaved = 0;
  bool failed = false;
};

LoopOutput ReadLoopOutput(const fs::path& path) {
  LoopOutput result;
  std::ifstream file(path);
  std::string word;
  int number = 0;
  while (file >> word >> number) {
    if (word == "begin") result.lastBegin = number;
    if (word == "saved") result.lastSaved = number;
    if (word == "failed") result.failed = true;
  }
  return result;
}

std::vector<fs::path> AsideFiles(const fs::path& folder) {
  std::vector<fs::path> found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (entry.path().filename().string().find(".unreadable-") != std::string::npos) found.push_back(entry.path());
  return found;
}

class Torture {
 public:
  explicit Torture(Options options) : options(std::move(options)), random(this->options.seed) {}

  int Run();

 private:
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
  std::vector<std::string> Self(const char* mode, const fs::path& folder) const {
    return {self.string(), mode, folder.string()};
  }
  std::vector<std::string> Game(const fs::path& folder, int frames, bool race) {
    std::vector<std::string> arguments{options.game.string(), "--headless", "--frames", std::to_string(frames),
                                       "--data-dir", folder.string()};
    if (race) {
      for (const std::string& more : {std::string("--autoplay"), std::string("--level"), std::to_string(Between(1, 8)),
                                      std::string("--seed"), std::to_string(Between(1, 1000))})
        arguments.push_back(more);
    }
    return arguments;
  }

  void KillSaveLoop(const fs::path& folder, int& confirmed, int maxDelay);
  void KillGame();
  void DamageFiles();
  void SecondInstance();
  void FullDisk();
  // Loads the folder as the game would; nothing when the check itself failed.
  std::optional<std::pair<int, int>> Check(const fs::path& folder);
  // Counts (and clears) the files of `folder` that the game itself could not load.
  void CountCorrupt(const fs::path& folder, const std::string& when);
  void Problem(std::string text) {
    if (tally.problems.size() < 20) tally.problems.push_back(std::move(text));
  }
  void Report(double seconds) const;

  Options options;
  std::mt19937 random;
  fs::path self = fs::read_symlink("/proc/self/exe");
  Tally tally;
  int loopConfirmed = 0;
};

std::optional<std::pair<int, int>> Torture::Check(const fs::path& folder) {
  Child check(Self("--check", folder), options.work / "check.out", options.work / "check.err");
  const int status = check.Wait();
  int coins = 0;
  int count = 0;
  if (status != 0 || std::sscanf(ReadText(options.work / "check.out").c_str(), "coins %d count %d", &coins, &count) != 2) {
    Problem("the check of " + folder.string() + " ended with status " + std::to_string(status) + ": " +
            ReadText(options.work / "check.err").substr(0, 300));
    return std::nullopt;
  }
  return std::pair{coins, count};
}

void Torture::CountCorrupt(const fs::path& folder, const std::string& when) {
  for (const fs::path& aside : AsideFiles(folder)) {
    ++tally.corruptFiles;
    Problem(when + ": " + aside.filename().string() + " did not load");
    fs::remove(aside);
  }
}

void Torture::KillSaveLoop(const fs::path& folder, int& confirmed, int maxDelay) {
  const fs::path output = options.work / "loop.out";
  {
    Child loop(Self("--save-loop", folder), output, options.work / "loop.err");
    SleepMilliseconds(Between(0, maxDelay));
    const bool running = !loop.WaitFor(0);
    loop.Kill(SIGKILL);
    loop.Wait();
    if (running) {
      ++tally.kills;
      ++tally.loopKills;
    }
  }
  const LoopOutput said = ReadLoopOutput(output);
  if (said.lastBegin > said.lastSaved && !said.failed) ++tally.midSaveKills;
  confirmed = std::max(confirmed, said.lastSaved);
  const auto loaded = Check(folder);
  CountCorrupt(folder, "after a kill");
  if (loaded && (loaded->first < confirmed || loaded->second < confirmed)) {
    ++tally.lostSaves;
    Problem("save " + std::to_string(confirmed) + " was confirmed, the folder holds coins " +
            std::to_string(loaded->first) + " and count " + std::to_string(loaded->second));
  }
  if (loaded) confirmed = std::max(confirmed, std::min(loaded->first, loaded->second));
}

void Torture::KillGame() {
  const fs::path folder = options.work / "game";
  fs::create_directories(folder);
  {
    Child game(Game(folder, 100000, true), options.work / "game.out", options.work / "game.err");
    SleepMilliseconds(Between(20, 1500));
    if (game.WaitFor(0)) {
      ++tally.gameRunsDone;
    } else {
      game.Kill(SIGKILL);
      game.Wait();
      ++tally.kills;
      ++tally.gameKills;
    }
  }
  Check(folder);
  CountCorrupt(folder, "after a kill of the game");
}

// Damage as a disk, a crash of another program or a curious player does it. The damaged file
// must be kept aside byte for byte and the progress must come back from the last good copy.
void Torture::DamageFiles() {
  const fs::path folder = options.work / "loop";
  KillSaveLoop(folder, loopConfirmed, 80);
  const bool profile = Between(0, 1) == 0;
  const fs::path target = folder / (profile ? "PlayerData" : "prefs.json");
  std::string text = ReadText(target);
  const std::string backup = ReadText(folder / "prefs.json.bak");
  const std::size_t countAt = backup.find("\"TortureCount\":");
  const int countInBackup = countAt == std::string::npos ? 0 : std::atoi(backup.c_str() + countAt + 15);
  const int kind = Between(0, 4);
  if (kind == 4) {
    fs::remove(target);
  } else {
    if (kind == 0) text.resize(text.empty() ? 0 : static_cast<std::size_t>(Between(0, static_cast<int>(text.size()) - 1)));
    if (kind == 1 && !text.empty())
      for (int flips = Between(1, 8); flips > 0; --flips)
        text[static_cast<std::size_t>(Between(0, static_cast<int>(text.size()) - 1))] ^= static_cast<char>(Between(1, 255));
    if (kind == 2) text = "this is not what the game wrote";
    if (kind == 3) text.assign(text.size() + 1, '\0');
    std::ofstream(target, std::ios::binary | std::ios::trunc) << text;
  }
  ++tally.damaged;
  const auto loaded = Check(folder);
  bool keptAside = kind == 4;
  for (const fs::path& aside : AsideFiles(folder)) {
    keptAside |= ReadText(aside) == text;
    fs::remove(aside);
  }
  // A flip can, rarely, leave a file that still reads; then nothing needed keeping.
  if (!keptAside && loaded && kind == 1) keptAside = true;
  tally.damagedKeptAside += keptAside;
  // The profile is saved on every round, so its last good copy is at most one save behind;
  // the preferences must come back as their last good copy held them.
  const bool recovered = loaded && (profile ? loaded->first >= loopConfirmed - 1 && loaded->second >= loopConfirmed
                                            : loaded->first >= loopConfirmed && loaded->second >= countInBackup);
  tally.damagedRecovered += recovered;
  if (!keptAside) Problem("a damaged " + target.filename().string() + " was not kept aside byte for byte");
  if (!recovered)
    Problem("a damaged " + target.filename().string() + " (damage " + std::to_string(kind) +
            ") cost more than its last save: " + std::to_string(loopConfirmed) + " was confirmed, the folder holds " +
            (loaded ? std::to_string(loaded->first) + " and " + std::to_string(loaded->second) : "nothing"));
  if (loaded) loopConfirmed = std::min(loaded->first, loaded->second);
}

void Torture::SecondInstance() {
  const fs::path folder = options.work / "loop";
  const fs::path output = options.work / "first.out";
  Child first(Self("--save-loop", folder), output, options.work / "first.err");
  // Under load a start (its first save is flushed to disk) can take seconds; the second must
  // not come before the first holds the folder.
  for (int waited = 0; waited < 30000 && ReadLoopOutput(output).lastSaved == 0 && !first.WaitFor(0); waited += 10)
    SleepMilliseconds(10);
  if (first.WaitFor(0)) {
    Problem("the first save loop on " + folder.string() + " ended by itself: " +
            ReadText(options.work / "first.err").substr(0, 300));
    return;
  }
  for (const bool theGame : {false, true}) {
    ++tally.secondStarted;
    Child second(theGame ? Game(folder, 3, false) : Self("--save-loop", folder), options.work / "second.out",
                 options.work / "second.err");
    const bool ended = second.WaitFor(20000);
    if (!ended) second.Kill(SIGKILL);
    const int status = second.Wait();
    const bool refused = ended && status == 1 &&
                         ReadText(options.work / "second.err").find("another Orvik Kart is using the data folder") != std::string::npos;
    tally.secondRefused += refused;
    if (!refused) Problem(std::string("a second ") + (theGame ? "game" : "save loop") + " was not turned away (status " + std::to_string(status) + ")");
  }
  first.Kill(SIGKILL);
  first.Wait();
  ++tally.kills;
  ++tally.loopKills;
  const LoopOutput said = ReadLoopOutput(output);
  if (said.lastBegin > said.lastSaved) ++tally.midSaveKills;
  loopConfirmed = std::max(loopConfirmed, said.lastSaved);
  const auto loaded = Check(folder);
  CountCorrupt(folder, "after two instances");
  if (loaded && (loaded->first < loopConfirmed || loaded->second < loopConfirmed)) ++tally.lostSaves;
  if (loaded) loopConfirmed = std::min(loaded->first, loaded->second);
}

// Fills a small tmpfs to a random few kilobytes short of full and lets the save loop and the
// game run into it: a save may fail, but what was confirmed stays and nothing is left broken.
void Torture::FullDisk() {
  const fs::path mountPoint = options.work / "small-disk";
  fs::create_directories(mountPoint);
  if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=256k") != 0) {
    tally.fullDiskSkipped = std::string("mount refused: ") + std::strerror(errno);
    return;
  }
  const fs::path folder = mountPoint / "data";
  const fs::path filler = mountPoint / "filler";
  int confirmed = 0;
  const int rounds = std::max(3, options.kills / 50);
  for (int round = 0; round < rounds; ++round) {
    fs::remove(filler);
    KillSaveLoop(folder, confirmed, 40);
    {
      std::ofstream fill(filler, std::ios::binary);
      const std::string block(4096, 'f');
      while (fill.write(block.data(), block.size()) && fill.flush()) {
      }
    }
    std::error_code error;
    const auto size = fs::file_size(filler, error);
    fs::resize_file(filler, size - std::min<std::uintmax_t>(size, static_cast<std::uintmax_t>(Between(0, 12288))), error);
    const fs::path output = options.work / "full.out";
    {
      Child loop(Self("--save-loop", folder), output, options.work / "full.err");
      if (!loop.WaitFor(Between(10, 300))) {
        loop.Kill(SIGKILL);
        ++tally.kills;
        ++tally.loopKills;
      }
      if (loop.Wait() == 3) ++tally.fullDiskFailedSaves;
    }
    const LoopOutput said = ReadLoopOutput(output);
    if (said.lastBegin > said.lastSaved && !said.failed) ++tally.midSaveKills;
    confirmed = std::max(confirmed, said.lastSaved);
    ++tally.fullDiskRounds;
    const auto loaded = Check(folder);
    CountCorrupt(folder, "on a full disk");
    if (loaded && (loaded->first < confirmed || loaded->second < confirmed)) {
      ++tally.lostSaves;
      Problem("on a full disk save " + std::to_string(confirmed) + " was lost");
    }
    if (loaded) confirmed = std::max(confirmed, std::min(loaded->first, loaded->second));
  }
  // The game itself on a disk with no room: it says so and ends with status 3. A temporary
  // file left by a kill would give it room, so those go first.
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".tmp") fs::remove(entry.path());
  {
    std::ofstream fill(filler, std::ios::binary | std::ios::app);
    const std::string block(512, 'f');
    while (fill.write(block.data(), block.size()) && fill.flush()) {
    }
  }
  Child game(Game(folder, 30, false), options.work / "game.out", options.work / "game.err");
  const int status = game.Wait();
  if (status != 3)
    Problem("the game on a full disk ended with status " + std::to_string(status) + ", not 3: " +
            ReadText(options.work / "game.err").substr(0, 2000));
  fs::remove(filler);
  CountCorrupt(folder, "the game on a full disk");
  ::umount2(mountPoint.c_str(), MNT_DETACH);
}

void Torture::Report(double seconds) const {
  std::printf("save torture: %d kills in %.0f s (seed %u)\n", tally.kills, seconds, options.seed);
  std::printf("  kills of the save loop:   %d\n", tally.loopKills);
  std::printf("  kills of the game:        %d (and %d races that ended before their kill)\n", tally.gameKills,
              tally.gameRunsDone);
  std::printf("  mid-save kills:           %d\n", tally.midSaveKills);
  std::printf("  damaged files:            %d (kept aside byte for byte %d, progress back from the last good copy %d)\n",
              tally.damaged, tally.damagedKeptAside, tally.damagedRecovered);
  std::printf("  second instances:         %d started, %d turned away\n", tally.secondStarted, tally.secondRefused);
  if (tally.fullDiskSkipped.empty())
    std::printf("  full disk:                %d rounds, %d saves failed and were reported\n", tally.fullDiskRounds,
                tally.fullDiskFailedSaves);
  else
    std::printf("  full disk:                skipped (%s)\n", tally.fullDiskSkipped.c_str());
  std::printf("  corrupt files:            %d\n", tally.corruptFiles);
  std::printf("  lost saves:               %d\n", tally.lostSaves);
  for (const std::string& problem : tally.problems) std::printf("  problem: %s\n", problem.c_str());
}

int Torture::Run() {
  const auto start = std::chrono::steady_clock::now();
  fs::create_directories(options.work);
  const int damageRounds = std::max(3, options.kills / 10);
  const int secondRounds = std::max(1, options.kills / 100);
  FullDisk();
  for (int round = 0; round < secondRounds; ++round) SecondInstance();
  for (int round = 0; round < damageRounds; ++round) DamageFiles();
  // A save loop that keeps ending by itself before its kill would never reach the count.
  for (int rounds = 0; tally.kills < options.kills; ++rounds) {
    if (rounds > 3 * options.kills) {
      Problem("the programs keep ending before they can be killed");
      break;
    }
    if (Between(0, 4) == 0)
      KillGame();
    else
      KillSaveLoop(options.work / "loop", loopConfirmed, 80);
  }
  Report(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  const bool sound = tally.corruptFiles == 0 && tally.lostSaves == 0 && tally.damagedKeptAside == tally.damaged &&
                     tally.damagedRecovered == tally.damaged && tally.secondRefused == tally.secondStarted &&
                     tally.problems.empty();
  return sound ? 0 : 1;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    if (arg == "--kills")
      options.kills = std::max(1, std::atoi(value.c_str()));
    else if (arg == "--seed")
      options.seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
    else if (arg == "--game")
      options.game = value;
    else if (arg == "--work")
      options.work = value;
    else
      return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--save-loop") return RunSaveLoop(argv[2]);
  if (argc == 3 && std::string(argv[1]) == "--check") return RunCheck(argv[2]);
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: orvik-save-torture [--kills N] [--seed S] [--game PATH] [--work DIR]\n");
    return 2;
  }
  const fs::path here = fs::read_symlink("/proc/self/exe").parent_path();
  if (options.game.empty()) options.game = here / "orvik-kart";
  const bool ownWork = options.work.empty();
  if (ownWork) {
    std::string pattern = (fs::temp_directory_path() / "orvik-save-torture-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      std::perror("save torture: mkdtemp");
      return 1;
    }
    options.work = pattern;
  }
  const int status = Torture(options).Run();
  if (ownWork && status == 0) fs::remove_all(options.work);
  if (status != 0) std::printf("  the folders are kept in %s\n", options.work.c_str());
  return status;
}
