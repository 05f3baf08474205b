#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/DataFolderLock.h"
#include "support/TestSupport.h"

using namespace orvik;

// The lock belongs to one open file: another holder (here the test, as a second instance
// would) keeps the folder, and letting go frees it.
TEST(DataFolderLock, ASecondHolderIsToldTheFolderIsInUse) {
  test::TempFolder folder;
  std::string reason;
  ASSERT_EQ(DataFolderLock::Acquire(folder.Path(), reason), DataFolderLock::Result::Locked);
  const std::string lockFile = (folder.Path() / DataFolderLock::kFileName).string();
  const int other = ::open(lockFile.c_str(), O_RDWR);
  ASSERT_GE(other, 0);
  EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "this process holds it";
  DataFolderLock::Release();
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);

  EXPECT_EQ(DataFolderLock::Acquire(folder.Path(), reason), DataFolderLock::Result::InUse);
  EXPECT_NE(reason.find("another Orvik Kart is using the data folder"), std::string::npos) << reason;
  ::close(other);
  EXPECT_EQ(DataFolderLock::Acquire(folder.Path(), reason), DataFolderLock::Result::Locked);
  DataFolderLock::Release();
}

TEST(DataFolderLock, AFolderThatCannotHoldALockIsReportedNotFatal) {
  std::string reason;
  EXPECT_EQ(DataFolderLock::Acquire("/proc", reason), DataFolderLock::Result::Unlocked);
  EXPECT_FALSE(reason.empty());
}
