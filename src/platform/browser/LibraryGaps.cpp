/*
 * Supplies text conversions for numbers in namespace std and two C scheduling functions. to_chars
 * looks for the shortest digits by printing with snprintf and reading back with strtof; Layout
 * then picks the notation and Put copies the text into the caller's range. from_chars goes the
 * other way through strtod. sched_getaffinity fills a CPU mask from the thread count the browser
 * reports, and __sched_cpucount counts the bits of such a mask.
 */
#ifdef __EMSCRIPTEN__
#include "platform/browser/LibraryGaps.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace std {
namespace {

// Writes all of the text or none of it, and adds no terminating zero; the returned pointer marks
// the end of what was written.
to_chars_result Put(char* first, char* last, const std::string& text) {
    if (static_cast<size_t>(last - first) < text.size()) return {last, errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), errc{}};
}

// Fixed or scientific, whichever is shorter (fixed on a tie), from the digits and the
// decimal exponent of the first digit.
std::string Layout(bool negative, const std::string& digits, int exponent) {
    const int n = static_cast<int>(digits.size());
    std::string fixed;
    if (exponent < 0) {
        // Digits "15" with exponent -3 get two zeros after the point: 0.0015.
        fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else if (exponent + 1 >= n) {
        // Digits "12" with exponent 3 are padded with two zeros to 1200.
        fixed = digits + std::string(static_cast<size_t>(exponent + 1 - n), '0');
    } else {
        fixed = digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
                digits.substr(static_cast<size_t>(exponent + 1));
    }
    std::string scientific = digits.substr(0, 1);
    if (n > 1) scientific += "." + digits.substr(1);
    char tail[8];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += tail;
    // 100000 takes six characters and 1e+05 five, so the latter wins; 0.001 and 1e-03 tie, so
    // fixed stays.
    const std::string& best = scientific.size() < fixed.size() ? scientific : fixed;
    return (negative ? "-" : "") + best;
}

}  // namespace

to_chars_result to_chars(char* first, char* last, float value) {
    if (std::isnan(value)) return Put(first, last, std::signbit(value) ? "-nan" : "nan");
    if (std::isinf(value)) return Put(first, last, value < 0 ? "-inf" : "inf");
    if (value == 0.0f) return Put(first, last, std::signbit(value) ? "-0" : "0");
    // The fewest significant digits whose correctly rounded decimal reads back as the same float.
    char text[32];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(std::fabs(value)));
        // Nine significant digits identify any float, so the last round is accepted without the
        // comparison.
        if (std::strtof(text, nullptr) != std::fabs(value) && precision < 9) continue;
        const char* e = std::strchr(text, 'e');
        std::string digits;
        for (const char* c = text; c != e; ++c)
            if (*c != '.') digits += *c;
        while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
        return Put(first, last, Layout(std::signbit(value), digits, std::atoi(e + 1)));
    }
    return {last, errc::value_too_large};
}

from_chars_result from_chars(const char* first, const char* last, double& value) {
    if (first == last || *first == '+' || std::isspace(static_cast<unsigned char>(*first)))
        return {first, errc::invalid_argument};
    // strtod needs a terminating zero, which the caller's range need not have, so it works on a
    // copy.
    const std::string text(first, last);
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old value has to
    // go first.
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = parsed;
    return {stop, errc{}};
}

}  // namespace std

extern "C" int __sched_cpucount(size_t size, const cpu_set_t* set) {
    int count = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(set);
    for (size_t i = 0; i < size; ++i) count += std::popcount(static_cast<unsigned>(bytes[i]));
    return count;
}

// A page has no affinity mask; its share of the pre-started worker pool is what the
// navmesh builder may use (cmake/WebPage.cmake sizes the pool).
extern "C" int sched_getaffinity(pid_t, size_t size, cpu_set_t* set) {
    constexpr unsigned kWorkerShare = 4;
    const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1u, kWorkerShare);
    CPU_ZERO_S(size, set);
    for (unsigned i = 0; i < cores; ++i) CPU_SET_S(i, size, set);
    return 0;
}
#endif
