#include "platform/curl/CurlLibrary.h"

#include "platform/SharedLibrary.h"

namespace orvik {
namespace {

// curl's global set-up is not safe to race; the game makes its one client on the main thread.
struct CurlGlobal {
  CurlLibrary library;
  std::string failure;
  bool opened = false;
  CurlGlobal() {
    static const SharedLibrary shared({"libcurl.so.4", "libcurl.so"}, failure);
#define ORVIK_CURL_BIND(name) shared.Bind("curl_" #name, library.name, failure) &&
    opened = shared.IsOpen() && ORVIK_CURL_CALLS(ORVIK_CURL_BIND) true;
#undef ORVIK_CURL_BIND
    if (opened) library.global_init(CURL_GLOBAL_DEFAULT);
  }
  ~CurlGlobal() {
    if (opened) library.global_cleanup();
  }
};

}  // namespace

const CurlLibrary* CurlLibrary::Open(std::string& error) {
  static const CurlGlobal global;
  if (global.opened) return &global.library;
  error = global.failure;
  return nullptr;
}

}  // namespace orvik
