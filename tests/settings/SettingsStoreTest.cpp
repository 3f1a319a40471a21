/*
 * Pins down what a SettingsStore reads from its file, writes back and reports when something is
 * wrong. Tests plant a file with Spit or set values through a store, then look at the file, the
 * log or a second store on the same directory. Many put the store in an inner block, because its
 * destructor saves pending changes and the checks after the block depend on that. Two
 * parameterised suites cover files rejected whole and files that lose just one value.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <limits>

#include "platform/settings/SettingsStore.h"
#include "settings/SettingsFixture.h"

namespace qh::test {
namespace {

using StoreTest = SettingsFixture;

// There is no Flush here: leaving the block destroys the store, which has to create both missing
// directory levels and save.
TEST_F(StoreTest, ValuesSurviveIntoTheNextStoreEvenInADirectoryThatDidNotExist) {
    const std::string nested = (dir / "new" / "deeper").string();
    {
        SettingsStore store(nested);
        store.SetInt("CompletedLevels", 15);
        store.SetInt("Extreme", INT_MIN);
        store.SetFloat("Sensitivity", 4.9f);
        store.SetFloat("Tiny", 1.0e-7f);
        store.SetFloat("Sensitivity", 12.5f);  // a later write replaces the value
    }
    SettingsStore again(nested);
    EXPECT_EQ(again.GetInt("CompletedLevels"), 15);
    EXPECT_EQ(again.GetInt("Extreme"), INT_MIN);
    EXPECT_EQ(again.GetFloat("Sensitivity"), 12.5f);
    EXPECT_EQ(again.GetFloat("Tiny"), 1.0e-7f);
    // Widened to double, 1.0e-7f is about 1.0000000117e-7 and would not equal the parsed 1e-7, so
    // ToJson has to give the short decimal form of a float.
    EXPECT_EQ(again.ToJson(), nlohmann::json::parse(R"({
        "ints": {"CompletedLevels": 15, "Extreme": -2147483648},
        "floats": {"Sensitivity": 12.5, "Tiny": 1e-7}})"));
}

TEST_F(StoreTest, AbsentKeysReadZeroAndIntsAndFloatsAreKeptApart) {
    {
        SettingsStore store(dir.string());
        EXPECT_EQ(store.GetInt("Language"), 0);
        EXPECT_EQ(store.GetFloat("Volume"), 0.0f);
        EXPECT_EQ(store.ToJson(), nlohmann::json::parse(R"({"ints": {}, "floats": {}})"));

        store.SetFloat("Volume", 0.5f);
        store.SetInt("ContrType", 1);
        // Each getter looks only in its own section, so a key stored as the other type reads as
        // absent, not converted.
        EXPECT_EQ(store.GetInt("Volume"), 0);
        EXPECT_EQ(store.GetFloat("ContrType"), 0.0f);
        EXPECT_EQ(store.GetInt("contrtype"), 0);  // keys are case-sensitive
    }
    SettingsStore again(dir.string());
    EXPECT_EQ(again.GetFloat("Volume"), 0.5f);
    EXPECT_EQ(again.GetInt("Volume"), 0);
    EXPECT_EQ(again.GetInt("ContrType"), 1);
    EXPECT_EQ(again.GetFloat("ContrType"), 0.0f);
}

TEST_F(StoreTest, TheFileIsReadableByItsOwnerOnlyEvenWhenItWasNotBefore) {
    // The file starts out readable by group and others. The value set below differs from the
    // planted 3, because an unchanged value would not cause a write.
    Spit(file(), R"({"ints": {"Language": 3}})");
    ::chmod(file().c_str(), 0644);
    {
        SettingsStore store(dir.string());
        store.SetInt("Language", 4);
        ASSERT_TRUE(store.Flush());
    }
    struct stat info {};
    ASSERT_EQ(::stat(file().c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(SettingsStore(dir.string()).GetInt("Language"), 4);
}

TEST_F(StoreTest, RewritingTheSameValueDoesNotWriteTheFileAgain) {
    SettingsStore store(dir.string());
    store.SetFloat("MusicVolume", 0.75f);
    store.SetInt("Language", 2);
    ASSERT_TRUE(store.Flush());
    // With the file gone, a needless write would give itself away by bringing it back.
    std::filesystem::remove(file());

    store.SetFloat("MusicVolume", 0.75f);
    store.SetInt("Language", 2);
    // Having nothing to save still counts as success.
    ASSERT_TRUE(store.Flush());
    EXPECT_FALSE(std::filesystem::exists(file()));

    // Zero is also what an absent key reads as, yet storing it over 0.75 is a change and must
    // reach the file.
    store.SetFloat("MusicVolume", 0.0f);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(OnDisk()["floats"]["MusicVolume"], 0.0);
}

TEST_F(StoreTest, NonFiniteFloatsAreRefusedSoTheFileStaysReadable) {
    {
        SettingsStore store(dir.string());
        store.SetFloat("Volume", 0.5f);
        // JSON has no form for NaN or infinity, so they are stopped on the way in. A refused value
        // leaves the key as it was: Volume keeps 0.5, and Sensitivity stays absent and reads 0.
        store.SetFloat("Volume", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("Sensitivity", std::numeric_limits<float>::infinity());
        EXPECT_EQ(store.GetFloat("Volume"), 0.5f);
        EXPECT_EQ(store.GetFloat("Sensitivity"), 0.0f);
        EXPECT_TRUE(Debug::Contains("non-finite value for \"Volume\""));
    }
    SettingsStore again(dir.string());
    EXPECT_EQ(again.GetFloat("Volume"), 0.5f);
    EXPECT_FALSE(std::filesystem::exists(corrupt()));
}

TEST_F(StoreTest, PartialButWellFormedFilesAreAccepted) {
    // The ints section is missing and Volume is written as a whole number; neither is an error,
    // and neither is logged.
    Spit(file(), R"({"floats": {"Volume": 1, "Sensitivity": 4.9}})");
    SettingsStore store(dir.string());
    EXPECT_EQ(store.GetFloat("Volume"), 1.0f);
    EXPECT_EQ(store.GetFloat("Sensitivity"), 4.9f);
    EXPECT_FALSE(std::filesystem::exists(corrupt()));
    EXPECT_FALSE(Debug::Contains("Settings"));
}

// A file that is rejected as a whole. The name becomes part of the test's name, so it is limited
// to letters, digits and underscores.
struct CorruptCase {
    const char* name;
    // A std::string and not a C string, since one case has a NUL byte in the middle.
    std::string bytes;
    const char* reason;  // a fragment of the logged reason
};

class CorruptFileTest : public SettingsFixture, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptFileTest, IsKeptAsideByteForByteBesideEarlierCopiesAndTheStoreStartsEmpty) {
    const CorruptCase& c = GetParam();
    // Takes the first name for a copy, so the store has to move on to the one ending in .2.
    Spit(corrupt(), "an older corrupt file");
    Spit(file(), c.bytes);
    const std::filesystem::path copy = dir / "settings.json.corrupt.2";
    {
        SettingsStore store(dir.string());
        EXPECT_EQ(store.ToJson(), nlohmann::json::parse(R"({"ints": {}, "floats": {}})"));
        EXPECT_EQ(Slurp(copy), c.bytes);
        EXPECT_EQ(Slurp(corrupt()), "an older corrupt file");
        // The bad file is moved, not copied, so nothing is left under the settings name until the
        // next save.
        EXPECT_FALSE(std::filesystem::exists(file()));
        ASSERT_EQ(Debug::Lines().size(), 1u);
        const std::string& line = Debug::Lines()[0];
        // Finding the text at position 0 means that the line starts with it.
        EXPECT_EQ(line.rfind("Warning: ", 0), 0u) << line;
        EXPECT_NE(line.find(file().string()), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;

        store.SetInt("Language", 1);
    }
    EXPECT_EQ(SettingsStore(dir.string()).GetInt("Language"), 1);
    EXPECT_EQ(Slurp(copy), c.bytes);
}

// The NUL case passes its length, 12 bytes of JSON + 1 NUL + 4 of junk = 17; without it the string
// would end at the NUL and be valid JSON. The nested case is well-formed, so the parser has to get
// through 50000 levels before the file is turned down for being an array.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CorruptFileTest,
    ::testing::Values(CorruptCase{"GarbageBytes", "\xff\x13qh\x80", "parse error"},
                      CorruptCase{"Empty", "", "parse error"},
                      CorruptCase{"JunkAfterANul", std::string("{\"ints\": {}}\0junk", 17), "parse error"},
                      CorruptCase{"Truncated", R"({"ints": {"Language": 1)", "parse error"},
                      CorruptCase{"TopLevelArray", R"([{"ints": {}}])", "top level is not an object"},
                      CorruptCase{"NestedThousandsDeep", std::string(50000, '[') + std::string(50000, ']'),
                                  "top level is not an object"}),
    [](const auto& info) { return info.param.name; });

// Copies 1, 2 and 3 take the plain name, .2 and .3. With all three names in use, the fourth
// replaces the oldest, so the plain name goes from "broken 1" to "broken 4" and no .4 appears.
TEST_F(StoreTest, EachCorruptionKeepsItsOwnCopyAndOnlyTheOldestOfAFewMakesWay) {
    for (int i = 1; i <= 4; ++i) {
        Spit(file(), "broken " + std::to_string(i));
        SettingsStore store(dir.string());
        // Distinct modification times, so the oldest copy is plain to see.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(Slurp(dir / "settings.json.corrupt"), "broken 4");
    EXPECT_EQ(Slurp(dir / "settings.json.corrupt.2"), "broken 2");
    EXPECT_EQ(Slurp(dir / "settings.json.corrupt.3"), "broken 3");
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.corrupt.4"));
}

// A file with one unusable entry among good ones; reason is the quoted key or section name that
// the log line must mention.
struct DroppedCase {
    const char* name;
    std::string bytes;  // holds "Language": 2 and "Volume": 0.5 beside the bad value
    const char* reason;
};

class DroppedValueTest : public SettingsFixture, public ::testing::WithParamInterface<DroppedCase> {};

TEST_P(DroppedValueTest, OnlyTheUnusableValueIsLeftOutAndLogged) {
    const DroppedCase& c = GetParam();
    Spit(file(), c.bytes);
    {
        SettingsStore store(dir.string());
        EXPECT_EQ(store.GetInt("Language"), 2);
        EXPECT_EQ(store.GetFloat("Volume"), 0.5f);
        // Comparing the whole document shows that the bad entry is gone, not just that the good
        // ones are there.
        EXPECT_EQ(store.ToJson(), nlohmann::json::parse(R"({"ints": {"Language": 2}, "floats": {"Volume": 0.5}})"));
        EXPECT_FALSE(std::filesystem::exists(corrupt()));
        ASSERT_EQ(Debug::Lines().size(), 1u);
        EXPECT_NE(Debug::Lines()[0].find(c.reason), std::string::npos) << Debug::Lines()[0];
        EXPECT_NE(Debug::Lines()[0].find("left out"), std::string::npos) << Debug::Lines()[0];
        // Forces a save, which must carry the untouched Volume along with the new Language.
        store.SetInt("Language", 3);
    }
    SettingsStore again(dir.string());
    EXPECT_EQ(again.GetInt("Language"), 3);
    EXPECT_EQ(again.GetFloat("Volume"), 0.5f);
}

// Both macros leave their object open, so a case can add a bad entry before closing it. They are
// macros because adjacent string literals are joined only at compile time.
#define KEPT_INTS R"("ints": {"Language": 2)"
#define KEPT_FLOATS R"("floats": {"Volume": 0.5)"
// The numbers fail at different limits: 3000000000 is above INT_MAX (2147483647), 1e300 fits a
// double but not a float, and -1e400 and a 1 followed by 400 zeros exceed even a double. The last
// two must still cost only their own entry, not the whole file.
INSTANTIATE_TEST_SUITE_P(
    Values, DroppedValueTest,
    ::testing::Values(
        DroppedCase{"TextValue", "{" KEPT_INTS R"(, "Mode": "two"}, )" KEPT_FLOATS "}}", "\"Mode\""},
        DroppedCase{"NullFloat", "{" KEPT_INTS "}, " KEPT_FLOATS R"(, "Music": null}})", "\"Music\""},
        DroppedCase{"FractionInInts", "{" KEPT_INTS R"(, "ContrType": 1.5}, )" KEPT_FLOATS "}}", "\"ContrType\""},
        DroppedCase{"IntOutOfRange", "{" KEPT_INTS R"(, "CompletedLevels": 3000000000}, )" KEPT_FLOATS "}}",
                    "\"CompletedLevels\""},
        DroppedCase{"FloatOutOfFloatRange", "{" KEPT_INTS "}, " KEPT_FLOATS R"(, "Sensitivity": 1e300}})",
                    "\"Sensitivity\""},
        DroppedCase{"FloatOutOfDoubleRange", "{" KEPT_INTS "}, " KEPT_FLOATS R"(, "Sensitivity": -1e400}})",
                    "\"Sensitivity\""},
        DroppedCase{"IntOutOfDoubleRange",
                    "{" KEPT_INTS R"(, "AdsRemoved": 1)" + std::string(400, '0') + "}, " KEPT_FLOATS "}}",
                    "\"AdsRemoved\""},
        DroppedCase{
            "ValueNestedThousandsDeep",
            "{" KEPT_INTS R"(, "Deep": )" + std::string(50000, '[') + std::string(50000, ']') + "}, " KEPT_FLOATS "}}",
            "\"Deep\""},
        DroppedCase{"UnknownSection", "{" KEPT_INTS "}, " KEPT_FLOATS R"(}, "strings": {"a": "b"}})", "\"strings\""}),
    [](const auto& info) { return info.param.name; });
#undef KEPT_INTS
#undef KEPT_FLOATS

// Root reads every file, so the store runs in a child that has given up root for "nobody".
TEST_F(StoreTest, AFileThatCannotBeReadIsLeftAloneAndNeverOverwritten) {
    const std::string kept = R"({"ints": {"AdsRemoved": 1}})";
    Spit(file(), kept);
    std::filesystem::permissions(file(), std::filesystem::perms::none);
    // The child can then create and replace files in the directory even as another user, so only
    // the store's own restraint protects the unreadable file.
    std::filesystem::permissions(dir, std::filesystem::perms::all);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, because after setuid the process may no longer change it. Exit
        // code 10 cannot be mistaken for a count of failures, which reaches 3 at most.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
        // Failed expectations in a forked child would not reach the parent's test result, so they
        // are counted and returned as the exit status.
        int failures = 0;
        {
            // The inner block destroys the store before _exit, which would skip the destructor, so
            // a save on destruction is tested as well.
            SettingsStore store(dir.string());
            failures += store.GetInt("AdsRemoved") != 0;
            store.SetInt("Language", 4);
            failures += store.Flush();
            failures += !Debug::Contains("cannot be read (Permission denied)");
        }
        ::_exit(failures);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    // Read permission has to come back before Slurp can compare the contents.
    std::filesystem::permissions(file(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(Slurp(file()), kept);
    EXPECT_FALSE(std::filesystem::exists(corrupt()));
}

TEST_F(StoreTest, AFifoOrADeviceInPlaceOfTheFileNeitherBlocksNorIsReplaced) {
    ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
    {
        SettingsStore store(dir.string());  // would wait for a writer for ever if it opened the FIFO blocking
        store.SetInt("Language", 4);
        EXPECT_FALSE(store.Flush());
        EXPECT_TRUE(Debug::Contains("is not a regular file"));
    }
    // Checked after the block, so the destructor has not replaced the FIFO either.
    EXPECT_TRUE(std::filesystem::is_fifo(file()));
    EXPECT_FALSE(std::filesystem::exists(corrupt()));

    std::filesystem::remove(file());
    // Reading /dev/zero never reaches an end, so a store that tried to read it whole would not
    // return.
    std::filesystem::create_symlink("/dev/zero", file());
    SettingsStore store(dir.string());
    EXPECT_EQ(store.ToJson(), nlohmann::json::parse(R"({"ints": {}, "floats": {}})"));
    EXPECT_TRUE(std::filesystem::is_symlink(file()));
}

TEST_F(StoreTest, TemporaryFilesOfKilledSavesAreRemovedAtStartButAFreshOneIsNot) {
    // Removal needs both age and a matching name. The first two files have six-character endings
    // and are an hour old; Fresh1 has the ending but is new, and old has the age but a
    // three-letter ending.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* name : {"settings.json.a1B2c3", "settings.json.ZZZZZZ"}) {
        Spit(dir / name, "{\"ints\": {}}");
        std::filesystem::last_write_time(dir / name, old);
    }
    Spit(dir / "settings.json.Fresh1", "a save under way in another process");
    Spit(dir / "settings.json.old", "not a temporary file");
    std::filesystem::last_write_time(dir / "settings.json.old", old);
    SettingsStore store(dir.string());
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.a1B2c3"));
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.ZZZZZZ"));
    EXPECT_TRUE(std::filesystem::exists(dir / "settings.json.Fresh1"));
    EXPECT_TRUE(std::filesystem::exists(dir / "settings.json.old"));
}

TEST_F(StoreTest, FailingToSaveIsReportedNotHidden) {
    Spit(dir / "occupied", "a file where the data directory should be");
    // A regular file stands where the directory should be, so it cannot be created. The
    // constructor still succeeds and the failure shows up at Flush.
    SettingsStore store((dir / "occupied").string());
    store.SetInt("Language", 5);
    EXPECT_EQ(store.GetInt("Language"), 5);  // memory still works
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(Debug::Contains("cannot save"));
}

// Destroying the newest store hands the role back to the one made before it, and with none left
// current() is null and Settings() throws.
TEST_F(StoreTest, CurrentIsTheNewestLiveStore) {
    EXPECT_EQ(SettingsStore::current(), nullptr);
    EXPECT_THROW(Settings(), NullReferenceError);
    auto first = std::make_unique<SettingsStore>((dir / "a").string());
    {
        SettingsStore second((dir / "b").string());
        EXPECT_EQ(&Settings(), &second);
    }
    EXPECT_EQ(&Settings(), first.get());
    first.reset();
    EXPECT_EQ(SettingsStore::current(), nullptr);
}

}  // namespace
}  // namespace qh::test
