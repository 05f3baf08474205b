/*
 * Checks that a replay survives being written and read, and that a bad one is refused with a
 * reason that fits. One sample serves both tests: the first compares it field by field after
 * decoding, the second makes one edit at a time to its text. The text ends in a check over what
 * comes before it, so most edits are sealed again to get past that check and reach the rule they
 * are meant to break.
 */
#include "race/replay/ReplayFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using C = PlayerCommand;

ReplayFile Sample() {
  ReplayFile file;
  file.seed = 4;
  file.rules = {0x0123456789abcdefull, 1, 0, 0xffffffffffffffffull};
  file.character = {101, 95.5f, 12.25f, 8.0f};
  file.profile = orvik::Json::object();
  file.profile["GameMode"] = "Level";
  file.profile["SelectedLevel"] = 4;
  file.profile["SelectedModel"] = 101;
  file.steps = 500;
  // Two presses share step 3, which is allowed as long as steps do not go backwards. The last is
  // at 499, the final one of 500 steps counted from 0.
  file.presses = {{3, C::LeftDown}, {3, C::UseProp}, {40, C::LeftUp}, {41, C::Pause}, {300, C::Resume}, {499, C::Shield}};
  file.summary = R"({"level":4,"mode":"DualMeet","fingerprint":"04f01bec9f8a68f2"})";
  return file;
}

// The sample's text with `from` replaced by `to` (the first time it occurs): with `reseal` its
// check is made right again, as a hand-edited file's would be; without, it is a damaged file.
std::string Edited(std::string_view from, std::string_view to, bool reseal = true) {
  std::string text = Sample().Encode();
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
  // Everything from the last "check " on is cut off and Sealed adds a new one for the edited text.
  return reseal ? ReplayFile::Sealed(text.substr(0, text.rfind("check "))) : text;
}

TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
  const ReplayFile file = Sample();
  const std::string text = file.Encode();
  std::string problem;
  const std::optional<ReplayFile> read = ReplayFile::Decode(text, problem);
  ASSERT_TRUE(read) << problem;
  EXPECT_EQ(read->seed, file.seed);
  EXPECT_EQ(read->rules, file.rules);
  EXPECT_EQ(read->character, file.character);
  EXPECT_EQ(read->profile, file.profile);
  EXPECT_EQ(read->steps, file.steps);
  // The sizes must agree before the loop, which indexes both lists by the sample's length.
  ASSERT_EQ(read->presses.size(), file.presses.size());
  for (std::size_t i = 0; i < file.presses.size(); ++i) {
    EXPECT_EQ(read->presses[i].step, file.presses[i].step);
    EXPECT_EQ(read->presses[i].command, file.presses[i].command);
  }
  EXPECT_EQ(read->summary, file.summary);
  // Writing the decoded replay again must give the same text, which also covers number formats and
  // line order.
  EXPECT_EQ(read->Encode(), text);
  EXPECT_LT(text.size(), 1000u) << "a replay is a small file";

  // A race left before its results has no summary line.
  ReplayFile left = Sample();
  left.summary.clear();
  const std::optional<ReplayFile> leftRead = ReplayFile::Decode(left.Encode(), problem);
  ASSERT_TRUE(leftRead) << problem;
  EXPECT_TRUE(leftRead->summary.empty());
}

TEST(ReplayFile, ADamagedCutForeignOrNewerFileIsRefusedWithItsReason) {
  const std::string good = Sample().Encode();
  struct Case {
    std::string text;
    const char* reason;
  };
  // The same LeftUq edit appears twice: unsealed it fails the check as damaged, sealed it gets as
  // far as the command name. Step 500 is refused because 500 steps end at 499, and 39 because it
  // follows 40. Cutting even the last character counts as cut short.
  const Case cases[] = {
      {"", "not a replay file"},
      {"PK\x03\x04 some archive", "not a replay file"},
      {"orvik-kart profile 1\n", "not a replay file"},
      {Edited("replay 1", "replay 2"), "newer version of the game (replay format 2"},
      {Edited("replay 1", "replay x"), "version is not a number"},
      {good.substr(0, good.size() / 2), "cut short"},
      {good.substr(0, good.size() - 1), "cut short"},
      {Edited("40 LeftUp", "40 LeftUq", false), "damaged"},
      {Edited("40 LeftUp", "40 LeftUq"), "no command the game knows"},
      {Edited("41 Pause", "39 Pause"), "out of order"},
      {Edited("499 Shield", "500 Shield"), "out of order"},
      {Edited("seed 4", "seed -4"), "seed is not a number"},
      {Edited("rules 0123456789abcdef 0000000000000001 0000000000000000 ffffffffffffffff",
              "rules 0000000000000000 0000000000000000 0000000000000000 0000000000000000"),
       "stands at zero"},
      {Edited("rules 0123456789abcdef", "rules 0123456789ABCDEF"), "16 hex digits"},
      {Edited("character 101 95.5 12.25 8", "character 101 95.5 nan 8"), "character line"},
      {Edited("profile {", "profile ["), "not a JSON object"},
      {Edited("steps 500", "steps 99999999999"), "step count is out of range"},
      {Edited("seed 4\n", ""), "seed line is missing"},
      {Edited("summary {", "3 LeftDown\nsummary {"), "out of order"},
      {Edited("\ncheck", "\n5 LeftDown\ncheck"), "follows the summary"},
  };
  for (const Case& c : cases) {
    std::string problem;
    EXPECT_FALSE(ReplayFile::Decode(c.text, problem)) << c.reason;
    // The reason is searched for within the message, so the wording around it may change.
    EXPECT_NE(problem.find(c.reason), std::string::npos) << "expected \"" << c.reason << "\", got \"" << problem << "\"";
  }
  std::string problem;
  // One byte over the limit is enough. The text is no replay either, so the message shows that the
  // size is looked at first.
  EXPECT_FALSE(ReplayFile::Decode(std::string(ReplayFile::kMaxBytes + 1, 'x'), problem));
  EXPECT_NE(problem.find("larger"), std::string::npos);
}

}  // namespace
