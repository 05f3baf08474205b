#pragma once
#include <string>

#include <curl/curl.h>

namespace orvik {

// libcurl, opened when the web client first starts a transfer: with its TLS, name and
// compression libraries it brings dozens more, which a run that never goes on the web (a
// headless race) would otherwise load and relocate at start-up. Each call of curl the client
// makes is a pointer here; curl's global set-up is done once the library is open.
#define ORVIK_CURL_CALLS(CALL)                                                                \
  CALL(easy_cleanup) CALL(easy_getinfo) CALL(easy_init) CALL(easy_setopt) CALL(easy_strerror) \
  CALL(global_cleanup) CALL(global_init) CALL(multi_add_handle) CALL(multi_cleanup)           \
  CALL(multi_info_read) CALL(multi_init) CALL(multi_perform) CALL(multi_remove_handle)

struct CurlLibrary {
#define ORVIK_CURL_POINTER(name) decltype(&curl_##name) name = nullptr;
  ORVIK_CURL_CALLS(ORVIK_CURL_POINTER)
#undef ORVIK_CURL_POINTER

  // The library with every call found and set up, or nullptr with `error` saying what is
  // missing. Tried once per process; curl's global clean-up runs at its end.
  static const CurlLibrary* Open(std::string& error);
};

}  // namespace orvik
