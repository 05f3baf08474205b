#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/Log.h"
#include "platform/World.h"

namespace orvik {

// The readable name of a type, for node names and log lines.
template <typename T>
std::string TypeName() {
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : typeid(T).name();
  std::free(demangled);
  return name;
}

// A plain object made on first use of Instance() and kept for the process (tables, the
// profile). ResetInstance drops it so that the next use builds a fresh one (tests, a reload).
template <typename T>
class SingletonBase {
 public:
  static T& Instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new T());
    return *slot;
  }
  static bool HasInstance() { return Slot() != nullptr; }
  static void ResetInstance() { Slot().reset(); }

 protected:
  SingletonBase() = default;

 private:
  static std::unique_ptr<T>& Slot() {
    static std::unique_ptr<T> slot;
    return slot;
  }
};

// A component that exists once in the current world: Instance() finds it, and when there is
// none makes a node "(Singleton)" + the type's name and adds it there.
template <typename T>
class MonoSingletonBase {
 public:
  static T& Instance() {
    World* world = World::Current();
    if (T* found = world->FindComponent<T>(true)) return *found;
    Node& node = world->CreateNode("(Singleton)" + TypeName<T>());
    return node.AddComponent<T>();
  }
  static T* Existing() {
    World* world = World::Current();
    return world ? world->FindComponent<T>(true) : nullptr;
  }
};

// The scene-wide `Instance` of a manager component: set when the component wakes, cleared
// when it is destroyed, so it is dropped with its scene.
template <typename T>
class SceneInstance {
 public:
  static T* Instance() { return current; }

 protected:
  void RegisterInstance(T* self) {
    if (current && current != self)
      Log::Warning(TypeName<T>(), ": a second instance replaces the first");
    current = self;
  }
  void UnregisterInstance(T* self) {
    if (current == self) current = nullptr;
  }

 private:
  static inline T* current = nullptr;
};

}  // namespace orvik
