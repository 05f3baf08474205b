#pragma once
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

// A multicast change notification: listeners add themselves and keep the returned id to remove
// themselves again. A listener may add or remove listeners while it is being called; a listener
// added during a call is first called by the next one.
template <typename T>
class PlayerDataChangeHandler {
 public:
  using Listener = std::function<void(const T&)>;
  using Id = std::size_t;

  Id Add(Listener listener) {
    listeners.push_back({++lastId, std::move(listener)});
    return lastId;
  }
  void Remove(Id id) {
    for (auto& entry : listeners)
      if (entry.id == id) entry.listener = nullptr;
    if (depth == 0) Compact();
  }
  void Clear() {
    for (auto& entry : listeners) entry.listener = nullptr;
    if (depth == 0) Compact();
  }
  bool HasListeners() const {
    for (const auto& entry : listeners)
      if (entry.listener) return true;
    return false;
  }

  void Invoke(const T& value) {
    ++depth;
    const std::size_t count = listeners.size();
    for (std::size_t i = 0; i < count; ++i)
      if (listeners[i].listener) {
        // A copy, so that the listener may remove itself while it runs.
        Listener listener = listeners[i].listener;
        listener(value);
      }
    if (--depth == 0) Compact();
  }

 private:
  struct Entry {
    Id id;
    Listener listener;
  };
  void Compact() {
    std::erase_if(listeners, [](const Entry& entry) { return !entry.listener; });
  }

  std::vector<Entry> listeners;
  Id lastId = 0;
  int depth = 0;
};
