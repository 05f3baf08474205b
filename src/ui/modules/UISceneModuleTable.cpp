/*
 * Holds the fixed data of the modules and answers questions about it: which canvas a manager puts
 * a module on, which input layer and backdrop it selects, where it draws and in what order a scene
 * builds it. Rows are fetched by the type's numeric value, while the two build orders are separate
 * lists that must agree with them. One numbering ties the layer functions together: dialog tier n
 * has render layer 10 + n, touch bit 10 + n and sorting orders from 20 x n. All data is constant,
 * so calls may come in any order.
 */
#include "ui/modules/UISceneModuleTable.h"

#include <array>

#include "platform/Log.h"

namespace UISceneModuleTable {
namespace {

using T = UISceneModuleType;

// Boxes (creation order, canvas) of the menu and the race manager, the input layer and the
// backdrop (picture and tier; tier 0 is transparent) each module selects.
constexpr std::array<UISceneModuleInfo, kModuleCount> kRows{{
    {T::MainInterface, {1, ModuleCanvas::UICanvas}, {}, EventLayer::UI, MaskType::ImageBG, 0},
    {T::LevelSelect, {2, ModuleCanvas::UICanvas}, {}, EventLayer::UI, MaskType::ImageBG, 0},
    {T::PropertyDisplay, {4, ModuleCanvas::FirstCanvas}, {6, ModuleCanvas::FirstCanvas}, std::nullopt, MaskType::ImageBG, 0},
    {T::Activity, {8, ModuleCanvas::FirstCanvas}, {}, EventLayer::FirstDialog, MaskType::ImageBG, 1},
    {T::CharacterDetail, {7, ModuleCanvas::FirstCanvas}, {12, ModuleCanvas::FirstCanvas}, EventLayer::SecondDialog, MaskType::ImageBG, 2},
    {T::Shop, {9, ModuleCanvas::FirstCanvas}, {7, ModuleCanvas::FirstCanvas}, EventLayer::ThirdDialog, MaskType::ImageBG, 3},
    {T::Strength, {11, ModuleCanvas::FirstCanvas}, {18, ModuleCanvas::SecondCanvas}, EventLayer::ThirdDialog, MaskType::ImageBG, 3},
    {T::LevelInfo, {6, ModuleCanvas::FirstCanvas}, {}, EventLayer::FirstDialog, MaskType::ImageBG, 1},
    {T::DoubleCoin, {10, ModuleCanvas::FirstCanvas}, {}, EventLayer::FirstDialog, MaskType::BlackBG, 1},
    {T::Setting, {20, ModuleCanvas::SecondCanvas}, {}, EventLayer::FirstDialog, MaskType::ImageBG, 1},
    {T::TalivenZhaohuan, {21, ModuleCanvas::SecondCanvas}, {}, EventLayer::ThirdDialog, MaskType::ImageBG, 3},
    {T::ExitGame, {22, ModuleCanvas::SecondCanvas}, {}, EventLayer::FirstDialog, MaskType::ImageBG, 1},
    {T::LockTip, {37, ModuleCanvas::SecondCanvas}, {}, EventLayer::FirstDialog, MaskType::ImageBG, 1},
    {T::OneKeyToFullLevel, {23, ModuleCanvas::SecondCanvas}, {16, ModuleCanvas::SecondCanvas}, EventLayer::ThirdDialog, MaskType::Both, 3},
    {T::Complain, {24, ModuleCanvas::SecondCanvas}, {}, EventLayer::FirstDialog, MaskType::ImageBG, 1},
    {T::Turnplate, {25, ModuleCanvas::SecondCanvas}, {}, EventLayer::SecondDialog, MaskType::ImageBG, 2},
    {T::SmashEgg, {26, ModuleCanvas::SecondCanvas}, {}, EventLayer::SecondDialog, MaskType::ImageBG, 2},
    {T::ConvertCenter, {27, ModuleCanvas::SecondCanvas}, {}, EventLayer::SecondDialog, MaskType::ImageBG, 2},
    {T::ExchangeActivity, {28, ModuleCanvas::SecondCanvas}, {}, EventLayer::SecondDialog, MaskType::ImageBG, 2},
    {T::SignIn, {5, ModuleCanvas::SecondCanvas}, {}, EventLayer::FirstDialog, MaskType::ImageBG, 1},
    {T::TalivenFamily, {33, ModuleCanvas::SecondCanvas}, {}, EventLayer::FirstDialog, MaskType::BlackBG, 1},
    {T::ExchangeCode, {36, ModuleCanvas::SecondCanvas}, {}, EventLayer::SecondDialog, MaskType::ImageBG, 2},
    {T::Achievement, {32, ModuleCanvas::SecondCanvas}, {}, EventLayer::SecondDialog, MaskType::ImageBG, 2},
    {T::DayTask, {}, {}, EventLayer::FirstDialog, std::nullopt, 0},
    {T::DailyMission, {34, ModuleCanvas::SecondCanvas}, {}, EventLayer::FirstDialog, MaskType::ImageBG, 1},
    {T::ShopSecondSure, {35, ModuleCanvas::SecondCanvas}, {17, ModuleCanvas::SecondCanvas}, EventLayer::FourthDialog, MaskType::Both, 4},
    {T::PlayerLevel, {}, {}, EventLayer::FourthDialog, MaskType::ImageBG, 4},
    {T::LuckyNumbers, {29, ModuleCanvas::SecondCanvas}, {}, EventLayer::SecondDialog, MaskType::ImageBG, 2},
    {T::GamePlayingActivity, {30, ModuleCanvas::SecondCanvas}, {}, EventLayer::SecondDialog, MaskType::ImageBG, 2},
    {T::ClearanceRedPaper, {31, ModuleCanvas::SecondCanvas}, {}, EventLayer::SecondDialog, MaskType::ImageBG, 2},
    {T::HuaFeiDisplay, {38, ModuleCanvas::ThirdCanvas}, {}, EventLayer::ThirdDialog, MaskType::ImageBG, 3},
    {T::HistoricHuaFeiDisplay, {39, ModuleCanvas::ThirdCanvas}, {}, EventLayer::ThirdDialog, MaskType::ImageBG, 3},
    {T::PhoneNumberInput, {40, ModuleCanvas::ThirdCanvas}, {}, EventLayer::ThirdDialog, MaskType::ImageBG, 3},
    {T::GiftPackage, {41, ModuleCanvas::ThirdCanvas}, {19, ModuleCanvas::ThirdCanvas}, EventLayer::FourthDialog, MaskType::Both, 4},
    {T::SignInReward, {42, ModuleCanvas::ThirdCanvas}, {}, EventLayer::SecondDialog, MaskType::Both, 2},
    {T::ExchangeCodeReward, {43, ModuleCanvas::ThirdCanvas}, {}, EventLayer::ThirdDialog, MaskType::Both, 3},
    {T::TurnplateAward, {44, ModuleCanvas::ThirdCanvas}, {}, EventLayer::ThirdDialog, MaskType::Both, 3},
    {T::DailyMissionReward, {46, ModuleCanvas::ThirdCanvas}, {}, EventLayer::ThirdDialog, MaskType::Both, 3},
    {T::AwardItemBox, {45, ModuleCanvas::ThirdCanvas}, {}, EventLayer::ThirdDialog, MaskType::Both, 3},
    {T::CommonGift, {48, ModuleCanvas::ThirdCanvas}, {}, EventLayer::ThirdDialog, MaskType::Both, 3},
    {T::CommonGiftAward, {49, ModuleCanvas::ThirdCanvas}, {}, EventLayer::ThirdDialog, MaskType::Both, 3},
    {T::NewPlayerGift, {12, ModuleCanvas::FirstCanvas}, {}, EventLayer::ThirdDialog, MaskType::Both, 3},
    {T::ThreeStar, {13, ModuleCanvas::FirstCanvas}, {}, EventLayer::FirstDialog, MaskType::BlackBG, 1},
    {T::FourStar, {14, ModuleCanvas::FirstCanvas}, {}, EventLayer::FirstDialog, MaskType::BlackBG, 1},
    {T::PassGift, {15, ModuleCanvas::FirstCanvas}, {}, EventLayer::FirstDialog, MaskType::BlackBG, 1},
    {T::PassReward, {}, {}, std::nullopt, std::nullopt, 0},
    {T::DiscountGift, {16, ModuleCanvas::FirstCanvas}, {}, EventLayer::ThirdDialog, MaskType::Both, 3},
    {T::LevelGift, {}, {13, ModuleCanvas::FirstCanvas}, EventLayer::FirstDialog, MaskType::BlackBG, 1},
    {T::ProtectShield, {}, {14, ModuleCanvas::FirstCanvas}, EventLayer::FirstDialog, MaskType::BlackBG, 1},
    {T::MonthCardGift, {18, ModuleCanvas::FirstCanvas}, {}, EventLayer::ThirdDialog, MaskType::Both, 3},
    {T::MonthCardGiftReward, {19, ModuleCanvas::FirstCanvas}, {}, EventLayer::ThirdDialog, MaskType::Both, 3},
    {T::GamePlayerUI, {}, {1, ModuleCanvas::UICanvas}, EventLayer::UI, MaskType::ImageBG, 0},
    {T::GamePause, {}, {8, ModuleCanvas::FirstCanvas}, EventLayer::FirstDialog, MaskType::BlackBG, 1},
    {T::GameRank, {}, {9, ModuleCanvas::FirstCanvas}, EventLayer::FirstDialog, MaskType::BlackBG, 1},
    {T::GameReborn, {}, {10, ModuleCanvas::FirstCanvas}, EventLayer::FirstDialog, MaskType::BlackBG, 1},
    {T::GameEndingScore, {}, {11, ModuleCanvas::FirstCanvas}, EventLayer::FirstDialog, MaskType::ImageBG, 1},
    {T::GamePassedGfit, {47, ModuleCanvas::ThirdCanvas}, {15, ModuleCanvas::SecondCanvas}, EventLayer::ThirdDialog, MaskType::Both, 3},
    {T::HintInGame, {}, {4, ModuleCanvas::UICanvas}, EventLayer::Nothing, std::nullopt, 0},
    {T::GameResume, {}, {5, ModuleCanvas::UICanvas}, EventLayer::Nothing, MaskType::ImageBG, 0},
    {T::GameSkill, {}, {2, ModuleCanvas::UICanvas}, EventLayer::Nothing, MaskType::ImageBG, 0},
    {T::UIGuide, {3, ModuleCanvas::ThirdCanvas}, {3, ModuleCanvas::ThirdCanvas}, EventLayer::Guide, MaskType::Both, 4},
    {T::RemoveAds, {17, ModuleCanvas::FirstCanvas}, {}, EventLayer::ThirdDialog, MaskType::Both, 3},
}};

// The module manager walks this list, not the order numbers in the rows, so the two have to be
// kept in step: LevelInfo has menu order 6 and is the sixth entry. A new menu module needs a row
// with a menu box, an entry here and a greater length. Too many entries do not compile, but a
// length larger than the list fills the tail with entries of value zero.
constexpr std::array<T, 49> kMenuOrder{{
    T::MainInterface,
    T::LevelSelect,
    T::UIGuide,
    T::PropertyDisplay,
    T::SignIn,
    T::LevelInfo,
    T::CharacterDetail,
    T::Activity,
    T::Shop,
    T::DoubleCoin,
    T::Strength,
    T::NewPlayerGift,
    T::ThreeStar,
    T::FourStar,
    T::PassGift,
    T::DiscountGift,
    T::RemoveAds,
    T::MonthCardGift,
    T::MonthCardGiftReward,
    T::Setting,
    T::TalivenZhaohuan,
    T::ExitGame,
    T::OneKeyToFullLevel,
    T::Complain,
    T::Turnplate,
    T::SmashEgg,
    T::ConvertCenter,
    T::ExchangeActivity,
    T::LuckyNumbers,
    T::GamePlayingActivity,
    T::ClearanceRedPaper,
    T::Achievement,
    T::TalivenFamily,
    T::DailyMission,
    T::ShopSecondSure,
    T::ExchangeCode,
    T::LockTip,
    T::HuaFeiDisplay,
    T::HistoricHuaFeiDisplay,
    T::PhoneNumberInput,
    T::GiftPackage,
    T::SignInReward,
    T::ExchangeCodeReward,
    T::TurnplateAward,
    T::AwardItemBox,
    T::DailyMissionReward,
    T::GamePassedGfit,
    T::CommonGift,
    T::CommonGiftAward,
}};

// Nine of these modules are in the menu's list too, but each manager makes its own box and takes
// its own canvas: Strength is on FirstCanvas in the menu and on SecondCanvas in the race. Types
// such as DayTask and PassReward have empty boxes in both columns and are in neither list.
constexpr std::array<T, 19> kRaceOrder{{
    T::GamePlayerUI,
    T::GameSkill,
    T::UIGuide,
    T::HintInGame,
    T::GameResume,
    T::PropertyDisplay,
    T::Shop,
    T::GamePause,
    T::GameRank,
    T::GameReborn,
    T::GameEndingScore,
    T::CharacterDetail,
    T::LevelGift,
    T::ProtectShield,
    T::GamePassedGfit,
    T::OneKeyToFullLevel,
    T::ShopSecondSure,
    T::Strength,
    T::GiftPackage,
}};

// Changes nothing and owns no box: what an unknown value gets.
constexpr UISceneModuleInfo kNoModule{T::DayTask, {}, {}, std::nullopt, std::nullopt, 0};

}  // namespace

// The value is the row's position in kRows, and the row's own type field is not compared with it.
// Rows must therefore stand in the order of the enumeration's values; one inserted out of place
// would shift the later modules onto their neighbours' data.
const UISceneModuleInfo& Get(UISceneModuleType type) {
  const auto index = static_cast<std::int32_t>(type);
  // The accepted values are 0 to 61. Casting to a signed number first lets a negative value be
  // caught here instead of being used as an index.
  if (index < 0 || index >= kModuleCount) {
    orvik::Log::Error("UISceneModuleType ", index, " is not a module");
    return kNoModule;
  }
  return kRows[index];
}

// The module manager uses this name to look up the box's template in the pool, so a template must
// be registered under exactly this text, as "PropertyDisplay" is. Unlike Get, nothing here checks
// the range.
std::string_view Name(UISceneModuleType type) { return EnumName(type); }

std::span<const UISceneModuleType> CreationOrder(bool raceScene) {
  // Arrays of 49 and 19 entries are different types, so one conditional expression could not
  // return them; each converts to a span by itself. The spans view static data and stay valid.
  if (raceScene) return kRaceOrder;
  return kMenuOrder;
}

// A dialog layer turns into the single bit of its render layer: FirstDialog is 1 << 11, which is
// 2048. The shift counts must match the numbers in ContentLayer, or a module's buttons would sit
// on a layer its mask does not let through.
std::uint32_t Mask(EventLayer layer) {
  switch (layer) {
    case EventLayer::Nothing: return 0;
    case EventLayer::EveryThing: return 0xFFFFFFFFu;
    case EventLayer::UI: return 1u << 5;
    case EventLayer::FirstDialog: return 1u << 11;
    case EventLayer::SecondDialog: return 1u << 12;
    case EventLayer::ThirdDialog: return 1u << 13;
    case EventLayer::FourthDialog: return 1u << 14;
    case EventLayer::Guide: return 1u << 17;
  }
  // Reached only by a value outside the enumeration; it gets no bits, the same as Nothing.
  return 0;
}

std::string_view LayerName(EventLayer layer) {
  switch (layer) {
    case EventLayer::Nothing: return "Nothing";
    case EventLayer::EveryThing: return "EveryThing";
    case EventLayer::UI: return "UI";
    case EventLayer::FirstDialog: return "FirstDialog";
    case EventLayer::SecondDialog: return "SecondDialog";
    case EventLayer::ThirdDialog: return "ThirdDialog";
    case EventLayer::FourthDialog: return "FourthDialog";
    case EventLayer::Guide: return "Guide";
  }
  return "Unknown";
}

int ContentLayer(UISceneModuleType type) {
  // A module that leaves the input layer alone, such as PropertyDisplay, still needs a render
  // layer and gets that of the pages.
  switch (Get(type).eventLayer.value_or(EventLayer::UI)) {
    case EventLayer::FirstDialog: return 11;
    case EventLayer::SecondDialog: return 12;
    case EventLayer::ThirdDialog: return 13;
    case EventLayer::FourthDialog: return 14;
    case EventLayer::Guide: return 17;
    // UI ends here, and so does Nothing, which HintInGame, GameResume and GameSkill have: their
    // touch mask is empty, but their content is on the pages' layer.
    default: return 5;
  }
}

int ModuleSortingOrder(UISceneModuleType type, ModuleCanvas canvas) {
  const int layer = ContentLayer(type);
  // Turns the render layer back into a tier: 5 gives 0, 11 to 14 give 1 to 4, and the guide's 17
  // gives 5, above the dialogs.
  const int tier = layer == 5 ? 0 : layer == 17 ? 5 : layer - 10;
  // Adding 1 clears the tier's backdrop, which has the bare tier order. Shop on FirstCanvas has
  // layer 13 and tier 3, so 60 + 1 + 1 = 62; the guide on ThirdCanvas gets 100 + 1 + 3 = 104.
  // ModuleCanvas::None is -1 and would cancel the 1, putting the module level with the backdrop.
  return TierSortingOrder(tier) + 1 + static_cast<int>(canvas);
}

}  // namespace UISceneModuleTable
