// The tutorial's shipped content: a tip for every step that shows one, in words that name
// the player's keys and fit on the screen, and the race's lessons on the roads of the levels
// that teach them.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/tables/GameLevelData.h"
#include "data/tables/GuideTextData.h"
#include "data/tables/ItemGroupData.h"
#include "platform/InputBindings.h"
#include "platform/Render.h"
#include "props/pickups/GuideItem.h"
#include "ui/guide/GuideSteps.h"

using namespace orvik;

namespace {

// Checks the tutorial's tip texts and the guide marks laid on the roads of the first two levels.
// Tips are run through GuideSteps::WithBindings, the step that puts key names in place of the
// {Action} marks, and the result is measured. For the marks, MarksOfLevels goes from a level to
// its groups and from those to their items, keeping the guide steps in road order for the last
// test to compare. The fixture resets the three tables involved before and after a test.
class GuideContentTest : public test::DataFixture {
 protected:
  GuideContentTest() { Reset(); }
  ~GuideContentTest() override { Reset(); }
  static void Reset() {
    GuideTextData::ResetInstance();
    GameLevelData::ResetInstance();
    ItemGroupData::ResetInstance();
  }
};

TEST_F(GuideContentTest, EveryTipTheTutorialShowsIsThereNamesRealKeysAndFitsOnTheScreen) {
  GuideTextData& tips = GuideTextData::Instance();
  const glm::vec2 half = InterfaceSpace::kReferenceSize * 0.5f;
  // The ids are listed by hand, so a tip added to the tutorial is not covered until its id is
  // added here.
  for (const int id : {1, 2, 3, 4, 8, 9, 10, 11, 12, 15}) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(tips.HasKey("Text", std::to_string(id)));
    EXPECT_TRUE(tips.GetIsShow(id));
    const std::string text = tips.GetText(id);
    const std::string words = GuideSteps::WithBindings(text);
    // WithBindings leaves a mark it can't resolve as it stands, as the {Nowhere} case at the end
    // of this test shows. A brace still present after the substitution therefore means a misspelt
    // action.
    EXPECT_EQ(words.find('{'), std::string::npos) << "every {Action} names an action: " << text;
    EXPECT_NE(text.find('{'), std::string::npos) << "the tip says which key to press: " << text;
    // The length is taken after the substitution, because a key's name can be longer or shorter
    // than its mark. size() counts bytes, so a non-ASCII character weighs more than one.
    EXPECT_LE(words.size(), 110u) << "four lines of the bubble at most: " << words;
    const glm::vec3 at = tips.GetPosition(id);
    // The bubble is 440 by 118 units round its position.
    EXPECT_LE(std::abs(at.x) + 220.0f, half.x) << "inside the screen's width";
    // Positions are measured from the middle of the screen, hence half the bubble is added to the
    // distance: 440 / 2 = 220 and 118 / 2 = 59. A bubble at y = -200 reaches 259 units from the
    // centre, which must not exceed half the reference height.
    EXPECT_LE(std::abs(at.y) + 59.0f, half.y) << "inside the screen's height";
    const float mirror = tips.GetXScale(id);
    EXPECT_TRUE(mirror == 1.0f || mirror == -1.0f);
  }
  EXPECT_EQ(GuideSteps::WithBindings("Press {Left}, {FireProp} or {Nowhere}"),
            "Press Left arrow, Space or {Nowhere}");
}

// Each level's marks, in the order its road lays them (the opening group first).
std::map<int, std::vector<GameGuideStep>> MarksOfLevels(std::initializer_list<int> levels) {
  // A level gets an entry when its first mark is added, so a level without marks is absent from
  // the result instead of holding an empty list.
  std::map<int, std::vector<GameGuideStep>> marks;
  GameLevelData& levelTable = GameLevelData::Instance();
  ItemGroupData& groups = ItemGroupData::Instance();
  for (const int level : levels)
    for (const std::string& group : levelTable.GetGroupIDList(level))
      for (const ItemContentStru& item : groups.GetContentList(std::stoi(group))) {
        if (item.prefabName != GuideItem::kPrefabName) continue;
        // The step number follows the '&' in the item's extra text: "x&3" gives step 3. The cast
        // doesn't check that the number is a declared step.
        const std::size_t split = item.otherInfo.find('&');
        EXPECT_NE(split, std::string::npos) << "group " << group << ": \"" << item.otherInfo << "\"";
        // The expectation above doesn't stop the function, and gtest's fatal assertions can't be
        // used where a value is returned. Without this test npos + 1 would wrap to 0 and the whole
        // text would be parsed as the number.
        if (split != std::string::npos) marks[level].push_back(static_cast<GameGuideStep>(std::stoi(item.otherInfo.substr(split + 1))));
      }
  return marks;
}

TEST_F(GuideContentTest, TheFirstTwoLevelsLayTheirLessonsInTheOrderTheyTeachThem) {
  const auto marks = MarksOfLevels({1, 2});
  using G = GameGuideStep;
  // Has to come before the at() calls, which throw for a level that has no marks.
  ASSERT_TRUE(marks.count(1) && marks.count(2));
  const std::vector<G>& first = marks.at(1);
  ASSERT_GE(first.size(), 3u);
  EXPECT_EQ(first[0], G::Left);
  EXPECT_EQ(first[1], G::Right);
  // Building a set folds repeats together, so the road may hold one or many marks after the second
  // as long as they are all UseCurProp.
  EXPECT_EQ(std::set<G>(first.begin() + 2, first.end()), std::set<G>{G::UseCurProp})
      << "after steering, the prop a box gave";
  EXPECT_EQ((std::vector<G>(marks.at(2).begin(), marks.at(2).begin() + 2)), (std::vector<G>{G::UseFlyBmob, G::UseSpeedup}));
}

}  // namespace
