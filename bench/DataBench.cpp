/*
 * Times the start-up and save work of the game's data layer: loading the tables, saving the
 * profile, loading it again, and running its codec alone. The profile benchmarks hold a
 * BenchFolder, which has to be constructed before PlayerData is first used, so that the profile
 * lives in a temporary folder; its destructor drops the profile again. The table benchmark needs
 * only the resource root and sets that itself. The singletons outlive a single iteration, so the
 * loops that measure a cold load reset them each time.
 */
#include <benchmark/benchmark.h>

#include "BenchFolder.h"
#include "data/profile/DesCode.h"
#include "data/profile/PlayerData.h"
#include "data/tables/AboutUsData.h"
#include "data/tables/AchievementData.h"
#include "data/tables/ActivityData.h"
#include "data/tables/BuySkillData.h"
#include "data/tables/ClearanceRedPaperData.h"
#include "data/tables/CommonGiftAwardData.h"
#include "data/tables/ComplainData.h"
#include "data/tables/ConvertCenterData.h"
#include "data/tables/DailyMissionData.h"
#include "data/tables/ExchangeCodeData.h"
#include "data/tables/GameLevelData.h"
#include "data/tables/GamePlayingActivityData.h"
#include "data/tables/GuideTextData.h"
#include "data/tables/ItemData.h"
#include "data/tables/ItemGroupData.h"
#include "data/tables/LevelData.h"
#include "data/tables/LuckyNumbersData.h"
#include "data/tables/MissionData.h"
#include "data/tables/ModelAnimationData.h"
#include "data/tables/PlayerSkillData.h"
#include "data/tables/PropConfigData.h"
#include "data/tables/RandomPhoneNumData.h"
#include "data/tables/RewardData.h"
#include "data/tables/RoadData.h"
#include "data/tables/ShopData.h"
#include "data/tables/SignInData.h"
#include "data/tables/StrengthData.h"
#include "data/tables/TipsData.h"
#include "data/tables/TurnplateData.h"
#include "data/tables/WuJingConfigData.h"
#include "data/tables/WuJingScenepathData.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"

using namespace orvik;

namespace {

// The fold over the comma operator works from left to right, finishing one table before the next:
// reset it, load it through Instance(), add its row count. Two tables of 3 and 5 rows return 8.
// Without the reset, later passes would find the tables already loaded.
template <typename... Tables>
std::int64_t LoadCold() {
  std::int64_t rows = 0;
  ((Tables::ResetInstance(), rows += Tables::Instance().GetDataRow()), ...);
  return rows;
}

}  // namespace

// Every table the game ships, read from its resource and split into cells, as at a cold start.
// Tables that do not ship yet load empty (and log it; the log is off here).
static void BM_LoadAllTablesCold(benchmark::State& state) {
  Resources::SetRoot(ORVIK_DEFAULT_RESOURCE_DIR);
  Log::SetEnabled(false);
  std::int64_t rows = 0;
  for (auto _ : state) {
    // Assigned, not added up, so the "rows" counter shows the rows of one pass however many
    // iterations run.
    rows = LoadCold<AboutUsData, AchievementData, ActivityData, BuySkillData, ClearanceRedPaperData,
                    CommonGiftAwardData, ComplainData, ConvertCenterData, DailyMissionData, ExchangeCodeData,
                    GameLevelData, GamePlayingActivityData, GuideTextData, ItemData, ItemGroupData, LevelData,
                    LuckyNumbersData, MissionData, ModelAnimationData, PlayerSkillData, PropConfigData,
                    RandomPhoneNumData, RewardData, RoadData, ShopData, SignInData, StrengthData, TipsData,
                    TurnplateData, WuJingConfigData, WuJingScenepathData>();
  }
  Log::SetEnabled(true);
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_LoadAllTablesCold)->Unit(benchmark::kMicrosecond);

// One save point: the live profile serialised, encoded and written with its backup kept.
static void BM_ProfileEncodeAndSave(benchmark::State& state) {
  BenchFolder folder;
  PlayerData& profile = PlayerData::Instance();
  int coins = 0;
  for (auto _ : state) {
    // The coin count changes on every pass (1, 2, 3 and so on), so each save has a different
    // document to write.
    profile.SetItemNum(PlayerData::ItemType::Coin, ++coins);
    if (!profile.SaveData()) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_ProfileEncodeAndSave)->Unit(benchmark::kMicrosecond);

// A start of the game: the profile file read, decoded and parsed, the default document parsed.
static void BM_ProfileLoadAndDecode(benchmark::State& state) {
  BenchFolder folder;
  // The first access in the fresh folder happens here, before the loop starts the timer, which
  // keeps it out of the measurement.
  PlayerData::Instance();
  for (auto _ : state) {
    // Without this reset, Instance() would hand back the live profile and the loop would time
    // little more than a getter.
    PlayerData::ResetInstance();
    benchmark::DoNotOptimize(PlayerData::Instance().GetItemNum(PlayerData::ItemType::Coin));
  }
}
BENCHMARK(BM_ProfileLoadAndDecode)->Unit(benchmark::kMicrosecond);

// The codec alone on a profile-sized document, without the files.
static void BM_ProfileCodecRoundTrip(benchmark::State& state) {
  BenchFolder folder;
  // Parsing the resource and dumping it again gives the text in the serialiser's own form,
  // whatever the layout of the shipped file.
  std::string text = JsonText::Dump(*JsonText::Parse(*Resources::LoadText("Data/PlayerData"), "bench"));
  const std::string password = "benchPwd";
  for (auto _ : state) {
    std::optional<std::string> encoded = DesCode::EncryptDES(text, password);
    benchmark::DoNotOptimize(DesCode::DecryptDES(*encoded, password));
  }
  // The text counts once per iteration although it is both encoded and decoded: 10,000 bytes over
  // 100 iterations report 1,000,000, so the rate is that of the full round trip.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ProfileCodecRoundTrip)->Unit(benchmark::kMicrosecond);
