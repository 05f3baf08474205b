#pragma once
// What the fuzz targets share.
#include <cstdlib>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace orvik::fuzz {

// A property that does not hold stops the run as a crash would, so the fuzzer keeps the input.
inline void Check(bool condition) {
  if (!condition) std::abort();
}

// The game's log stays quiet, so the fuzzer's own lines can be read, and its files are found
// where the build keeps them.
inline void StartQuietly() {
  Log::SetEnabled(false);
  Resources::SetRoot(ORVIK_DEFAULT_RESOURCE_DIR);
}

}  // namespace orvik::fuzz
