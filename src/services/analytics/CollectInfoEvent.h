#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "services/analytics/RaceAnalytics.h"
#include "shared/EnumNames.h"

// The analytics calls every screen makes, by typed event, and the level progress the host
// application is told about. Nothing in the game depends on what becomes of an event: they
// go to the analytics sink in use (RaceAnalytics), which by default writes them to the log.
class CollectInfoEvent {
 public:
  enum class EventType {
    SignIn = 0,
    Turnplate = 1,
    ExchangeCode = 2,
    ConvertCenter = 3,
    Shop = 4,
    DailyMission = 5,
    Achievement = 6,
    Complain = 7,
    Activity = 8,
    Pay = 9,
    Pay_Success = 10,
    Pay_Fail = 11,
    Level_ = 12,
    Level_Quit = 13,
    Player_WakeUp = 14,
    Player_Upgrade = 15,
    Strength_Buy = 16,
    Dead = 17,
    Gift_5Start = 18,
    Gift_VornBrother = 19,
    Gift_BuyJewel = 20,
    Gift_Coin = 21,
    Gift_DoubleCoin = 22,
    Gift_LimitTime = 23,
    Gift_Jewel = 24,
    Gift_3Start = 25,
    Gift_Light = 26,
    Gift_NewPlayerGet = 27,
    Gift_OneKeyFullLevel = 28,
    Gift_Reborn = 29,
    Gift_Shield = 30,
    Gift_Strengh = 31,
    Gift_4Star = 32,
    Prop_SpeedUp = 33,
    Prop_Shield = 34,
    Prop_FlyBomb = 35,
    Guide = 36,
    Loading = 37,
    Gift_MonthCardGift = 38,
    Reward_MonthCard = 39,
    CommonGift = 40,
  };
  enum class GiftEventType { Activate = 0, Auto = 1, Show = 2, Click = 3, Pay = 4 };

  // Parameters are key, value, key, value … laid one after the other.
  static void SendEvent(EventType eventType, RaceAnalytics::EventParams event_params);
  static void SendEvent(std::string_view eventName, RaceAnalytics::EventParams event_params);
  static void SendEventWithCount(EventType eventType, std::string_view count, RaceAnalytics::EventParams event_params);
  static void SendGiftEvent(EventType eventType, GiftEventType type, RaceAnalytics::EventParams event_params);

  // The level's start, failure and completion, to the host's methods of the same names with
  // the level as decimal text.
  static void StartLevel(int level);
  static void FailLevel(int level);
  static void FinishLevel(int level);
};

template <>
struct EnumNames<CollectInfoEvent::EventType> {
  using E = CollectInfoEvent::EventType;
  static constexpr std::array<std::pair<E, std::string_view>, 41> members{{
        {E::SignIn, "SignIn"},
        {E::Turnplate, "Turnplate"},
        {E::ExchangeCode, "ExchangeCode"},
        {E::ConvertCenter, "ConvertCenter"},
        {E::Shop, "Shop"},
        {E::DailyMission, "DailyMission"},
        {E::Achievement, "Achievement"},
        {E::Complain, "Complain"},
        {E::Activity, "Activity"},
        {E::Pay, "Pay"},
        {E::Pay_Success, "Pay_Success"},
        {E::Pay_Fail, "Pay_Fail"},
        {E::Level_, "Level_"},
        {E::Level_Quit, "Level_Quit"},
        {E::Player_WakeUp, "Player_WakeUp"},
        {E::Player_Upgrade, "Player_Upgrade"},
        {E::Strength_Buy, "Strength_Buy"},
        {E::Dead, "Dead"},
        {E::Gift_5Start, "Gift_5Start"},
        {E::Gift_VornBrother, "Gift_VornBrother"},
        {E::Gift_BuyJewel, "Gift_BuyJewel"},
        {E::Gift_Coin, "Gift_Coin"},
        {E::Gift_DoubleCoin, "Gift_DoubleCoin"},
        {E::Gift_LimitTime, "Gift_LimitTime"},
        {E::Gift_Jewel, "Gift_Jewel"},
        {E::Gift_3Start, "Gift_3Start"},
        {E::Gift_Light, "Gift_Light"},
        {E::Gift_NewPlayerGet, "Gift_NewPlayerGet"},
        {E::Gift_OneKeyFullLevel, "Gift_OneKeyFullLevel"},
        {E::Gift_Reborn, "Gift_Reborn"},
        {E::Gift_Shield, "Gift_Shield"},
        {E::Gift_Strengh, "Gift_Strengh"},
        {E::Gift_4Star, "Gift_4Star"},
        {E::Prop_SpeedUp, "Prop_SpeedUp"},
        {E::Prop_Shield, "Prop_Shield"},
        {E::Prop_FlyBomb, "Prop_FlyBomb"},
        {E::Guide, "Guide"},
        {E::Loading, "Loading"},
        {E::Gift_MonthCardGift, "Gift_MonthCardGift"},
        {E::Reward_MonthCard, "Reward_MonthCard"},
        {E::CommonGift, "CommonGift"},
  }};
};
