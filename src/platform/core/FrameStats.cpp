/*
 * Frame times go into a ring of the last kRecent and, when asked for, into a vector with fixed
 * room. Summaries sort a copy of either one, so the ring's order and the kept frames stay as
 * recorded.
 */
#include "platform/core/FrameStats.h"

#include <algorithm>
#include <cstdio>

namespace qh {

FrameStats::FrameStats(bool keepAll, std::size_t capacity) {
    if (keepAll) all_.reserve(capacity);
}

void FrameStats::Record(double us) {
    const auto v = static_cast<float>(us);
    recent_[count_ % kRecent] = v;
    ++count_;
    // The reserved capacity is the limit, so push_back never reallocates, and without keepAll
    // there is no room and nothing is kept.
    if (all_.size() < all_.capacity()) all_.push_back(v);
}

FrameStats::Summary FrameStats::Of(float* first, std::size_t n) {
    Summary s;
    s.frames = n;
    if (n == 0) return s;
    std::sort(first, first + n);
    // Nearest rank: the value at or below which the given share of the frames lie.
    auto rank = [&](double q) { return first[std::min(n - 1, static_cast<std::size_t>(q * static_cast<double>(n)))]; };
    // An even count averages the middle pair: for n = 4, sorted items 1 and 2.
    s.medianUs = n % 2 ? first[n / 2] : 0.5 * (static_cast<double>(first[n / 2 - 1]) + first[n / 2]);
    // For n = 120, 0.99 * 120 = 118.8 gives index 118, the second slowest frame.
    s.p99Us = rank(0.99);
    s.worstUs = first[n - 1];
    return s;
}

FrameStats::Summary FrameStats::Recent() const {
    // Until the ring has filled, only its first count_ slots hold real times.
    const std::size_t n = std::min(count_, kRecent);
    std::copy(recent_.begin(), recent_.begin() + static_cast<std::ptrdiff_t>(n), scratch_.begin());
    return Of(scratch_.data(), n);
}

FrameStats::Summary FrameStats::All() const {
    std::vector<float> sorted(all_);
    return Of(sorted.data(), sorted.size());
}

bool FrameStats::WriteJson(const std::string& path, const char* mode) const {
    const Summary s = All();
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    std::fprintf(f, "{\"frames\": %zu, \"median_us\": %.1f, \"p99_us\": %.1f, \"worst_us\": %.1f, \"mode\": \"%s\"}\n",
                 s.frames, s.medianUs, s.p99Us, s.worstUs, mode);
    // Buffered text may reach the disk only now, so a full disk can first show as a failed close.
    return std::fclose(f) == 0;
}

}  // namespace qh
