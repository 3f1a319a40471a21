#pragma once
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/settings/SettingsValues.h"

namespace qh {

// Writes settings snapshots to their file on a thread of its own, so the frame never waits
// for the disk. Only the newest snapshot handed over is kept: an older one that has not been
// written yet is dropped, and a later snapshot is never overwritten by an earlier one.
class SettingsWriter {
public:
    explicit SettingsWriter(std::filesystem::path file);
    ~SettingsWriter();  // writes what is still waiting, then joins
    SettingsWriter(const SettingsWriter&) = delete;
    SettingsWriter& operator=(const SettingsWriter&) = delete;

    // Returns the snapshot's ticket for WaitFor.
    std::uint64_t Hand(SettingsValues snapshot);
    // Blocks until the snapshot with this ticket, or a later one, has been written; true when
    // that write reached the disk.
    bool WaitFor(std::uint64_t ticket);

    struct Report {
        std::string firstError;  // the first failure since the last report; empty if none
        bool lastOk = true;      // whether the newest finished write reached the disk
    };
    // What happened since the last call; nullopt when no write has finished since.
    std::optional<Report> TakeReport();

private:
    void Run();

    const std::filesystem::path file_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::optional<SettingsValues> pending_;
    std::uint64_t handed_ = 0;
    std::uint64_t pendingTicket_ = 0;
    std::uint64_t done_ = 0;
    bool lastOk_ = true;
    bool unreported_ = false;
    std::string firstError_;
    bool stopping_ = false;
    std::thread thread_;  // declared last: it starts once everything above exists
};

}  // namespace qh
