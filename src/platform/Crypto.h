#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvik::Crypto {

using Bytes = std::vector<std::uint8_t>;

// DES in cipher-block-chaining mode with PKCS #7 padding. Key and initialisation vector are
// 8 bytes each (other lengths are refused). Decryption refuses a length that is not a whole
// number of blocks and padding that does not check, so garbage never decodes silently.
std::optional<Bytes> DesCbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain);
std::optional<Bytes> DesCbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher);

// Standard Base64 with '=' padding. Decoding refuses characters outside the alphabet.
std::string Base64Encode(const Bytes& data);
std::optional<Bytes> Base64Decode(std::string_view text);

Bytes ToBytes(std::string_view text);
std::string ToString(const Bytes& bytes);

}  // namespace orvik::Crypto
