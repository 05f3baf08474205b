/*
 * Tests DesCode, which encrypts text with an eight-character password into Base64 and back, stores
 * preferences in encoded form and converts numbers to and from a view form. Decoding returns the
 * original text, or an empty optional when the password or the data does not fit. PassWord takes
 * its value from the installation id on first use and keeps it in the preferences, so that a later
 * run can read what an earlier one wrote.
 */
#include "data/profile/DesCode.h"

#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "platform/Device.h"

using namespace orvik;
using namespace orvik::test;

namespace {

class DesCodeTest : public DataFixture {};

constexpr std::string_view kPassword = "a1B2c3D4";

}  // namespace

TEST_F(DesCodeTest, RoundTripKeepsAnyText) {
  // The lengths sit around the 8-byte cipher block: nothing, exactly one block, and 17 bytes, one
  // more than two blocks. The umlauts, Chinese characters and emoji take several bytes each.
  for (std::string_view text : {"", "{\"Coin\":500}", "Kart ä ö ü — 跑车 🏎", "exactly8", "seventeen chars!!"}) {
    std::optional<std::string> encoded = DesCode::EncryptDES(text, kPassword);
    ASSERT_TRUE(encoded) << text;
    // The profile is saved as one line and read back by its first line, so a line break in the
    // output would cut it short.
    EXPECT_EQ(encoded->find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(DesCode::DecryptDES(*encoded, kPassword), text);
  }
}

TEST_F(DesCodeTest, EmptyTextIsOnePaddingBlock) {
  // Padding fills a whole block even for empty text, and Base64 writes those 8 bytes as three
  // groups of 4 characters, 12 in all.
  EXPECT_EQ(DesCode::EncryptDES("", kPassword)->size(), 12u);
}

TEST_F(DesCodeTest, OnlyTheFirstEightCharactersOfThePasswordCount) {
  std::optional<std::string> encoded = DesCode::EncryptDES("profile", "a1B2c3D4-and-more");
  EXPECT_EQ(encoded, DesCode::EncryptDES("profile", kPassword));
  EXPECT_EQ(DesCode::DecryptDES(*encoded, kPassword), "profile");
}

TEST_F(DesCodeTest, FailuresGiveNoText) {
  std::string encoded = *DesCode::EncryptDES("{\"Coin\":500}", kPassword);
  EXPECT_FALSE(DesCode::EncryptDES("text", "short"));
  EXPECT_FALSE(DesCode::DecryptDES(encoded, "short"));
  EXPECT_FALSE(DesCode::DecryptDES("{\"Coin\":500}", kPassword)) << "plain JSON is not Base64";
  // The 12 characters of JSON pad to 16 bytes, which Base64 writes as 24 characters. Without the
  // last 4 the rest is valid Base64 for 15 bytes, which is not a whole number of blocks.
  EXPECT_FALSE(DesCode::DecryptDES(encoded.substr(0, encoded.size() - 4), kPassword)) << "cut short";
  EXPECT_FALSE(DesCode::DecryptDES(encoded, "OtherPwd")) << "another installation's password";
  EXPECT_FALSE(DesCode::DecryptDES("AAAAAAAAAAA=", kPassword)) << "not whole blocks";
  // Bytes that decrypt and unpad but are not UTF-8.
  std::string notUtf8 = *DesCode::EncryptDES("\xff\xfe", kPassword);
  EXPECT_FALSE(DesCode::DecryptDES(notUtf8, kPassword));
}

TEST_F(DesCodeTest, PasswordIsMadeOnceAndKept) {
  LogCapture first;
  std::string password = DesCode::PassWord();
  // This text is logged when no password is stored yet. The second capture checks that a kept
  // password does not take that path again.
  EXPECT_TRUE(first.Contains("key in null."));
  EXPECT_EQ(password.size(), 8u);
  EXPECT_EQ(password, Device::InstallationId().substr(0, 8));

  Prefs::Load();  // a later run of the same installation
  LogCapture second;
  EXPECT_EQ(DesCode::PassWord(), password);
  EXPECT_FALSE(second.Contains("key in null."));
}

TEST_F(DesCodeTest, EncodedPreferencesRoundTrip) {
  DesCode::SetInt("Lives", -7);
  DesCode::SetLong("Tick", 638000000000000000);
  DesCode::SetString("Name", "Kart ö");
  DesCode::SetDesInt("Gold", 123456);
  DesCode::SetDesFloat("Rate", 0.1f);
  EXPECT_EQ(DesCode::GetInt("Lives"), -7);
  EXPECT_EQ(DesCode::GetLong("Tick"), 638000000000000000);
  EXPECT_EQ(DesCode::GetString("Name"), "Kart ö");
  EXPECT_EQ(DesCode::GetDesInt("Gold"), 123456);
  // 0.1f has no exact binary form, so this equality holds only if the stored form loses no
  // precision.
  EXPECT_EQ(DesCode::GetDesFloat("Rate"), 0.1f);
  EXPECT_EQ(DesCode::GetInt("Absent"), 0);
  EXPECT_FALSE(Prefs::HasKey("Lives")) << "keys are stored encoded";

  DesCode::DeleteDesKey("Lives");
  EXPECT_EQ(DesCode::GetInt("Lives"), 0);
}

TEST_F(DesCodeTest, EncodedPreferenceFaultsAreLogged) {
  LogCapture log;
  DesCode::SetInt("", 1);
  DesCode::SetString("Name", "");
  EXPECT_TRUE(log.Contains("null key"));
  EXPECT_TRUE(log.Contains("null key or null str"));

  // Text and numbers are stored alike, so GetInt can meet text that is no number; it then logs the
  // fault and returns 0.
  DesCode::SetString("Count", "not a number");
  EXPECT_EQ(DesCode::GetInt("Count"), 0);
  EXPECT_TRUE(log.Contains("error change int"));
}

TEST_F(DesCodeTest, ViewFormRoundTrips) {
  EXPECT_NE(DesCode::GetOffset(), 0);
  // The extremes of int are included because the conversion must not lose range at either end.
  for (int value : {0, 1, -1, 999999, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(DesCode::IntToMomey(DesCode::IntToView(value)), value);
  }
  for (float value : {0.0f, -0.5f, 3.1415926f, 1e30f, -1e-30f}) {
    EXPECT_EQ(DesCode::FloatToMoney(DesCode::FloatToView(value)), value);
  }
  int view = DesCode::IntToView(100);
  // IntAdd takes a view and a plain amount and returns a new view, and IntEqual compares a view
  // with a plain value. Neither expects two views.
  view = DesCode::IntAdd(view, 50);
  EXPECT_TRUE(DesCode::IntEqual(view, 150));
  EXPECT_TRUE(DesCode::IsVerify(view));
  EXPECT_FALSE(DesCode::IsVerify(view + 1)) << "a view changed behind the helpers' back";
  float floatView = DesCode::FloatAdd(DesCode::FloatToView(1.5f), 0.25f);
  EXPECT_TRUE(DesCode::FloatEqual(floatView, 1.75f));
}
