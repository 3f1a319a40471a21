/*
 * Hands snapshots from the caller to one background thread through a single slot guarded by
 * mutex_. Hand fills the slot and wakes Run, which empties it, writes the file with the lock
 * released and records the result for WaitFor and TakeReport.
 */
#include "platform/settings/SettingsWriter.h"

#include "platform/settings/DurableFile.h"
#include "platform/settings/SettingsCodec.h"

namespace qh {

SettingsWriter::SettingsWriter(std::filesystem::path file) : file_(std::move(file)), thread_([this] { Run(); }) {}

SettingsWriter::~SettingsWriter() {
    {
        // Set under the lock so the thread cannot miss it between testing its condition and going
        // to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

std::uint64_t SettingsWriter::Hand(SettingsValues snapshot) {
    std::uint64_t ticket;
    {
        std::lock_guard lock(mutex_);
        pending_ = std::move(snapshot);
        // If tickets 4, 5 and 6 arrive while 3 is being written, only 6 is written next; done_
        // then jumps to 6 and releases waiters on all three.
        ticket = pendingTicket_ = ++handed_;
    }
    wake_.notify_one();
    return ticket;
}

bool SettingsWriter::WaitFor(std::uint64_t ticket) {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return done_ >= ticket; });
    return lastOk_;
}

std::optional<SettingsWriter::Report> SettingsWriter::TakeReport() {
    std::lock_guard lock(mutex_);
    if (!unreported_) return std::nullopt;
    unreported_ = false;
    return Report{std::exchange(firstError_, {}), lastOk_};
}

void SettingsWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return pending_ || stopping_; });
        if (!pending_) return;  // stopping with nothing left to write
        SettingsValues snapshot = std::move(*pending_);
        pending_.reset();
        const std::uint64_t ticket = pendingTicket_;
        lock.unlock();
        const std::string error = WriteFileDurably(file_, EncodeSettings(snapshot));
        lock.lock();
        done_ = ticket;
        lastOk_ = error.empty();
        unreported_ = true;
        if (firstError_.empty()) firstError_ = error;
        finished_.notify_all();
    }
}

}  // namespace qh
