#pragma once
#include <initializer_list>
#include <string>

namespace orvik {

// A library opened when it is first needed instead of when the game starts: a run that never
// needs it (a headless race needs neither the mixer nor the web client) neither loads nor
// relocates it and all it brings. Open once; the library stays open to the process's end.
class SharedLibrary {
 public:
  // Tries each name in turn (a desktop's versioned file, a phone's plain one). On failure
  // `error` says why and the library is not open.
  SharedLibrary(std::initializer_list<const char*> names, std::string& error);
  bool IsOpen() const { return handle != nullptr; }
  // Sets `call` to the library's function `name`; false, with `error` naming it, if absent.
  template <typename Call>
  bool Bind(const char* name, Call& call, std::string& error) const {
    call = reinterpret_cast<Call>(Find(name, error));
    return call != nullptr;
  }

 private:
  void* Find(const char* name, std::string& error) const;
  void* handle = nullptr;
};

}  // namespace orvik
