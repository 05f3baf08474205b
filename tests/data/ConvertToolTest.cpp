/*
 * Checks conversions between text and lists, floats, vectors and maps, with the small list helpers
 * beside them. The list and vector parsers return a result that can be missing, which keeps
 * malformed text apart from a valid empty list. The last two tests turn to the id arithmetic of
 * IDTool and to the typed lookups of ExtensionClass, where a failure gives zero and is known by
 * its log line.
 */
#include "data/ConvertTool.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "data/ExtensionClass.h"
#include "data/IDTool.h"

using namespace orvik;
using namespace orvik::test;

TEST(ConvertToolTest, ArrayToStringJoinsWithoutOuterSeparators) {
  EXPECT_EQ(ConvertTool::AnyTypeArrayToString(std::vector<int>{}, "|"), "");
  EXPECT_EQ(ConvertTool::AnyTypeArrayToString(std::vector<int>{3}, "|"), "3");
  EXPECT_EQ(ConvertTool::AnyTypeArrayToString(std::vector<int>{1, 2}, "|"), "1|2");
  EXPECT_EQ(ConvertTool::AnyTypeArrayToString(std::vector<float>{0.5f, 2.0f, -1.25f}, "*"), "0.5*2*-1.25");
}

// One bad piece rejects the whole list, while empty text is a valid list of no items. Spaces
// around a piece are allowed, as in " 3 ".
TEST(ConvertToolTest, StringToArrayConvertsEveryPieceOrNothing) {
  EXPECT_EQ(ConvertTool::StringToAnyTypeArray<int>("", '|'), std::vector<int>{});
  EXPECT_EQ(ConvertTool::StringToAnyTypeArray<int>("1|-2| 3 ", '|'), (std::vector<int>{1, -2, 3}));
  EXPECT_EQ(ConvertTool::StringToAnyTypeArray<float>("0.5|1e2", '|'), (std::vector<float>{0.5f, 100.0f}));
  // An empty piece in the middle or at the end, a word, a fraction and a comma are all refused.
  // 2147483648 is one above the largest 32-bit int and must fail, not wrap.
  for (const char* bad : {"1||2", "1|", "x", "1.5", "2147483648", "1,5"})
    EXPECT_FALSE(ConvertTool::StringToAnyTypeArray<int>(bad, '|')) << bad;
  EXPECT_FALSE(ConvertTool::StringToAnyTypeArray<float>("nan", '|'));
  EXPECT_FALSE(ConvertTool::StringToAnyTypeArray<float>("1,5", '|')) << "the decimal point is always \".\"";
}

TEST(ConvertToolTest, FloatTextReadsBackExactly) {
  // Compared for exact equality, so the text must carry enough digits for 0.1f as well as for the
  // lowest and the smallest normal float.
  for (float value : {0.1f, 2.5f, 1e7f, -3.4028235e38f, 1.17549435e-38f}) {
    std::string text = ConvertTool::ToText(value);
    EXPECT_EQ(ConvertTool::Parse<float>(text), value) << text;
  }
}

TEST(ConvertToolTest, Vectors) {
  // The flag tells the parser that brackets surround the numbers.
  EXPECT_EQ(ConvertTool::StringToVector3("(1.5, 2, -3)", ',', true), glm::vec3(1.5f, 2.0f, -3.0f));
  // A fourth number is ignored, but too few numbers fail, as does a lone bracket.
  EXPECT_EQ(ConvertTool::StringToVector3("1*2*3*4", '*', false), glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(ConvertTool::StringToVector2("4*5", '*', false), glm::vec2(4.0f, 5.0f));
  EXPECT_FALSE(ConvertTool::StringToVector3("1*2", '*', false));
  EXPECT_FALSE(ConvertTool::StringToVector3("(", ',', true));
  auto points = ConvertTool::StringToVector3Array("0*0*0^1* 2* 3", '^', '*');
  ASSERT_TRUE(points);
  EXPECT_EQ(*points, (std::vector<glm::vec3>{{0, 0, 0}, {1, 2, 3}}));
  EXPECT_EQ(ConvertTool::StringToVector3Array("", '^', '*'), std::vector<glm::vec3>{});
}

// Each entry splits at its first colon, so the address keeps its own. "junk" has no colon and is
// dropped, and the later "a" replaces the earlier one, which leaves two entries.
TEST(ConvertToolTest, ToDictionaryTrimsAndSplits) {
  auto map = ConvertTool::ToDictionary("{a:1;b:http://x;junk;a:2}", ';', '{', '}');
  EXPECT_EQ(map.size(), 2u);
  EXPECT_EQ(map["a"], "2");
  EXPECT_EQ(map["b"], "http://x");
  EXPECT_EQ(ConvertTool::ToDictionary("k:v", ',', '\0', '\0').at("k"), "v");
}

TEST(ConvertToolTest, ArrayUtilities) {
  std::vector<int> list = ConvertTool::AnyTypeArrayAddItem(std::vector<int>{}, 4);
  list = ConvertTool::AnyTypeArrayAddItem(list, 5);
  EXPECT_EQ(list, (std::vector<int>{4, 5}));
  EXPECT_TRUE(ConvertTool::AnyTypeArrayContainItem(list, 5));
  // The helpers return a new list and leave their argument alone: list is still {4, 5} on each
  // line down to the end. An index out of range gives back an equal list.
  EXPECT_EQ(ConvertTool::AnyTypeArrayRemoveItem(list, 4), std::vector<int>{5});
  EXPECT_EQ(ConvertTool::AnyTypeArrayRemoveItemByIndex(list, 0), std::vector<int>{5});
  EXPECT_EQ(ConvertTool::AnyTypeArrayRemoveItemByIndex(list, 7), list);
  EXPECT_EQ(ConvertTool::AnyTypeArrayToStringArray(list), (std::vector<std::string>{"4", "5"}));
}

TEST(ConvertToolTest, ModelIds) {
  // An id is type * 100 + level, so 1203 splits into 12 and 3.
  EXPECT_EQ(IDTool::GetModelType(1203), 12);
  EXPECT_EQ(IDTool::GetModelLevel(1203), 3);
  EXPECT_EQ(IDTool::GetModelLevel(300), 0);
  EXPECT_EQ(IDTool::GetHPStep(250.0f), 2);
  EXPECT_EQ(IDTool::GetProtectStep(90.0f), 2);
}

TEST(ConvertToolTest, ExtensionClass) {
  EXPECT_FALSE(ExtensionClass::ToBool("True"));
  EXPECT_TRUE(ExtensionClass::ToBool("true"));
  EXPECT_TRUE(ExtensionClass::ToBool(1));
  EXPECT_FALSE(ExtensionClass::ToBool(2));

  Json map = {{"count", 3}, {"name", "kart"}, {"rate", 0.5f}};
  EXPECT_EQ(ExtensionClass::Get<int>(&map, "count"), 3);
  EXPECT_EQ(ExtensionClass::Get<std::string>(&map, "name"), "kart");
  EXPECT_EQ(ExtensionClass::Get<float>(&map, "rate"), 0.5f);
  EXPECT_EQ(ExtensionClass::Get<int>(nullptr, "count"), 0);
  // Capturing starts here so that the log holds the wrong type and the absent key, both of which
  // also return 0.
  LogCapture log;
  EXPECT_EQ(ExtensionClass::Get<int>(&map, "name"), 0);
  EXPECT_EQ(ExtensionClass::Get<int>(&map, "speed", false), 0);
  EXPECT_TRUE(log.Contains("Invalid type"));
  EXPECT_TRUE(log.Contains("Can't find key <speed>"));
}
