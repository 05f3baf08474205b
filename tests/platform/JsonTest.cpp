/*
 * Checks how JsonText turns text into a Json tree, reads typed values out of it and writes it
 * back. Most cases run text through Parse and compare the Dump, so that a number's kind, integer
 * or float, has to survive the trip as well as its value. Refused input gives an empty result and
 * an error in the log, which a LogCapture set up before the Parse collects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/Device.h"
#include "platform/Json.h"
#include "support/TestSupport.h"

using namespace orvik;

namespace {
enum class Kind { Int, Float, Other };

// is_number_integer is true for unsigned values too, so 3000000000 counts as Int here although
// GetInt refuses it.
Kind KindOf(const Json& value) {
  if (value.is_number_integer()) return Kind::Int;
  if (value.is_number_float()) return Kind::Float;
  return Kind::Other;
}
}  // namespace

TEST(Json, DecimalPointDecidesBetweenIntegerAndFloat) {
  struct Case {
    const char* number;
    Kind kind;
    std::int32_t asInt;  // what GetInt gives, with -1 as the fallback
    float asFloat;       // what GetFloat gives
    const char* written;
  };
  // The lowest 32-bit value is spelled -2147483647 - 1 because 2147483648 alone does not fit an
  // int. As a float, 2147483647 rounds to 2147483648, so that row compares rounded values.
  const Case cases[] = {
      {"5", Kind::Int, 5, 5.0f, "5"},
      {"-5", Kind::Int, -5, -5.0f, "-5"},
      {"0", Kind::Int, 0, 0.0f, "0"},
      {"2147483647", Kind::Int, 2147483647, 2147483647.0f, "2147483647"},
      {"-2147483648", Kind::Int, -2147483647 - 1, -2147483648.0f, "-2147483648"},
      {"5.0", Kind::Float, -1, 5.0f, "5.0"},
      {"0.1", Kind::Float, -1, 0.1f, "0.1"},
      {"-0.25", Kind::Float, -1, -0.25f, "-0.25"},
      {"1e3", Kind::Float, -1, 1000.0f, "1000.0"},
      // Past the signed range: held unsigned, so GetInt refuses it rather than wrapping.
      {"3000000000", Kind::Int, -1, 3e9f, "3000000000"},
      // Past 32 bits altogether: the library reads a float.
      {"5000000000", Kind::Float, -1, 5e9f, "5e+09"},
      {"-3000000000", Kind::Float, -1, -3e9f, "-3e+09"},
  };
  // No row holds the number -1, so reading -1 back means the fallback was used.
  for (const Case& test : cases) {
    SCOPED_TRACE(test.number);
    const auto document = JsonText::Parse(std::string("{\"v\":") + test.number + "}", "test");
    ASSERT_TRUE(document);
    EXPECT_EQ(KindOf(document->at("v")), test.kind);
    EXPECT_EQ(JsonText::GetInt(*document, "v", -1), test.asInt);
    EXPECT_EQ(JsonText::GetFloat(*document, "v", -1.0f), test.asFloat);
    EXPECT_EQ(JsonText::Dump(*document), std::string("{\"v\":") + test.written + "}");
  }
}

// Large and tiny floats take the exponent form, which reads back as a float just the same.
TEST(Json, FloatsAreWrittenShortestAndNeverAsABareInteger) {
  // Plain digits hold up to 999999.0 and one million switches to the exponent form; negative zero
  // keeps its sign.
  const std::pair<float, const char*> cases[] = {
      {1.0f, "1.0"},       {0.1f, "0.1"},       {-2.5f, "-2.5"},   {100.0f, "100.0"},
      {0.3f, "0.3"},       {-0.0f, "-0.0"},     {999999.0f, "999999.0"},  {1000000.0f, "1e+06"},
      {16777216.0f, "1.6777216e+07"},           {1e-7f, "1e-07"},  {0.0001f, "0.0001"},
      {std::numeric_limits<float>::max(), "3.4028235e+38"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(JsonText::Dump(Json(value)), text);
}

TEST(Json, EveryFiniteFloatReadsBackBitForBitAsAFloat) {
  RandomStream random(7);
  int checked = 0;
  while (checked < 20000) {
    const std::uint32_t bits = random.NextU32();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    // Random bits also form infinities and NaNs, which JSON has no way to write. They are skipped
    // before counting, so 20000 finite values are still tested.
    if (!std::isfinite(value)) continue;
    ++checked;
    const auto back = JsonText::Parse(JsonText::Dump(Json::array({value})), "round trip");
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->at(0).is_number_float()) << JsonText::Dump(Json(value));
    const float read = back->at(0).get<float>();
    std::uint32_t readBits;
    std::memcpy(&readBits, &read, sizeof readBits);
    // Bits are compared instead of values because -0.0 == 0.0 would hide a lost sign.
    ASSERT_EQ(readBits, bits) << JsonText::Dump(Json(value));
  }
}

TEST(Json, DocumentKeepsMemberOrderAndTypesThroughAWriteAndRead) {
  // The text is already in the compact form Dump writes, so plain string equality covers
  // everything: sorted members would put alpha first, and 2.0 read as an integer would come back
  // as 2.
  const std::string text = R"({"zeta":1,"alpha":2.0,"mid":"é","list":[1,1.5,true,null],"o":{}})";
  const auto document = JsonText::Parse(text, "test");
  ASSERT_TRUE(document);
  EXPECT_EQ(JsonText::Dump(*document), text);
}

TEST(Json, BrokenDocumentGivesNothingAndALogLineNamingIt) {
  // The explicit length 3 keeps the NUL byte in the last string. Built without it, the string
  // would end at {} and be a valid document.
  const std::string cases[] = {"",   "{",         R"({"a":})", "[1,2",       "{} x",
                               "nul", R"({"a":1,})", "\"\x01\"", std::string("{}\0{", 3)};
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    test::LogCapture log;
    EXPECT_FALSE(JsonText::Parse(text, "Data/Broken"));
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Data/Broken"));
    EXPECT_TRUE(log.Contains("not valid JSON")) << log.Lines()[0].second;
  }
}

TEST(Json, TypedReadsGiveTheFallbackForMissingOrOtherMembers) {
  // Kinds are not converted into each other: 2.5 is not cut to 2, true is not 1, and null is not
  // an empty string.
  const auto document = JsonText::Parse(R"({"i":3,"f":2.5,"b":true,"s":"x","n":null})", "test");
  ASSERT_TRUE(document);
  EXPECT_EQ(JsonText::GetInt(*document, "f", 7), 7);
  EXPECT_EQ(JsonText::GetInt(*document, "s", 7), 7);
  EXPECT_EQ(JsonText::GetInt(*document, "missing", 7), 7);
  EXPECT_EQ(JsonText::GetFloat(*document, "b", 7.0f), 7.0f);
  EXPECT_EQ(JsonText::GetBool(*document, "i", false), false);
  EXPECT_EQ(JsonText::GetBool(*document, "b", false), true);
  EXPECT_EQ(JsonText::GetString(*document, "i", "none"), "none");
  EXPECT_EQ(JsonText::GetString(*document, "n", "none"), "none");
  EXPECT_EQ(JsonText::GetString(*document, "s", "none"), "x");
  // A root that is no object has no members to look up, so it gives the fallback as well.
  EXPECT_EQ(JsonText::GetInt(Json::array({1}), "i", 7), 7);
  EXPECT_EQ(JsonText::GetString(Json(), "s", "none"), "none");
}

TEST(Json, BrokenUtf8IsWrittenWithReplacementMarksInsteadOfThrowing) {
  Json value = Json::object();
  // The byte FF cannot occur in UTF-8. The literal is split because b is a hex digit and would
  // otherwise be read as part of the escape.
  value["name"] = std::string("a\xFF" "b");
  EXPECT_EQ(JsonText::Dump(value), "{\"name\":\"a\xEF\xBF\xBD" "b\"}");
}

// The writer and the destructor recurse, so depth is refused while reading: a hostile
// document deep enough to exhaust the stack never becomes a tree.
TEST(Json, NestingPastTheLimitIsRefused) {
  auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  ASSERT_TRUE(JsonText::Parse(nested(JsonText::kMaxDepth), "deep"));
  for (const std::size_t depth : {JsonText::kMaxDepth + 1, std::size_t{60000}}) {
    SCOPED_TRACE(depth);
    test::LogCapture log;
    EXPECT_FALSE(JsonText::Parse(nested(depth), "deep"));
    EXPECT_TRUE(log.Contains("nested deeper than 64 levels"));
  }
  // Objects nest through a separate bracket, so they get their own check. The text is well formed,
  // which leaves depth as the reason to refuse it.
  std::string deepObject;
  for (int i = 0; i < 60000; ++i) deepObject += "{\"a\":";
  EXPECT_FALSE(JsonText::Parse(deepObject + "1" + std::string(60000, '}'), "deep"));
}

// A number past what a float holds costs only its own place, with a log line naming it.
TEST(Json, ANumberOutOfRangeIsLeftOutAlone) {
  struct Case {
    const char* text;
    const char* kept;
    int dropped;
  };
  // A dropped object member disappears, while a dropped array element becomes null so that those
  // after it keep their index. 1e39 is past the float maximum of about 3.4e38; 1e-50 merely rounds
  // to 0.0 and is not counted.
  const Case cases[] = {
      {R"({"SoundVolume":1e300,"Coins":5})", R"({"Coins":5})", 1},
      {R"({"a":-1e400,"b":{"c":1e39}})", R"({"b":{}})", 2},
      {R"([1,1e300,3])", R"([1,null,3])", 1},
      {R"({"tiny":1e-50,"big":3.4e38})", R"({"tiny":0.0,"big":3.4e+38})", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    test::LogCapture log;
    // Starting at -1 shows that Parse writes the count even when it drops nothing.
    int dropped = -1;
    const auto document = JsonText::Parse(c.text, "Data/Numbers", &dropped);
    ASSERT_TRUE(document);
    EXPECT_EQ(JsonText::Dump(*document), c.kept);
    EXPECT_EQ(dropped, c.dropped);
    EXPECT_EQ(log.Count(LogLevel::Error), c.dropped);
    if (c.dropped) {
      EXPECT_TRUE(log.Contains("out of range; it is left out"));
    }
  }
}

TEST(Json, IntegersPastTheSignedRangeAreNoInts) {
  const auto document = JsonText::Parse(R"({"a":2147483647,"b":3000000000,"c":-2147483649,"d":5000000000})", "t");
  ASSERT_TRUE(document);
  EXPECT_EQ(JsonText::ToInt(document->at("a")), 2147483647);
  // The three fail in different ways: b is held unsigned, c is one below the lowest 32-bit value,
  // and d became a float.
  for (const char* key : {"b", "c", "d"}) EXPECT_FALSE(JsonText::ToInt(document->at(key))) << key;
  EXPECT_TRUE(document->at("b").is_number_unsigned());
  EXPECT_TRUE(document->at("d").is_number_float());
}
