// Whole processes of the game, as a script or a player starts them: the game binary built beside
// this one, each run in a fresh data folder, timed from its start to its exit, with the processor
// time and the peak memory the system counts for it (start-up, loading and the saves included).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

namespace {

std::filesystem::path GameBinary() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / "orvik-kart";
}

struct GameRun {
  bool ran = false;
  double processorSeconds = 0.0;
  double peakMegabytes = 0.0;
  std::string output;  // what it printed
};

// Runs the game headless with `arguments` in a data folder of its own, removed afterwards.
GameRun RunGame(const std::vector<std::string>& arguments) {
  GameRun run;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("orvik-bench-process-" + std::to_string(std::random_device()()));
  std::filesystem::create_directories(folder);
  const std::string binary = GameBinary().string();
  const std::string data = folder.string();
  const std::string printed = (folder / "printed.txt").string();
  std::vector<std::string> words{binary, "--headless", "--data-dir", data};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, printed.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  int status = 0;
  rusage usage{};
  if (posix_spawn(&child, binary.c_str(), &actions, nullptr, argv.data(), environ) == 0 &&
      wait4(child, &status, 0, &usage) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    run.ran = true;
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    run.processorSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    std::ifstream file(printed);
    run.output.assign(std::istreambuf_iterator<char>(file), {});
  }
  posix_spawn_file_actions_destroy(&actions);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return run;
}

// Runs the game once per iteration; reports the processor time and the peak memory of a run.
// Returns the runs, or none after telling the benchmark why.
std::vector<GameRun> TimeRuns(benchmark::State& state, const std::vector<std::string>& arguments) {
  std::vector<GameRun> runs;
  if (!std::filesystem::exists(GameBinary())) {
    state.SkipWithError("no orvik-kart beside orvik-bench: build the game first");
    return runs;
  }
  for (auto _ : state) {
    runs.push_back(RunGame(arguments));
    if (!runs.back().ran) {
      state.SkipWithError("the game did not run to a clean exit");
      return {};
    }
  }
  double processor = 0.0, peak = 0.0;
  for (const GameRun& run : runs) {
    processor += run.processorSeconds;
    peak = std::max(peak, run.peakMegabytes);
  }
  state.counters["cpu_ms"] = processor * 1000.0 / static_cast<double>(runs.size());
  state.counters["peak_MB"] = peak;
  return runs;
}

// Start-up to the first frame of the menu and out again, as `--headless --frames 1`.
void BM_ProcessFirstFrame(benchmark::State& state) { TimeRuns(state, {"--frames", "1"}); }
BENCHMARK(BM_ProcessFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Start, a whole five-car race of three laps with the bot at the wheel, the summary line, the
// exit; also how many race seconds it ran per second of processor time.
void BM_ProcessThreeLapRace(benchmark::State& state) {
  const std::vector<GameRun> runs = TimeRuns(state, {"--autoplay", "--level", "40", "--seed", "1"});
  if (runs.empty()) return;
  double raceSeconds = 0.0, processor = 0.0;
  for (const GameRun& run : runs) {
    const std::size_t at = run.output.find("\"raceTime\":");
    if (at != std::string::npos) raceSeconds += std::stod(run.output.substr(at + 11));
    processor += run.processorSeconds;
  }
  state.counters["race_s_per_cpu_s"] = processor > 0.0 ? raceSeconds / processor : 0.0;
}
BENCHMARK(BM_ProcessThreeLapRace)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
