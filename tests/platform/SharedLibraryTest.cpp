/*
 * Opens system libraries by a list of candidate names and binds functions from them, checking that
 * failures name what was missing.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/SharedLibrary.h"

namespace orvik {
namespace {

TEST(SharedLibrary, OpensTheFirstNameThatLoadsAndNamesWhatIsMissing) {
  std::string error;
  const SharedLibrary missing({"liborvik-no-such-library.so.9"}, error);
  EXPECT_FALSE(missing.IsOpen());
  EXPECT_NE(error.find("liborvik-no-such-library.so.9"), std::string::npos) << error;

  error.clear();
  const SharedLibrary c({"liborvik-no-such-library.so.9", "libc.so.6"}, error);
  ASSERT_TRUE(c.IsOpen()) << error;
  EXPECT_TRUE(error.empty()) << "a later name that loads is no failure: " << error;
  // Bind fills this pointer, and its type must match the real strlen because the call goes
  // straight through it.
  std::size_t (*length)(const char*) = nullptr;
  ASSERT_TRUE(c.Bind("strlen", length, error)) << error;
  EXPECT_EQ(length("kart"), 4u);

  // A failed Bind leaves the pointer null.
  int (*absent)() = nullptr;
  EXPECT_FALSE(c.Bind("orvik_no_such_call", absent, error));
  EXPECT_EQ(absent, nullptr);
  EXPECT_NE(error.find("orvik_no_such_call"), std::string::npos) << error;
}

}  // namespace
}  // namespace orvik
