#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/scene/Service.h"
#include "platform/settings/SettingsValues.h"
#include "platform/settings/SettingsWriter.h"

namespace qh {

// The persistent ints and floats (options, progress, flags), kept in dataDir/settings.json.
// Reads and writes work on memory; the file is written by a background thread at most about
// once a second while something changed, at once on a scene change, and on Flush and exit.
// All calls come from the frame thread.
class SettingsStore : public Service {
public:
    explicit SettingsStore(std::string dataDir);
    ~SettingsStore() override;  // flushes
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // An absent key reads 0. Ints and floats are separate: a float key read as an int is absent.
    int GetInt(std::string_view key) const;
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key) const;
    // NaN and infinity are refused (and logged): the file could not hold them.
    void SetFloat(std::string_view key, float value);

    // Hands the current values to the writer and waits until they are on disk; false when
    // they could not be written (the failure is logged), or may not be: a file that exists
    // but cannot be read is never overwritten.
    bool Flush();

    // {"ints": {...}, "floats": {...}}, as in the file.
    nlohmann::json ToJson() const;

    // The most recently constructed store that is still alive, or nullptr.
    static SettingsStore* current();

    void OnFrameStart() override;
    void OnSceneUnloading() override;

private:
    void Load();
    void HandSnapshot();
    void CollectWriterReport();

    const std::filesystem::path file_;
    SettingsValues values_;
    bool dirty_ = false;
    bool failing_ = false;
    bool writable_ = true;  // false when the file exists but could not be read: it is left alone
    double lastHandTime_ = 0.0;
    bool handedBefore_ = false;
    std::uint64_t lastTicket_ = 0;
    SettingsWriter writer_;
};

// The running game's store; throws NullReferenceError when there is none.
SettingsStore& Settings();

}  // namespace qh
