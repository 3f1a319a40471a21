#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <limits>

#include "platform/settings/SettingsStore.h"
#include "settings/SettingsFixture.h"

namespace qh::test {
namespace {

using StoreTest = SettingsFixture;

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
    Spit(file(), R"({"ints": {"Language": 3}})");
    ::chmod(file().c_str(), 0644);
    {
        SettingsStore store(dir.string());
        store.SetInt("Language", 4);
        ASSERT_TRUE(store.Flush());
    }
    struct stat info {};
    ASSERT_EQ(::stat(file().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(SettingsStore(dir.string()).GetInt("Language"), 4);
}

TEST_F(StoreTest, RewritingTheSameValueDoesNotWriteTheFileAgain) {
    SettingsStore store(dir.string());
    store.SetFloat("MusicVolume", 0.75f);
    store.SetInt("Language", 2);
    ASSERT_TRUE(store.Flush());
    std::filesystem::remove(file());

    store.SetFloat("MusicVolume", 0.75f);
    store.SetInt("Language", 2);
    ASSERT_TRUE(store.Flush());
    EXPECT_FALSE(std::filesystem::exists(file()));

    store.SetFloat("MusicVolume", 0.0f);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(OnDisk()["floats"]["MusicVolume"], 0.0);
}

TEST_F(StoreTest, NonFiniteFloatsAreRefusedSoTheFileStaysReadable) {
    {
        SettingsStore store(dir.string());
        store.SetFloat("Volume", 0.5f);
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
    Spit(file(), R"({"floats": {"Volume": 1, "Sensitivity": 4.9}})");
    SettingsStore store(dir.string());
    EXPECT_EQ(store.GetFloat("Volume"), 1.0f);
    EXPECT_EQ(store.GetFloat("Sensitivity"), 4.9f);
    EXPECT_FALSE(std::filesystem::exists(corrupt()));
    EXPECT_FALSE(Debug::Contains("Settings"));
}

struct CorruptCase {
    const char* name;
    std::string bytes;
    const char* reason;  // a fragment of the logged reason
};

class CorruptFileTest : public SettingsFixture, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptFileTest, IsKeptAsideByteForByteLoggedAndTheStoreStartsEmpty) {
    const CorruptCase& c = GetParam();
    Spit(corrupt(), "an older corrupt file");
    Spit(file(), c.bytes);
    {
        SettingsStore store(dir.string());
        EXPECT_EQ(store.ToJson(), nlohmann::json::parse(R"({"ints": {}, "floats": {}})"));
        EXPECT_EQ(Slurp(corrupt()), c.bytes);
        EXPECT_FALSE(std::filesystem::exists(file()));
        ASSERT_EQ(Debug::Lines().size(), 1u);
        const std::string& line = Debug::Lines()[0];
        EXPECT_EQ(line.rfind("Warning: ", 0), 0u) << line;
        EXPECT_NE(line.find(file().string()), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;

        store.SetInt("Language", 1);
    }
    EXPECT_EQ(SettingsStore(dir.string()).GetInt("Language"), 1);
    EXPECT_EQ(Slurp(corrupt()), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, CorruptFileTest,
    ::testing::Values(
        CorruptCase{"GarbageBytes", "\xff\x13qh\x80", "parse error"},
        CorruptCase{"Empty", "", "parse error"},
        CorruptCase{"JunkAfterANul", std::string("{\"ints\": {}}\0junk", 17), "parse error"},
        CorruptCase{"Truncated", R"({"ints": {"Language": 1)", "parse error"},
        CorruptCase{"TopLevelArray", R"([{"ints": {}}])", "top level is not an object"},
        CorruptCase{"SectionNotAnObject", R"({"ints": [1, 2], "floats": {}})", "\"ints\" is not an object"},
        CorruptCase{"UnknownSection", R"({"ints": {}, "strings": {"a": "b"}})", "\"strings\""},
        CorruptCase{"TextValue", R"({"ints": {"Language": "two"}})", "\"Language\""},
        CorruptCase{"NullFloat", R"({"floats": {"Volume": null}})", "\"Volume\""},
        CorruptCase{"FractionInInts", R"({"ints": {"ContrType": 1.5}})", "\"ContrType\""},
        CorruptCase{"IntOutOfRange", R"({"ints": {"CompletedLevels": 3000000000}})", "\"CompletedLevels\""},
        CorruptCase{"FloatOutOfRange", R"({"floats": {"Sensitivity": 1e300}})", "\"Sensitivity\""}),
    [](const auto& info) { return info.param.name; });

TEST_F(StoreTest, FailingToSaveIsReportedNotHidden) {
    Spit(dir / "occupied", "a file where the data directory should be");
    SettingsStore store((dir / "occupied").string());
    store.SetInt("Language", 5);
    EXPECT_EQ(store.GetInt("Language"), 5);  // memory still works
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(Debug::Contains("cannot save"));
}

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
