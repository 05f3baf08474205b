/*
 * Encrypts and decrypts byte vectors with DES in CBC mode and converts bytes to and from Base64
 * text, with Nettle doing the core work. Both cipher directions start with PrepareKey, which
 * checks the lengths and fills a key schedule and chaining block local to the call, so nothing
 * carries over between calls. Decryption undoes the blocks first and strips the padding last. A
 * refused input is logged and gives an empty optional.
 */
#include "platform/Crypto.h"

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>

#include <algorithm>

#include "platform/Log.h"

namespace orvik::Crypto {
namespace {

// Calls through functions of the exact type the chaining mode expects, so no function
// pointer is cast to another type.
void EncryptBlocks(const void* context, std::size_t length, std::uint8_t* out, const std::uint8_t* in) {
  des_encrypt(static_cast<const des_ctx*>(context), length, out, in);
}

void DecryptBlocks(const void* context, std::size_t length, std::uint8_t* out, const std::uint8_t* in) {
  des_decrypt(static_cast<const des_ctx*>(context), length, out, in);
}

// Weak keys are accepted: they still encrypt by the standard, and a stored file made with
// one must stay readable.
bool PrepareKey(const Bytes& key, const Bytes& iv, des_ctx& context, std::uint8_t (&chain)[DES_BLOCK_SIZE]) {
  if (key.size() != DES_KEY_SIZE || iv.size() != DES_BLOCK_SIZE) {
    Log::Error("Crypto: DES needs an 8-byte key and an 8-byte vector, got ", key.size(), " and ",
               iv.size());
    return false;
  }
  des_set_key(&context, key.data());
  // Copied because CBC overwrites the chaining block as it runs, while the caller's vector must
  // stay unchanged.
  std::copy(iv.begin(), iv.end(), chain);
  return true;
}

bool IsBase64Letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/';
}

}  // namespace

std::optional<Bytes> DesCbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain) {
  des_ctx context;
  std::uint8_t chain[DES_BLOCK_SIZE];
  if (!PrepareKey(key, iv, context, chain)) return std::nullopt;
  // From 1 to 8, never 0: 13 bytes gain three bytes of value 3, and 16 bytes gain a whole block of
  // 8s. The last byte therefore tells decryption how much to strip.
  const std::size_t padding = DES_BLOCK_SIZE - plain.size() % DES_BLOCK_SIZE;
  Bytes block(plain);
  block.insert(block.end(), padding, static_cast<std::uint8_t>(padding));
  cbc_encrypt(&context, EncryptBlocks, DES_BLOCK_SIZE, chain, block.size(), block.data(), block.data());
  return block;
}

std::optional<Bytes> DesCbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher) {
  des_ctx context;
  std::uint8_t chain[DES_BLOCK_SIZE];
  if (!PrepareKey(key, iv, context, chain)) return std::nullopt;
  // Padding makes even an empty message one block long, so empty input is refused too;
  // plain.back() below relies on that.
  if (cipher.empty() || cipher.size() % DES_BLOCK_SIZE != 0) {
    Log::Error("Crypto: encrypted data of ", cipher.size(), " bytes is not a whole number of blocks");
    return std::nullopt;
  }
  Bytes plain(cipher.size());
  cbc_decrypt(&context, DecryptBlocks, DES_BLOCK_SIZE, chain, cipher.size(), plain.data(), cipher.data());
  const std::size_t padding = plain.back();
  // The range is tested first, which keeps plain.end() - padding inside the buffer of at least 8
  // bytes.
  const bool padded = padding >= 1 && padding <= DES_BLOCK_SIZE &&
                      std::all_of(plain.end() - padding, plain.end(),
                                  [padding](std::uint8_t b) { return b == padding; });
  if (!padded) {
    Log::Error("Crypto: the padding does not check (wrong key or damaged data)");
    return std::nullopt;
  }
  plain.resize(plain.size() - padding);
  return plain;
}

std::string Base64Encode(const Bytes& data) {
  // The raw encoder adds no terminating zero, so this is the exact length: 4 bytes become 8
  // characters.
  std::string text(BASE64_ENCODE_RAW_LENGTH(data.size()), '\0');
  base64_encode_raw(text.data(), data.size(), data.data());
  return text;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
  // The library would skip white space and take a missing '='; stored text is always whole
  // groups of four, with '=' only as the last one or two.
  const std::size_t letters = text.substr(0, text.find_last_not_of('=') + 1).size();
  // "TWE=" has 3 letters and one '='. With nothing but '=', npos + 1 wraps to 0 letters, so "===="
  // is refused, while empty text passes.
  const bool wellFormed = text.size() % 4 == 0 && text.size() - letters <= 2 &&
                          std::all_of(text.begin(), text.begin() + letters, IsBase64Letter);
  if (wellFormed) {
    base64_decode_ctx context;
    base64_decode_init(&context);
    Bytes data(BASE64_DECODE_LENGTH(text.size()));
    std::size_t length = data.size();
    if (base64_decode_update(&context, &length, data.data(), text.size(), text.data()) &&
        base64_decode_final(&context)) {
      // The buffer was sized by an upper bound; the decoder reports the real count. "TWE="
      // reserves 3 bytes and yields 2.
      data.resize(length);
      return data;
    }
  }
  Log::Error("Crypto: not valid Base64 (", text.size(), " characters)");
  return std::nullopt;
}

Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

std::string ToString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace orvik::Crypto
