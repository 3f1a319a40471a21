/*
 * Keeps the game's settings in memory and passes copies of them to the writer thread. Load fills
 * the maps once during construction; after that the setters only mark the store dirty when
 * something changes. OnFrameStart, OnSceneUnloading and Flush turn that mark into a snapshot
 * through HandSnapshot, and CollectWriterReport brings the outcome back, marking the store dirty
 * again after a failed write. A file that exists but cannot be read turns writing off for the life
 * of the store, while reads and changes in memory go on working.
 */
#include "platform/settings/SettingsStore.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/RegularFile.h"
#include "platform/settings/SettingsCodec.h"

namespace qh {
namespace {

constexpr double kWriteInterval = 1.0;  // seconds of unscaled time between writes while dirty

// Stores in order of construction. When the newest one goes, the one before it becomes current
// again.
std::vector<SettingsStore*>& LiveStores() {
    static std::vector<SettingsStore*> stores;
    return stores;
}

constexpr std::size_t kMaxFileBytes = 1u << 20;
constexpr size_t kMaxDroppedLogged = 5;
constexpr int kCorruptCopies = 3;
// A temporary file untouched this long belongs to a save that was killed, not to one under way.
constexpr auto kStaleTempAge = std::chrono::minutes(1);

std::filesystem::path FileIn(const std::string& dataDir) {
    return std::filesystem::path(dataDir.empty() ? "." : dataDir) / "settings.json";
}

// settings.json.corrupt, then .corrupt.2 and .corrupt.3; with all three taken, the oldest
// makes way, so a few earlier copies always survive a new one.
std::filesystem::path CorruptCopyName(const std::filesystem::path& file) {
    std::filesystem::path oldest;
    std::filesystem::file_time_type oldestTime = std::filesystem::file_time_type::max();
    for (int n = 1; n <= kCorruptCopies; ++n) {
        std::filesystem::path name = file;
        name += n == 1 ? ".corrupt" : ".corrupt." + std::to_string(n);
        std::error_code ec;
        // symlink_status does not follow links, so a name held by a dangling link counts as taken.
        if (!std::filesystem::exists(std::filesystem::symlink_status(name, ec))) return name;
        const auto when = std::filesystem::last_write_time(name, ec);
        if (!ec && when < oldestTime) {
            oldestTime = when;
            oldest = name;
        }
    }
    // Reached with all names taken. If none of them could be dated, the first name is reused.
    return oldest.empty() ? std::filesystem::path(file.string() + ".corrupt") : oldest;
}

// The temporary files of saves that were killed half way: settings.json.XXXXXX.
void RemoveStaleTempFiles(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + ".";
    std::error_code ec;
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        // The prefix "settings.json." has 14 characters, so only names of exactly 20 pass.
        // "settings.json.corrupt" has 21 and is therefore never swept up with the temporary files.
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        if (!std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                         [](unsigned char c) { return std::isalnum(c); }))
            continue;
        std::error_code entryError;
        if (!entry.is_regular_file(entryError)) continue;
        const auto when = entry.last_write_time(entryError);
        // A file whose time lies in the future gives a negative age and is kept too.
        if (entryError || now - when < kStaleTempAge) continue;
        if (std::filesystem::remove(entry.path(), entryError))
            Debug::Log("Settings: removed " + entry.path().string() + ", left by a save that did not finish");
    }
}

}  // namespace

// The writer's thread already runs during Load but sleeps until a snapshot is handed over. The
// store is listed only after Load, so current() never returns one that is still loading.
SettingsStore::SettingsStore(std::string dataDir) : file_(FileIn(dataDir)), writer_(file_) {
    Load();
    LiveStores().push_back(this);
}

SettingsStore::~SettingsStore() {
    // Must come while writer_ is alive; it is destroyed, and its thread joined, after this body.
    Flush();
    std::erase(LiveStores(), this);
}

SettingsStore* SettingsStore::current() {
    auto& stores = LiveStores();
    return stores.empty() ? nullptr : stores.back();
}

SettingsStore& Settings() { return Require(SettingsStore::current(), "no settings store is running"); }

void SettingsStore::Load() {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    if (ec) {
        Debug::LogWarning("Settings: cannot create " + file_.parent_path().string() + ": " + ec.message() +
                          "; settings will not be saved");
        return;
    }
    RemoveStaleTempFiles(file_);
    const FileText read = ReadRegularFile(file_, kMaxFileBytes);
    if (read.status == FileText::Status::Missing) return;
    if (read.status == FileText::Status::Unreadable) {
        // Not ours to replace: it may be fine again once its permissions are put right.
        writable_ = false;
        Debug::LogWarning("Settings: " + file_.string() + " cannot be read (" + read.error +
                          "); left as it is, playing on defaults, and nothing will be saved");
        return;
    }
    std::vector<std::string> dropped;
    // A read error other than the two cases above is treated like text that does not decode: the
    // file is moved aside.
    std::string problem = read.error;
    if (problem.empty()) problem = DecodeSettings(read.bytes, values_, &dropped);
    if (problem.empty()) {
        for (size_t i = 0; i < dropped.size() && i < kMaxDroppedLogged; ++i)
            Debug::LogWarning("Settings: " + file_.string() + ": " + dropped[i] + "; left out");
        // With 8 values dropped, five are named and this line reports 3 more.
        if (dropped.size() > kMaxDroppedLogged)
            Debug::LogWarning("Settings: " + file_.string() + ": " +
                              std::to_string(dropped.size() - kMaxDroppedLogged) + " more values left out");
        return;
    }

    values_ = {};
    const std::filesystem::path aside = CorruptCopyName(file_);
    std::filesystem::rename(file_, aside, ec);
    const std::string kept = ec ? "could not move it aside (" + ec.message() + ")" : "kept it as " + aside.string();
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
    // A new key counts as a change even when its value is 0, which an absent key reads as well, so
    // the key still reaches the file.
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
        // Compared by bits because 0.0 == -0.0 would hide a change of sign.
        dirty_ = true;
    } else if (std::bit_cast<std::uint32_t>(it->second) != std::bit_cast<std::uint32_t>(value)) {
        it->second = value;
        dirty_ = true;
    }
}

nlohmann::json SettingsStore::ToJson() const { return SettingsToJson(values_); }

void SettingsStore::HandSnapshot() {
    dirty_ = false;
    // The mark is cleared even when nothing may be written, so the change lives on in memory only
    // and is not tried again each frame.
    if (!writable_) return;
    lastTicket_ = writer_.Hand(values_);
    lastHandTime_ = Time::unscaledTime();
    handedBefore_ = true;
    dirty_ = false;
}

// The writer may have finished several writes since the last call. A failure followed by a success
// is still logged once, but leaves failing_ false, so nothing is retried and the next failure is
// logged anew.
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
    // The first change goes out without waiting. After a hand-over at 5.0, a change at 5.3 waits
    // for the first frame at 6.0 or later; a clock reset to 0.1 gives -4.9 and writes at once.
    if (!handedBefore_ || since >= kWriteInterval || since < 0.0) HandSnapshot();
}

// Skips the interval but does not wait for the disk.
void SettingsStore::OnSceneUnloading() {
    CollectWriterReport();
    if (dirty_) HandSnapshot();
}

bool SettingsStore::Flush() {
    if (!writable_) {
        dirty_ = false;
        return false;
    }
    // Collected first because an earlier failure sets dirty_ again, which gives those values
    // another attempt here.
    CollectWriterReport();
    if (dirty_) HandSnapshot();
    // If nothing was ever handed over, the ticket is 0 and this returns true at once.
    const bool ok = writer_.WaitFor(lastTicket_);
    // Logs a failure of the write just awaited and leaves the store dirty for a later try.
    CollectWriterReport();
    return ok;
}

}  // namespace qh
