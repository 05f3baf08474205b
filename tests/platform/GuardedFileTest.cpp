/*
 * Follows one guarded file through a series of saves and checks which of its two copies, the file
 * and its .bak, gets written. Inode numbers reveal a rewrite even when the text stays the same.
 * The steps build on each other, since each save depends on what the previous ones left on disk.
 */
#include "platform/GuardedFile.h"

#include <sys/stat.h>

#include <string>

#include <gtest/gtest.h>

#include "platform/Files.h"
#include "platform/SaveFailures.h"
#include "support/TestSupport.h"

using namespace orvik;

namespace {

class GuardedFileTest : public testing::Test {
 protected:
  GuardedFileTest() {
    Files::SetDataFolder(temp.Path());
    SaveFailures::Reset();
  }
  ~GuardedFileTest() override {
    SaveFailures::Reset();
    Files::SetDataFolder({});
  }

  // A file written again is a new file put in place of the old one, under a new number.
  ino_t Inode(const std::string& name) const {
    // Zero stands for a file that does not exist.
    struct stat status {};
    return ::stat((temp.Path() / name).c_str(), &status) == 0 ? status.st_ino : 0;
  }
  std::string Text(const std::string& name) const { return Files::ReadAll(name).value_or("(none)"); }

  test::TempFolder temp;
  // Built before the constructor body sets the data folder. The first text names the file on disk,
  // the second is the name its failures are reported under.
  GuardedFile file{"Saved", "The saved file"};
};

}  // namespace

TEST_F(GuardedFileTest, ASaveThatChangesNothingWritesOnlyWhatTheLastGoodCopyLacks) {
  ASSERT_TRUE(file.Save("one"));
  const ino_t first = Inode("Saved");
  // There was no earlier text to keep, so the first save makes no backup.
  EXPECT_EQ(Inode("Saved.bak"), 0u);

  ASSERT_TRUE(file.Save("one"));
  EXPECT_EQ(Inode("Saved"), first) << "the file already held the text";
  EXPECT_EQ(Text("Saved.bak"), "one") << "the last good copy is made as a save would have made it";

  const ino_t backup = Inode("Saved.bak");
  ASSERT_TRUE(file.Save("one"));
  EXPECT_EQ(Inode("Saved"), first);
  EXPECT_EQ(Inode("Saved.bak"), backup) << "both copies hold the text already: nothing is written";
  EXPECT_FALSE(SaveFailures::AnyFailing());

  ASSERT_TRUE(file.Save("two"));
  EXPECT_NE(Inode("Saved"), first) << "a change is written";
  EXPECT_EQ(Text("Saved"), "two");
  EXPECT_EQ(Text("Saved.bak"), "one") << "and the text it replaced is kept";
  ASSERT_TRUE(file.Save("two"));
  EXPECT_EQ(Text("Saved.bak"), "two");

  file.Block("kept as it is");
  EXPECT_FALSE(file.Save("two")) << "a blocked file refuses even a save that would change nothing";
  EXPECT_TRUE(SaveFailures::IsFailing("The saved file"));
}
