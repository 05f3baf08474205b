// Any first line of a profile file: decoding and the JSON parse must refuse garbage quietly, and
// any text that encodes must decode back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzSupport.h"
#include "data/profile/DesCode.h"
#include "platform/Json.h"

namespace {

constexpr std::string_view kPassword = "fuzzPass";

void ParseProfile(std::string_view text) {
  if (std::optional<orvik::Json> document = orvik::JsonText::Parse(text, "fuzz"))
    orvik::JsonText::Dump(*document);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvik::fuzz::StartQuietly();
  if (!DesCode::IsConfigured()) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  if (std::optional<std::string> text = DesCode::DecryptDES(input, kPassword)) ParseProfile(*text);
  if (std::optional<std::string> encoded = DesCode::EncryptDES(input, kPassword)) {
    std::optional<std::string> decoded = DesCode::DecryptDES(*encoded, kPassword);
    // Decoding refuses what is not UTF-8; everything else must come back unchanged.
    if (decoded && *decoded != input) std::abort();
    if (decoded) ParseProfile(*decoded);
  }
  return 0;
}
