/*
 * Forwards typed game events to the analytics sink in use, turning each event type into its member
 * name on the way. Level progress goes to the sink first and then to the host application. Nothing
 * is kept here: the sink is looked up on every call, so a newly installed one receives the very
 * next event.
 */
#include "services/analytics/CollectInfoEvent.h"

#include "platform/Host.h"
#include "services/analytics/RaceAnalytics.h"

using namespace orvik;

void CollectInfoEvent::SendEvent(EventType eventType, RaceAnalytics::EventParams event_params) {
  SendEvent(EnumName(eventType), event_params);
}

void CollectInfoEvent::SendEvent(std::string_view eventName, RaceAnalytics::EventParams event_params) {
  RaceAnalytics::Current().SendEvent(eventName, event_params);
}

void CollectInfoEvent::SendEventWithCount(EventType eventType, std::string_view count,
                                          RaceAnalytics::EventParams event_params) {
  RaceAnalytics::Current().SendEventWithCount(EnumName(eventType), count, event_params);
}

void CollectInfoEvent::SendGiftEvent(EventType eventType, GiftEventType type,
                                     RaceAnalytics::EventParams event_params) {
  // The gift kind travels as its enum number, so Click arrives as 3; renumbering the enum changes
  // what sinks receive.
  RaceAnalytics::Current().SendGiftEvent(EnumName(eventType), static_cast<int>(type), event_params);
}

void CollectInfoEvent::StartLevel(int level) {
  RaceAnalytics::Current().StartLevel(level);
  Host::Current().Call("StartLevel", {std::to_string(level)});
}

void CollectInfoEvent::FailLevel(int level) {
  RaceAnalytics::Current().FailLevel(level);
  Host::Current().Call("FailLevel", {std::to_string(level)});
}

void CollectInfoEvent::FinishLevel(int level) {
  RaceAnalytics::Current().FinishLevel(level);
  Host::Current().Call("FinishLevel", {std::to_string(level)});
}
