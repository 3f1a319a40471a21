#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>

namespace qh {

class Component;

// A timed sequence written as a C++20 coroutine. Start it with Component::StartRoutine:
// its first step runs at once inside the caller; it then resumes when its wait is over,
// during the routine step of a later frame.
class Routine {
public:
    struct promise_type {
        double resumeAt = 0.0;          // scaled time
        std::int64_t resumeFrame = -1;  // frame count; -1 when waiting on time
        std::exception_ptr error;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        // Frames are kept for reuse: a door or an enemy starting its sequence again and
        // again costs no heap allocation after the first time.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_{};
};

// Identifies a started routine so that it can be stopped; 0 is "none".
using RoutineId = std::uint64_t;

// co_await WaitSeconds(s): resume after s seconds of scaled time (stands still at time scale 0).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// co_await NextFrame(): resume in the routine step of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace qh
