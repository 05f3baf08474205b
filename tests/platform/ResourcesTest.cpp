/*
 * Checks how a resource path is turned into a file: which names are tried, in which order, and
 * which paths are refused. The fixture builds a small resource tree in a temporary folder and
 * makes it the root. The tests then load through Resources and compare the text or the log, ending
 * with the second root that is searched when the first has no match.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Resources.h"
#include "support/TestSupport.h"

using namespace orvik;
namespace fs = std::filesystem;

namespace {

// The member temp must stay declared before root, because root is initialised from its path.
class ResourcesTest : public testing::Test {
 protected:
  ResourcesTest() : root(temp.Path() / "resources") {
    Put("Data/ModelData.csv", "csv");
    Put("Data/Both.txt", "txt");
    Put("Data/Both.csv", "csv");
    Put("Config/Storage.json", "{}");
    Put("Road/Road1.bytes", "bytes");
    Put("Plain", "plain");
    Put("Data/Folder.txt", "file beside a folder");
    fs::create_directories(root / "Data/Folder");
    // A real file just outside the root, so a refused path fails because of the refusal and not
    // because there was nothing to find.
    std::ofstream(temp.Path() / "secret.txt") << "outside";
    Resources::SetRoot(root);
  }
  // Both roots outlive a test, and the test of the default root relies on finding them put back.
  ~ResourcesTest() override {
    Resources::SetRoot(ORVIK_DEFAULT_RESOURCE_DIR);
    Resources::SetBuiltRoot(ORVIK_DEFAULT_BUILT_RESOURCE_DIR);
  }

  void Put(const std::string& path, std::string_view text) {
    fs::create_directories((root / path).parent_path());
    std::ofstream(root / path, std::ios::binary) << text;
  }

  test::TempFolder temp;
  fs::path root;
};

}  // namespace

// Data/Both exists as txt and csv, and txt must win. Data/Folder exists as given but is a folder,
// so the search has to go on to Folder.txt.
TEST_F(ResourcesTest, PathIsTriedAsGivenThenWithEachExtensionInTurn) {
  const std::pair<const char*, const char*> cases[] = {
      {"Data/ModelData", "csv"},     {"Data/ModelData.csv", "csv"}, {"Data/Both", "txt"},
      {"Config/Storage", "{}"},      {"Road/Road1", "bytes"},       {"Plain", "plain"},
      {"Data/Folder", "file beside a folder"},
  };
  for (const auto& [path, text] : cases) {
    EXPECT_TRUE(Resources::Exists(path)) << path;
    EXPECT_EQ(Resources::LoadText(path), text) << path;
  }
}

TEST_F(ResourcesTest, MissingResourceLogsAWarningNamingIt) {
  test::LogCapture log;
  EXPECT_FALSE(Resources::LoadText("Data/NoSuchTable"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("Data/NoSuchTable"));
  EXPECT_FALSE(Resources::Exists("Data/NoSuchTable"));
  // A folder alone does not count as a resource.
  EXPECT_FALSE(Resources::Exists("Data"));
}

TEST_F(ResourcesTest, PathsThatClimbOutOfTheRootAreRefused) {
  // Covers climbing at once, climbing after a step down, the bare parent, the empty path and an
  // absolute path.
  for (const char* path : {"../secret", "Data/../../secret", "..", "", "/etc/hostname"}) {
    test::LogCapture log;
    EXPECT_FALSE(Resources::LoadText(path)) << path;
    EXPECT_FALSE(Resources::Exists(path)) << path;
    EXPECT_TRUE(log.Contains("refused")) << path;
  }
}

TEST(Resources, RootIsTheGamesResourceFolderUntilSetOtherwise) {
  EXPECT_EQ(Resources::Root(), fs::path(ORVIK_DEFAULT_RESOURCE_DIR));
  EXPECT_EQ(Resources::Root(), test::SourceDir() / "resources");
}

TEST_F(ResourcesTest, WhatTheRootLacksIsLookedForInTheBuiltResources) {
  const fs::path built = temp.Path() / "built";
  fs::create_directories(built / "Sprites");
  std::ofstream(built / "Sprites/Sheet.txt") << "painted";
  // Plain is present in both roots with different text, which shows which root is asked first.
  std::ofstream(built / "Plain") << "shadowed";
  Resources::SetBuiltRoot(built);
  EXPECT_EQ(Resources::LoadText("Sprites/Sheet"), "painted");
  EXPECT_EQ(Resources::LoadText("Plain"), "plain") << "the shipped resources come first";
  test::LogCapture log;
  // Seen from the main root this path leads to a file that exists. A refused path must not get a
  // second chance in the built root, which would add further log lines.
  EXPECT_FALSE(Resources::LoadText("../built/Plain"));
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 2)
      << "the refusal and the miss, once each: the built resources are not asked";
}
