#include "platform/settings/SettingsStore.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/settings/DurableFile.h"
#include "platform/settings/SettingsCodec.h"

namespace qh {
namespace {

constexpr double kWriteInterval = 1.0;  // seconds of unscaled time between writes while dirty

std::vector<SettingsStore*>& LiveStores() {
    static std::vector<SettingsStore*> stores;
    return stores;
}

std::filesystem::path FileIn(const std::string& dataDir) {
    return std::filesystem::path(dataDir.empty() ? "." : dataDir) / "settings.json";
}

}  // namespace

SettingsStore::SettingsStore(std::string dataDir) : file_(FileIn(dataDir)), writer_(file_) {
    Load();
    LiveStores().push_back(this);
}

SettingsStore::~SettingsStore() {
    Flush();
    std::erase(LiveStores(), this);
}

SettingsStore* SettingsStore::current() {
    auto& stores = LiveStores();
    return stores.empty() ? nullptr : stores.back();
}

SettingsStore& Settings() {
    return Require(SettingsStore::current(), "no settings store is running");
}

void SettingsStore::Load() {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    if (ec) {
        Debug::LogWarning("Settings: cannot create " + file_.parent_path().string() + ": " +
                          ec.message() + "; settings will not be saved");
        return;
    }
    const ReadResult read = ReadWholeFile(file_);
    if (!read.exists) return;
    std::string problem = read.error;
    if (problem.empty()) problem = DecodeSettings(read.bytes, values_);
    if (problem.empty()) return;

    values_ = {};
    std::filesystem::path aside = file_;
    aside += ".corrupt";
    std::filesystem::rename(file_, aside, ec);
    const std::string kept =
        ec ? "could not move it aside (" + ec.message() + ")" : "kept it as " + aside.string();
    Debug::LogWarning("Settings: " + file_.string() + " is unusable (" + problem + "); " + kept +
                      " and started with empty settings");
}

int SettingsStore::GetInt(std::string_view key) const {
    const auto it = values_.ints.find(key);
    return it == values_.ints.end() ? 0 : it->second;
}

float SettingsStore::GetFloat(std::string_view key) const {
    const auto it = values_.floats.find(key);
    return it == values_.floats.end() ? 0.0f : it->second;
}

void SettingsStore::SetInt(std::string_view key, int value) {
    const auto it = values_.ints.find(key);
    if (it == values_.ints.end()) {
        values_.ints.emplace(std::string(key), value);
        dirty_ = true;
    } else if (it->second != value) {
        it->second = value;
        dirty_ = true;
    }
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Debug::LogWarning("Settings: refused a non-finite value for \"" + std::string(key) + "\"");
        return;
    }
    const auto it = values_.floats.find(key);
    if (it == values_.floats.end()) {
        values_.floats.emplace(std::string(key), value);
        dirty_ = true;
    } else if (std::bit_cast<std::uint32_t>(it->second) != std::bit_cast<std::uint32_t>(value)) {
        it->second = value;
        dirty_ = true;
    }
}

nlohmann::json SettingsStore::ToJson() const { return SettingsToJson(values_); }

void SettingsStore::HandSnapshot() {
    lastTicket_ = writer_.Hand(values_);
    lastHandTime_ = Time::unscaledTime();
    handedBefore_ = true;
    dirty_ = false;
}

void SettingsStore::CollectWriterReport() {
    const auto report = writer_.TakeReport();
    if (!report) return;
    // One warning per run of failures, not one a second.
    if (!report->firstError.empty() && !failing_)
        Debug::LogWarning("Settings: cannot save " + file_.string() + ": " + report->firstError);
    failing_ = !report->lastOk;
    if (failing_) dirty_ = true;  // try again at the next write
}

void SettingsStore::OnFrameStart() {
    CollectWriterReport();
    if (!dirty_) return;
    const double now = Time::unscaledTime();
    // A clock that went back (a reset between test worlds) must not hold writes back.
    const double since = now - lastHandTime_;
    if (!handedBefore_ || since >= kWriteInterval || since < 0.0) HandSnapshot();
}

void SettingsStore::OnSceneUnloading() {
    CollectWriterReport();
    if (dirty_) HandSnapshot();
}

bool SettingsStore::Flush() {
    CollectWriterReport();
    if (dirty_) HandSnapshot();
    const bool ok = writer_.WaitFor(lastTicket_);
    CollectWriterReport();
    return ok;
}

}  // namespace qh
