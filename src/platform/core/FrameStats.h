#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace qh {

// Per-frame times of a run: the last few for a live readout, and every frame when the run
// is to be summed up at its end. Recording never allocates: the room is taken up front.
class FrameStats {
public:
    struct Summary {
        std::size_t frames = 0;
        double medianUs = 0.0, p99Us = 0.0, worstUs = 0.0;
    };
    static constexpr std::size_t kRecent = 120;

    // keepAll: room for `capacity` frames from the start of the run (later ones still count
    // in the recent window).
    explicit FrameStats(bool keepAll, std::size_t capacity = std::size_t{1} << 20);

    void Record(double microseconds);
    Summary Recent() const;  // over the last kRecent frames
    Summary All() const;     // over every kept frame
    std::size_t recorded() const { return count_; }

    // {"frames":…, "median_us":…, "p99_us":…, "worst_us":…, "mode":…} to path; false when
    // it cannot be written.
    bool WriteJson(const std::string& path, const char* mode) const;

private:
    static Summary Of(float* first, std::size_t n);
    std::vector<float> all_;
    std::array<float, kRecent> recent_{};
    mutable std::array<float, kRecent> scratch_{};
    std::size_t count_ = 0;
};

}  // namespace qh
