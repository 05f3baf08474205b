/*
 * Checks the settings store through its file: values and their types survive a save and a load,
 * only real changes mark the store dirty, and failed or interrupted saves lose nothing already
 * saved. Further tests feed it damaged, partly readable and missing files, and check what is kept
 * aside, what is restored and what is logged. Prefs, Files, SaveFailures and Device are used
 * through static calls, so the fixture points them at a temporary folder and resets them around
 * each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/Prefs.h"
#include "platform/SaveFailures.h"
#include "support/TestSupport.h"

using namespace orvik;
namespace fs = std::filesystem;

namespace {

// The member temp is built before the constructor body runs and destroyed after the destructor
// body, so the folder exists for as long as Files points at it.
class PrefsTest : public testing::Test {
 protected:
  PrefsTest() {
    Files::SetDataFolder(temp.Path());
    Prefs::Reset();
    SaveFailures::Reset();
  }
  // The store, the failure record, the data folder and the clock would otherwise carry over into
  // later tests in the same process.
  ~PrefsTest() override {
    Prefs::Reset();
    SaveFailures::Reset();
    Files::SetDataFolder({});
    Device::SetFixedNow(0);
  }

  // Dropping the memory first means that whatever is read afterwards came from disk.
  static void ReloadFromDisk() {
    Prefs::Reset();
    Prefs::Load();
  }

  fs::path File(std::string_view name) const { return temp.Path() / name; }

  test::TempFolder temp;
};

}  // namespace

TEST_F(PrefsTest, EntriesComeBackWithTheTypeTheyWereSetWith) {
  Prefs::SetInt("Coins", 5);
  // The smallest int is written as a subtraction because 2147483648 is too large for an int
  // literal.
  Prefs::SetInt("Debt", -2147483647 - 1);
  // A whole number stored as a float is the hard case: written as a bare 1 it could come back as
  // an int. Further down, GetInt on this key must still give its fallback.
  Prefs::SetFloat("Volume", 1.0f);
  // 0.1 has no exact binary form, and the check below is for equality, so the saved digits must
  // lead back to the very same float.
  Prefs::SetFloat("Tenth", 0.1f);
  Prefs::SetString("Name", "Zoë 速度");
  Prefs::SetString("Empty", "");
  Prefs::SetString("Digits", "42");
  ASSERT_TRUE(Prefs::Save());
  ReloadFromDisk();

  EXPECT_EQ(Prefs::GetInt("Coins"), 5);
  EXPECT_EQ(Prefs::GetInt("Debt"), -2147483647 - 1);
  EXPECT_EQ(Prefs::GetFloat("Volume", -1.0f), 1.0f);
  EXPECT_EQ(Prefs::GetFloat("Tenth"), 0.1f);
  EXPECT_EQ(Prefs::GetString("Name"), "Zoë 速度");
  EXPECT_TRUE(Prefs::HasKey("Empty"));
  // An empty string is a stored value, so the fallback must not replace it.
  EXPECT_EQ(Prefs::GetString("Empty", "fallback"), "");
  EXPECT_EQ(Prefs::GetString("Digits"), "42");
  // An entry read as another type gives the fallback, as it did before the save.
  EXPECT_EQ(Prefs::GetInt("Volume", -1), -1);
  EXPECT_EQ(Prefs::GetFloat("Coins", -1.0f), -1.0f);
  EXPECT_EQ(Prefs::GetInt("Digits", -1), -1);
  EXPECT_EQ(Prefs::GetString("Coins", "none"), "none");
  EXPECT_EQ(Prefs::GetInt("Missing", 9), 9);
  EXPECT_FALSE(Prefs::IsDirty());
}

TEST_F(PrefsTest, OnlyRealChangesMakeTheStoreDirty) {
  EXPECT_FALSE(Prefs::IsDirty());
  Prefs::SetInt("Coins", 5);
  EXPECT_TRUE(Prefs::IsDirty());
  EXPECT_TRUE(Prefs::SaveIfDirty());
  EXPECT_FALSE(Prefs::IsDirty());

  Prefs::SetInt("Coins", 5);
  // Deleting a key that is absent, like setting a value that is already there, must not cause a
  // write.
  Prefs::DeleteKey("Missing");
  EXPECT_FALSE(Prefs::IsDirty()) << "nothing changed";
  Prefs::SetFloat("Coins", 5.0f);
  EXPECT_TRUE(Prefs::IsDirty()) << "the same number as another type is a change";
  ASSERT_TRUE(Prefs::Save());
  Prefs::DeleteKey("Coins");
  EXPECT_TRUE(Prefs::IsDirty());
  ASSERT_TRUE(Prefs::SaveIfDirty());
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::IsDirty()) << "it was empty already";
  Prefs::SetString("a", "b");
  Prefs::DeleteAll();
  EXPECT_TRUE(Prefs::IsDirty());
  EXPECT_FALSE(Prefs::HasKey("a"));
}

TEST_F(PrefsTest, SaveIfDirtyWritesNothingWhenClean) {
  EXPECT_TRUE(Prefs::SaveIfDirty());
  EXPECT_FALSE(fs::exists(File(Prefs::kFileName)));
  ASSERT_TRUE(Prefs::Save()) << "an explicit save writes even an empty store";
  EXPECT_EQ(Files::ReadAll(Prefs::kFileName), "{}");
}

TEST_F(PrefsTest, InterruptedSaveKeepsTheLastSavedEntries) {
  Prefs::SetInt("Coins", 5);
  ASSERT_TRUE(Prefs::Save());
  // The leftover temporary file must be ignored: the load gives 5 from prefs.json, not 9.
  std::ofstream(File("prefs.json.tmp")) << "{\"Coins\":9";  // a save cut short by a crash
  ReloadFromDisk();
  EXPECT_EQ(Prefs::GetInt("Coins"), 5);

  Prefs::SetInt("Coins", 7);
  fs::remove(File("prefs.json.tmp"));
  // A folder now stands where the temporary file would go. It cannot be opened as a file, and
  // having something in it keeps a plain remove from clearing it.
  fs::create_directories(File("prefs.json.tmp/blocked"));  // the next save cannot even begin
  {
    test::LogCapture log;
    EXPECT_FALSE(Prefs::SaveIfDirty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
  }
  EXPECT_TRUE(Prefs::IsDirty()) << "a failed save is tried again";
  // The 7 was held in memory alone, so the reload drops it and finds the 5 that the failed save
  // left untouched.
  ReloadFromDisk();
  EXPECT_EQ(Prefs::GetInt("Coins"), 5);
}

TEST_F(PrefsTest, UnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
  // The expected file name contains a time of day, so the time zone is fixed as well as the clock.
  // The C library picks up the changed TZ through tzset.
  setenv("TZ", "UTC", 1);
  tzset();
  Device::SetFixedNow(1709210096);  // 2024-02-29 12:34:56 UTC
  // Cut-off text, an empty file, valid JSON that is not an object, and an object followed by a
  // zero byte. The last needs its length given, 7 characters plus the zero, because a plain
  // literal would end at the zero.
  const std::string cases[] = {"{\"Coins\":5", "", "[1,2]", "5", "\"text\"", std::string("{\"a\":1}\0", 8)};
  for (const std::string& content : cases) {
    SCOPED_TRACE(content);
    std::ofstream(File(Prefs::kFileName), std::ios::binary) << content;
    // Set without saving, so it shows that Load replaces what is in memory and also clears the
    // dirty mark.
    Prefs::SetInt("Stale", 1);
    test::LogCapture log;
    Prefs::Load();
    EXPECT_FALSE(Prefs::HasKey("Stale"));
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_FALSE(Prefs::IsDirty());
    EXPECT_TRUE(log.Contains("kept as prefs.json.unreadable-20240229-123456"));
    // The unreadable file is moved, not copied, so nothing is left under the normal name.
    EXPECT_FALSE(fs::exists(File(Prefs::kFileName)));
    const auto kept = Files::ReadAll("prefs.json.unreadable-20240229-123456");
    EXPECT_EQ(kept, content);

    Prefs::SetInt("Coins", 1);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(Files::ReadAll("prefs.json.unreadable-20240229-123456"), content) << "the save left it alone";
    // The clock stands still, so every case produces this same name. Removing the file keeps one
    // case from meeting the last one's leftovers.
    fs::remove(File("prefs.json.unreadable-20240229-123456"));
  }
}

TEST_F(PrefsTest, EntriesOfOtherKindsAreSkippedButTheFileIsKeptAside) {
  setenv("TZ", "UTC", 1);
  tzset();
  Device::SetFixedNow(1709210096);
  // A boolean, a list, a null and a number above the int limit of 2147483647 have no matching
  // entry type. The two good entries sit among them to show that skipping does not stop the
  // reading.
  const std::string content = R"({"Coins":5,"Flag":true,"List":[1],"Huge":3000000000,"Name":"x","None":null})";
  std::ofstream(File(Prefs::kFileName)) << content;
  test::LogCapture log;
  Prefs::Load();
  EXPECT_EQ(Prefs::GetInt("Coins"), 5);
  EXPECT_EQ(Prefs::GetString("Name"), "x");
  for (const char* skipped : {"Flag", "List", "Huge", "None"}) {
    EXPECT_FALSE(Prefs::HasKey(skipped)) << skipped;
    EXPECT_TRUE(log.Contains(std::string("skipped \"") + skipped)) << skipped;
  }
  // Unlike a wholly unreadable file, this one is copied: the same text must be found under both
  // names.
  EXPECT_EQ(Files::ReadAll("prefs.json.unreadable-20240229-123456"), content);
  EXPECT_EQ(Files::ReadAll(Prefs::kFileName), content) << "the readable part is still in use";
}

TEST_F(PrefsTest, FloatsWithoutAJsonFormAreNotStored) {
  test::LogCapture log;
  // Each refused value gives its own warning, hence 2, and leaves neither a key nor a dirty mark.
  Prefs::SetFloat("Speed", std::nanf(""));
  Prefs::SetFloat("Speed", INFINITY);
  EXPECT_FALSE(Prefs::HasKey("Speed"));
  EXPECT_FALSE(Prefs::IsDirty());
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(PrefsTest, MissingFileStartsEmptyWithoutComplaint) {
  Prefs::SetInt("Stale", 1);
  // A missing file is the normal state of a first start, so not even a warning is allowed.
  test::LogCapture log;
  Prefs::Load();
  EXPECT_FALSE(Prefs::HasKey("Stale"));
  EXPECT_TRUE(log.Lines().empty());
}

// The store holds the profile password, so a damaged or lost file must not cost the player
// anything: the last good copy comes back, and is written as the file again.
TEST_F(PrefsTest, ADamagedOrLostFileIsRestoredFromItsLastGoodCopy) {
  // The last entry is a marker for removing the file, not content to write.
  const std::string damages[] = {"", "{\"KeyString\":\"abc", std::string(300, '\0'), "deleted"};
  for (const std::string& damage : damages) {
    SCOPED_TRACE(damage.substr(0, 20));
    Prefs::SetString("KeyString", "Ab3dEf7h");
    ASSERT_TRUE(Prefs::Save());
    // The copy lags one save behind. Without this second save it would hold the state before the
    // password was set: no copy at all in the first round, an emptied store in later ones.
    Prefs::SetInt("Saves", 2);
    ASSERT_TRUE(Prefs::Save());  // the copy now holds the first save
    if (damage == "deleted")
      fs::remove(File(Prefs::kFileName));
    else
      std::ofstream(File(Prefs::kFileName), std::ios::binary) << damage;
    test::LogCapture log;
    ReloadFromDisk();
    EXPECT_EQ(Prefs::GetString("KeyString"), "Ab3dEf7h");
    EXPECT_TRUE(log.Contains("restored from its last good copy prefs.json.bak"));
    EXPECT_TRUE(Prefs::SaveIfDirty());
    ReloadFromDisk();
    EXPECT_EQ(Prefs::GetString("KeyString"), "Ab3dEf7h") << "the restored store is the file again";
    // The clock is not fixed in this test, so the files kept aside are found by the middle of
    // their name instead of a known time.
    for (const auto& entry : fs::directory_iterator(temp.Path()))
      if (entry.path().filename().string().find(".unreadable-") != std::string::npos) fs::remove(entry.path());
    // Empties memory and file, so the next round cannot pass on a password left over from this
    // one.
    Prefs::DeleteAll();
    ASSERT_TRUE(Prefs::Save());
  }
}

// A folder that takes no writes must not be tried and logged every frame.
TEST_F(PrefsTest, SavesThatKeepFailingAreLoggedOnceAndTriedLessOften) {
  fs::create_directories(File("prefs.json.tmp/blocked"));
  Prefs::SetInt("Coins", 1);
  test::LogCapture log;
  // All 600 calls must report failure, yet a single error may be logged for the whole run.
  for (int frame = 0; frame < 600; ++frame) EXPECT_FALSE(Prefs::SaveIfDirty());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("The settings could not be saved: cannot create"));
  EXPECT_TRUE(SaveFailures::IsFailing("The settings"));

  fs::remove_all(File("prefs.json.tmp"));
  // The obstacle is gone, but the store is still holding off. The loop counts the calls that fail
  // until one succeeds, and the bound of 5000 keeps a store that never retries from hanging the
  // test.
  int waited = 0;
  while (!Prefs::SaveIfDirty() && waited < 5000) ++waited;
  EXPECT_GT(waited, 0) << "the next attempt waits";
  EXPECT_FALSE(Prefs::IsDirty());
  EXPECT_FALSE(SaveFailures::AnyFailing());
  EXPECT_TRUE(log.Contains("The settings: saved again"));
}
