#pragma once
// Pieces the browser toolchain's C++ library lacks; included in every file of the browser build.
#ifdef __EMSCRIPTEN__
#ifdef __cplusplus
#include <bit>
#include <charconv>
#include <thread>
#include <type_traits>
#include <utility>
#include <version>

namespace std {
#ifndef __cpp_lib_bit_cast
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>) constexpr To
    bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif

#ifndef __cpp_lib_jthread
// A thread joined when it goes; the game asks no stop token of it.
class jthread {
public:
    jthread() noexcept = default;
    template <class F, class... Args>
    explicit jthread(F&& f, Args&&... args) : thread_(std::forward<F>(f), std::forward<Args>(args)...) {}
    jthread(jthread&&) noexcept = default;
    jthread& operator=(jthread&& other) noexcept {
        if (thread_.joinable()) thread_.join();
        thread_ = std::move(other.thread_);
        return *this;
    }
    ~jthread() {
        if (thread_.joinable()) thread_.join();
    }
    bool joinable() const noexcept { return thread_.joinable(); }
    void join() { thread_.join(); }
    void detach() { thread_.detach(); }
    thread::id get_id() const noexcept { return thread_.get_id(); }

private:
    thread thread_;
};
#endif

// The shortest text that reads back to the same float, as the standard's plain form writes it.
to_chars_result to_chars(char* first, char* last, float value);
// A decimal in the standard's general form (no leading blanks, no '+').
from_chars_result from_chars(const char* first, const char* last, double& value);
}  // namespace std
#endif
#endif
