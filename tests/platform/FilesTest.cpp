/*
 * Exercises name-based file access below one data folder, running against a real temporary folder
 * on disk. The data folder is process-wide state, so the fixture points it at a subfolder of the
 * temporary one and clears it again at the end. Tests save by name, read back, and then list the
 * whole temporary folder to prove that no temporary or stray file was left. Failures are provoked
 * with real means, such as a file size limit, a blocking directory or a symbolic link, and the
 * captured log is checked alongside the result.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "platform/Device.h"
#include "platform/Files.h"
#include "support/TestSupport.h"

using namespace orvik;
namespace fs = std::filesystem;

namespace {

class FilesTest : public testing::Test {
 protected:
  FilesTest() : data(temp.Path() / "data") {
    fs::create_directories(data);
    Files::SetDataFolder(data);
  }
  ~FilesTest() override { Files::SetDataFolder({}); }

  static void Put(const fs::path& path, std::string_view text) { std::ofstream(path, std::ios::binary) << text; }

  // Everything below the temporary folder, data folder included, so that a test can see that
  // nothing appeared beside it.
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(temp.Path()))
      names.push_back(fs::relative(entry.path(), temp.Path()).string());
    // Directory iteration has no specified order, so the names are sorted to compare equal with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Must stay declared before data: members are initialised in declaration order, and data is
  // built from temp.Path().
  test::TempFolder temp;
  fs::path data;
};

// Lowers the largest file this process may write, so a write fails part way like on a full
// disk, and puts the limit back afterwards.
class FileSizeLimit {
 public:
  // The default action of SIGXFSZ ends the process, so it is ignored and the write returns an
  // error instead. Only the soft limit is lowered; the hard limit stays, which lets the destructor
  // raise the soft one again without privileges.
  explicit FileSizeLimit(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit lowered = saved;
    lowered.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved); }

 private:
  rlimit saved{};
};

}  // namespace

TEST_F(FilesTest, TextWrittenIsReadBackWholeAndByFirstLine) {
  // The explicit length keeps the NUL and what follows it: 7 bytes to the end of the first line, 7
  // more for the second, the NUL, then 5 make 20. Without it the text would stop at the NUL.
  const std::string text = std::string("first\r\nsecond\n\0third", 20);
  ASSERT_TRUE(Files::WriteAtomic("PlayerData", text));
  EXPECT_TRUE(Files::Exists("PlayerData"));
  EXPECT_EQ(Files::ReadAll("PlayerData"), text);
  EXPECT_EQ(Files::ReadFirstLine("PlayerData"), "first");
  ASSERT_TRUE(Files::WriteAtomic("PlayerData", "only"));
  EXPECT_EQ(Files::ReadFirstLine("PlayerData"), "only");
  EXPECT_EQ(Files::ReadAll("PlayerData"), "only");
  ASSERT_TRUE(Files::WriteAtomic("Images/picture.png", "png"));
  EXPECT_EQ(Files::ReadAll("Images/picture.png"), "png");
  // The Images folder was created by the save itself, and no temporary file remains next to either
  // saved file.
  EXPECT_EQ(Listing(), (std::vector<std::string>{"data", "data/Images", "data/Images/picture.png", "data/PlayerData"}));
}

TEST_F(FilesTest, RenameCopyAndRemoveWorkInsideTheFolder) {
  ASSERT_TRUE(Files::WriteAtomic("a", "A"));
  ASSERT_TRUE(Files::Copy("a", "b"));
  ASSERT_TRUE(Files::WriteAtomic("c", "old"));
  // The target exists already with "old" in it, so this also checks that a rename replaces it.
  ASSERT_TRUE(Files::Rename("b", "c"));
  EXPECT_EQ(Files::ReadAll("c"), "A");
  EXPECT_FALSE(Files::Exists("b"));
  EXPECT_TRUE(Files::Remove("a"));
  EXPECT_TRUE(Files::Remove("a")) << "nothing left to remove is not a failure";
  EXPECT_FALSE(Files::Exists("a"));

  test::LogCapture log;
  EXPECT_FALSE(Files::Rename("missing", "d"));
  EXPECT_FALSE(Files::Copy("missing", "d"));
  EXPECT_FALSE(Files::ReadAll("missing"));
  EXPECT_FALSE(Files::Exists("d"));
  EXPECT_EQ(log.Lines().size(), 3u);
}

TEST_F(FilesTest, RefusedNamesReachNothingOutsideTheFolder) {
  Put(temp.Path() / "outside", "keep");
  // The names cover an empty one, an absolute one, and ones that climb out directly or after a
  // harmless first part. "a/.." ends at the data folder itself, and the last holds a NUL at which
  // a system call would cut the name to "a".
  const std::string names[] = {"",         "/etc/passwd", "../outside",  "..",
                               "a/../../outside", "a/..",  "./../outside", std::string("a\0b", 3)};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    test::LogCapture log;
    EXPECT_FALSE(Files::PathOf(name));
    EXPECT_FALSE(Files::WriteAtomic(name, "written"));
    EXPECT_FALSE(Files::ReadAll(name));
    EXPECT_FALSE(Files::Exists(name));
    EXPECT_FALSE(Files::Remove(name));
    EXPECT_FALSE(Files::Rename("kept", name));
    // One error for each of the six calls above, so a refusal is never silent, not even from
    // Exists.
    EXPECT_EQ(log.Count(LogLevel::Error), 6);
    EXPECT_TRUE(log.Contains("refused the name"));
  }
  EXPECT_EQ(Listing(), (std::vector<std::string>{"data", "outside"}));
  // ReadFile takes a whole path rather than a name, so it can look at the file beside the data
  // folder.
  EXPECT_EQ(Files::ReadFile(temp.Path() / "outside"), "keep");
}

TEST_F(FilesTest, NamesThatStayInsideAreAccepted) {
  EXPECT_EQ(Files::PathOf("Images/a.png"), data / "Images/a.png");
  // Paths compare part by part, so this also shows that the "." is kept and the path is not
  // normalised.
  EXPECT_EQ(Files::PathOf("a/./b"), data / "a/./b");
  // Two leading dots alone do not climb; only a part that is exactly ".." does.
  EXPECT_EQ(Files::PathOf("..hidden"), data / "..hidden");
}

TEST_F(FilesTest, NoDataFolderRefusesEveryName) {
  Files::SetDataFolder({});
  test::LogCapture log;
  EXPECT_FALSE(Files::WriteAtomic("prefs.json", "{}"));
  EXPECT_TRUE(log.Contains("no folder"));
  // An empty folder joined with the name would give a relative path, so a stray temporary file
  // would show up in the working directory.
  EXPECT_FALSE(fs::exists("prefs.json.tmp"));
}

TEST_F(FilesTest, LeftoverPartialSaveNeitherHidesTheOldFileNorStaysAfterTheNextSave) {
  ASSERT_TRUE(Files::WriteAtomic("PlayerData", "old and whole"));
  // Stands in for a save that was interrupted after writing some of its temporary file but before
  // that file took the real name.
  Put(data / "PlayerData.tmp", "new but cut");
  EXPECT_EQ(Files::ReadAll("PlayerData"), "old and whole");
  ASSERT_TRUE(Files::WriteAtomic("PlayerData", "new"));
  EXPECT_EQ(Files::ReadAll("PlayerData"), "new");
  EXPECT_EQ(Listing(), (std::vector<std::string>{"data", "data/PlayerData"}));
}

TEST_F(FilesTest, WriteThatFailsPartWayLeavesTheOldFileWhole) {
  ASSERT_TRUE(Files::WriteAtomic("PlayerData", "old and whole"));
  test::LogCapture log;
  {
    // The 100000 bytes pass the 64-byte limit, so the write breaks off after it has begun. The
    // inner block restores the limit before the checks that follow.
    FileSizeLimit limit(64);
    EXPECT_FALSE(Files::WriteAtomic("PlayerData", std::string(100000, 'x')));
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(Files::ReadAll("PlayerData"), "old and whole");
  EXPECT_EQ(Listing(), (std::vector<std::string>{"data", "data/PlayerData"})) << "the cut temporary file is gone";
}

TEST_F(FilesTest, WriteThatCannotStartLeavesTheOldFileWhole) {
  ASSERT_TRUE(Files::WriteAtomic("PlayerData", "old and whole"));
  // A directory at the temporary name cannot be opened for writing, and the folder inside it keeps
  // a plain remove from clearing it away.
  fs::create_directories(data / "PlayerData.tmp/blocked");
  test::LogCapture log;
  EXPECT_FALSE(Files::WriteAtomic("PlayerData", "new"));
  EXPECT_TRUE(log.Contains("cannot create"));
  EXPECT_EQ(Files::ReadAll("PlayerData"), "old and whole");
}

TEST_F(FilesTest, MoveAsideKeepsEveryUnreadableFileUnderItsOwnName) {
  // Fixes the time zone so that a stamp made from local time reads the same on every machine.
  setenv("TZ", "UTC", 1);
  tzset();
  Device::SetFixedNow(1709210096);  // 2024-02-29 12:34:56 UTC
  ASSERT_TRUE(Files::WriteAtomic("PlayerData", "first"));
  EXPECT_EQ(Files::MoveAside("PlayerData"), "PlayerData.unreadable-20240229-123456");
  ASSERT_TRUE(Files::WriteAtomic("PlayerData", "second"));
  // The clock still stands at the same second, so the plain stamped name is taken and "-2" is
  // added. Being a copy, it leaves PlayerData in place, as the later read shows.
  EXPECT_EQ(Files::CopyAside("PlayerData"), "PlayerData.unreadable-20240229-123456-2");
  Device::SetFixedNow(0);
  EXPECT_EQ(Files::ReadAll("PlayerData.unreadable-20240229-123456"), "first");
  EXPECT_EQ(Files::ReadAll("PlayerData.unreadable-20240229-123456-2"), "second");
  EXPECT_EQ(Files::ReadAll("PlayerData"), "second");
  test::LogCapture log;
  EXPECT_FALSE(Files::MoveAside("missing"));
}

// A link planted at the temporary name must not send the data anywhere: the link is replaced
// by a file of our own and what it pointed at stays as it was.
TEST_F(FilesTest, APlantedLinkAtTheTemporaryNameIsNeverFollowed) {
  const fs::path outside = temp.Path() / "outside";
  Put(outside, "not yours");
  for (const char* planted : {"PlayerData.tmp", "prefs.json.tmp"}) {
    SCOPED_TRACE(planted);
    fs::create_symlink(outside, data / planted);
    // Drops the four characters of ".tmp" to get the name to save under: "prefs.json.tmp" becomes
    // "prefs.json".
    const std::string target = std::string(planted).substr(0, std::string(planted).size() - 4);
    ASSERT_TRUE(Files::WriteAtomic(target, "saved"));
    EXPECT_EQ(Files::ReadAll(target), "saved");
    EXPECT_FALSE(fs::is_symlink(data / target));
    // symlink_status looks at the link itself; a plain exists would follow it and report on the
    // target instead.
    EXPECT_FALSE(fs::exists(fs::symlink_status(data / planted)));
  }
  EXPECT_EQ(*Files::ReadFile(outside), "not yours");
  // A link to nothing is a case of its own: opening it for creation would make the file it points
  // at.
  fs::create_symlink(temp.Path() / "nowhere", data / "Dangling.tmp");
  ASSERT_TRUE(Files::WriteAtomic("Dangling", "saved"));
  EXPECT_FALSE(fs::exists(temp.Path() / "nowhere"));
}
