/*
 * Reduces a stream of save results to changes of state. A set of failing names, kept in one
 * function-local static, decides whether a report is news: a repeated failure, or a success for a
 * name not in the set, returns without a trace.
 */
#include "platform/SaveFailures.h"

#include <set>

#include "platform/Log.h"

namespace orvik {
namespace {

struct State {
  std::set<std::string, std::less<>> failing;
  std::function<void(std::string_view)> listener;
};

State& TheState() {
  static State state;
  return state;
}

}  // namespace

void SaveFailures::Report(std::string_view what, bool saved, std::string_view reason) {
  State& state = TheState();
  const auto found = state.failing.find(what);
  if (saved) {
    if (found == state.failing.end()) return;
    state.failing.erase(found);
    Log::Info(what, ": saved again");
    return;
  }
  if (found != state.failing.end()) return;
  // The name goes in before the listener runs, so a listener that calls IsFailing sees it, and a
  // nested failure report for it returns early.
  state.failing.emplace(what);
  Log::Error(what, " could not be saved: ", reason);
  if (state.listener) state.listener(what);
}

bool SaveFailures::AnyFailing() { return !TheState().failing.empty(); }

bool SaveFailures::IsFailing(std::string_view what) { return TheState().failing.contains(what); }

std::vector<std::string> SaveFailures::Failing() {
  return {TheState().failing.begin(), TheState().failing.end()};
}

void SaveFailures::SetListener(std::function<void(std::string_view)> listener) {
  TheState().listener = std::move(listener);
}

void SaveFailures::Reset() { TheState() = State{}; }

}  // namespace orvik
