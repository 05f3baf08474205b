/*
 * Checks DES in cipher-block-chaining mode with padding, and Base64, against published values, by
 * round trips and with input that must be refused. The functions hand back an empty result when
 * they refuse and log one error for it, so the refusal tests count log lines as well.
 */
#include <gtest/gtest.h>

#include "platform/Crypto.h"
#include "support/TestSupport.h"

using namespace orvik;
using Crypto::Bytes;

namespace {
// Reads two digits as one byte, so the 16 digits of the key below give 8 bytes. A single digit
// left at the end is dropped, and std::stoi throws on a pair that does not start with a hex digit.
Bytes Hex(std::string_view text) {
  Bytes bytes;
  for (std::size_t i = 0; i + 1 < text.size(); i += 2)
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
  return bytes;
}

const Bytes kKey = Hex("0123456789abcdef");
const Bytes kIv = Hex("1234567890abcdef");
}  // namespace

// The cipher-block-chaining example of the DES modes of operation standard (FIPS 81).
TEST(Crypto, DesCbcMatchesThePublishedVector) {
  const Bytes plain = Crypto::ToBytes("Now is the time for all ");
  const auto cipher = Crypto::DesCbcEncrypt(kKey, kIv, plain);
  ASSERT_TRUE(cipher);
  ASSERT_EQ(cipher->size(), 32u) << "24 bytes of text and a whole block of padding";
  // Only the first 24 bytes are compared, because the published example has no padding block.
  EXPECT_EQ(Bytes(cipher->begin(), cipher->begin() + 24),
            Hex("e5c7cdde872bf27c43e934008c389c0f683788499a7c05f6"));
  EXPECT_EQ(Crypto::DesCbcDecrypt(kKey, kIv, *cipher), plain);
}

TEST(Crypto, TextOfEveryLengthComesBackThroughCipherAndBase64) {
  const std::string texts[] = {"", "a", "1234567", "12345678", "{\"name\":\"Zoë\",\"速度\":1.5,\"🏎\":[]}"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    const auto cipher = Crypto::DesCbcEncrypt(kKey, kIv, Crypto::ToBytes(text));
    ASSERT_TRUE(cipher);
    // Padding adds 1 to 8 bytes: 7 bytes of text become 8, but 8 become 16. The size counts UTF-8
    // bytes, not characters.
    EXPECT_EQ(cipher->size(), (text.size() / 8 + 1) * 8);
    const std::string stored = Crypto::Base64Encode(*cipher);
    const auto decoded = Crypto::Base64Decode(stored);
    ASSERT_TRUE(decoded);
    const auto plain = Crypto::DesCbcDecrypt(kKey, kIv, *decoded);
    ASSERT_TRUE(plain);
    EXPECT_EQ(Crypto::ToString(*plain), text);
  }
}

TEST(Crypto, EmptyTextIsOnePaddingBlockOfTwelveBase64Characters) {
  const auto cipher = Crypto::DesCbcEncrypt(kKey, kIv, {});
  ASSERT_TRUE(cipher);
  EXPECT_EQ(cipher->size(), 8u);
  EXPECT_EQ(Crypto::Base64Encode(*cipher).size(), 12u);
}

// A key of 4 bytes, a vector of 9 and an empty key, where DES needs 8 for both; each refusal logs
// once.
TEST(Crypto, KeyAndVectorOfAnotherLengthAreRefused) {
  test::LogCapture log;
  EXPECT_FALSE(Crypto::DesCbcEncrypt(Hex("01234567"), kIv, {1}));
  EXPECT_FALSE(Crypto::DesCbcEncrypt(kKey, Hex("1234567890abcdef00"), {1}));
  EXPECT_FALSE(Crypto::DesCbcDecrypt({}, kIv, Bytes(8)));
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

TEST(Crypto, DecryptionRefusesPartBlocksAndPaddingThatDoesNotCheck) {
  test::LogCapture log;
  // Length zero is refused as well, since even empty text encrypts to one block.
  for (std::size_t length : {0u, 7u, 9u, 15u})
    EXPECT_FALSE(Crypto::DesCbcDecrypt(kKey, kIv, Bytes(length, 0x55))) << length << " bytes";

  // One block of padding only: changing the vector changes the last byte of the plain block,
  // so these vectors turn the 0x08 padding into 0x00, 0x09, 0xFF and a 0x07 run that is short.
  const auto cipher = Crypto::DesCbcEncrypt(kKey, kIv, {});
  ASSERT_TRUE(cipher);
  for (std::uint8_t change : {0x08, 0x01, 0xF7, 0x0F}) {
    Bytes iv = kIv;
    // The vector is XORed into the first plain block, so a change here lands on the same byte
    // there: 0x08 ^ 0x0F = 0x07. That would ask for seven bytes of 0x07, while the other six are
    // still 0x08.
    iv.back() ^= change;
    EXPECT_FALSE(Crypto::DesCbcDecrypt(kKey, iv, *cipher)) << "change " << int(change);
  }
  EXPECT_FALSE(Crypto::DesCbcDecrypt(Hex("fedcba9876543210"), kIv, *cipher)) << "wrong key";
  // Four lengths, four vectors and one wrong key.
  EXPECT_EQ(log.Count(LogLevel::Error), 9);
}

TEST(Crypto, Base64MatchesTheStandardVectors) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(Crypto::Base64Encode(Crypto::ToBytes(plain)), encoded);
    EXPECT_EQ(Crypto::Base64Decode(encoded), Crypto::ToBytes(plain)) << encoded;
  }
  // Byte values that are not text must come back too; 256 bytes are 85 groups of three and one
  // over, so the end is padded.
  Bytes every;
  for (int b = 0; b < 256; ++b) every.push_back(static_cast<std::uint8_t>(b));
  EXPECT_EQ(Crypto::Base64Decode(Crypto::Base64Encode(every)), every);
}

// The cases cover lengths that are no multiple of four, data after or between padding, too much
// padding, and characters outside the alphabet, among them the - and _ of the URL-safe variant.
TEST(Crypto, Base64RefusesTextOutsideTheAlphabetOrItsGroups) {
  const char* cases[] = {"Zg=",      "Zg",       "Zm9v\n",  "Zm 9v", "Zg==Zg==", "Z===",
                         "====",     "Zm9*",     "Zm9-",    "Zm9_",  "Zm=v"};
  for (const char* text : cases) {
    test::LogCapture log;
    EXPECT_FALSE(Crypto::Base64Decode(text)) << text;
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << text;
  }
}
