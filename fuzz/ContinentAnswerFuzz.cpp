// Any answer of the country look-up: it either names a continent and a country as short text
// or means "unknown", without a crash and without an exception.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzSupport.h"
#include "services/consent/ContinentAnswer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvik::fuzz::StartQuietly();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<ContinentAnswer> answer = ParseContinentAnswer(text);
  if (answer && (answer->continent.size() > kMaxPlaceNameChars || answer->country.size() > kMaxPlaceNameChars))
    std::abort();
  if (answer && text.size() > kMaxContinentAnswerBytes) std::abort();
  return 0;
}
