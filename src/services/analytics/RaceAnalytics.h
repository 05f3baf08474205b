#pragma once
#include <initializer_list>
#include <string_view>

// Where the race reports its progress: the level log of the host layer and the analytics
// events. Nothing in the race depends on what happens to a report. The default writes each
// report to the log; the host build and tests install their own.
class RaceAnalytics {
 public:
  // The host layer's level log kinds, by their fixed numbers.
  enum class LogLevelType { start_level = 1, win_level = 2, lose_level = 3 };
  // An event's parameters as key, value pairs laid one after the other. They are views: an
  // event reported from the fixed step (a skill used) allocates nothing on the way.
  using EventParams = std::initializer_list<std::string_view>;

  virtual ~RaceAnalytics() = default;

  virtual void LogLevel(LogLevelType type, int level);
  virtual void StartLevel(int level);
  virtual void FailLevel(int level);
  virtual void FinishLevel(int level);
  // An analytics event by its type name ("Dead") with its parameters.
  virtual void SendEvent(std::string_view eventType, EventParams eventParams);
  // The same with a count ("Level_" with the level raced) or with a gift event's kind.
  virtual void SendEventWithCount(std::string_view eventType, std::string_view count,
                                  EventParams eventParams);
  virtual void SendGiftEvent(std::string_view eventType, int giftEventType, EventParams eventParams);

  // The sink in use; the logging default unless one was installed.
  static RaceAnalytics& Current();
  // Installs a sink (null: the default again) and returns the one it replaces.
  static RaceAnalytics* SetCurrent(RaceAnalytics* sink);
};
