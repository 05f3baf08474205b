/*
 * Exercises FileTool on real files in the temporary data folder that the fixture makes for each
 * test, with paths given relative to that folder.
 */
#include "data/FileTool.h"

#include <gtest/gtest.h>

#include "data/DataFixture.h"

using namespace orvik;
using namespace orvik::test;

namespace {
class FileToolTest : public DataFixture {};
}  // namespace

TEST_F(FileToolTest, RootPathIsTheDataFolderAndIsRemembered) {
  // This first call also stores the folder in the preferences, which the second half of the test
  // depends on.
  EXPECT_EQ(FileTool::RootPath(), dataFolder.Path().string() + "/");
  EXPECT_EQ(Prefs::GetString("DataPath"), dataFolder.Path().string());

  // With no data folder set, the root has to come from the stored preference, and the loss is
  // logged.
  Files::SetDataFolder({});
  LogCapture log;
  EXPECT_EQ(FileTool::RootPath(), dataFolder.Path().string() + "/");
  EXPECT_TRUE(log.Contains("persistent data folder is missing"));
}

TEST_F(FileToolTest, ReadWriteCopyDelete) {
  ASSERT_TRUE(FileTool::createORwriteFile("notes.txt", "first line\r\nsecond line\n"));
  EXPECT_TRUE(FileTool::IsFileExists("notes.txt"));
  // The flag asks for the first line only, without its "\r\n"; the full read keeps every byte.
  EXPECT_EQ(FileTool::ReadFile("notes.txt", true), "first line");
  EXPECT_EQ(FileTool::ReadFile("notes.txt", false), "first line\r\nsecond line\n");
  EXPECT_EQ(FileTool::ReadFile("absent.txt", false), "");

  ASSERT_TRUE(FileTool::createORwriteFile("other.txt", "other"));
  // Without the overwrite flag an existing target makes the copy fail and stays as it was.
  EXPECT_FALSE(FileTool::CopyFile("notes.txt", "other.txt", false));
  EXPECT_EQ(FileTool::ReadFile("other.txt", false), "other");
  EXPECT_TRUE(FileTool::CopyFile("notes.txt", "other.txt", true));
  EXPECT_EQ(FileTool::ReadFile("other.txt", true), "first line");

  ASSERT_TRUE(FileTool::createORwriteFile("cache/a/b.txt", "deep"));
  EXPECT_TRUE(FileTool::CopyFolder("cache", "copy"));
  EXPECT_EQ(FileTool::ReadFile("copy/a/b.txt", false), "deep");

  EXPECT_TRUE(FileTool::DelectFile("notes.txt"));
  EXPECT_FALSE(FileTool::IsFileExists("notes.txt"));
}
