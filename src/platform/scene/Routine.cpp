#include "platform/scene/Routine.h"

#include <mutex>
#include <new>

#include "platform/core/Time.h"

namespace qh {
namespace {

// Free frames by size in steps of 64 bytes, linked through their own first bytes, kept for
// the whole process. Under AddressSanitizer every frame is its own allocation, so that a use
// after the end is still caught.
class FramePool {
public:
    static constexpr std::size_t kStep = 64, kClasses = 32;
    static std::size_t ClassOf(std::size_t size) { return (size + kStep - 1) / kStep; }
    void* Take(std::size_t size) {
        const std::size_t c = ClassOf(size);
        if (c >= kClasses) return ::operator new(size);
        const std::lock_guard lock(mutex_);
        if (Free* f = free_[c]) {
            free_[c] = f->next;
            return f;
        }
        return ::operator new(c * kStep);
    }
    void Give(void* frame, std::size_t size) {
        const std::size_t c = ClassOf(size);
        if (c >= kClasses) return ::operator delete(frame);
        const std::lock_guard lock(mutex_);
        free_[c] = new (frame) Free{free_[c]};
    }

private:
    struct Free {
        Free* next;
    };
    std::mutex mutex_;
    Free* free_[kClasses] = {};
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
constexpr bool kPooled = !__has_feature(address_sanitizer);
#else
constexpr bool kPooled = true;
#endif

FramePool& Pool() {
    static FramePool* pool = new FramePool;  // never destroyed: frames may end during exit
    return *pool;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    return kPooled ? Pool().Take(size) : ::operator new(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if (kPooled)
        Pool().Give(frame, size);
    else
        ::operator delete(frame);
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().resumeFrame = -1;
    h.promise().resumeAt = Time::time() + static_cast<double>(seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().resumeFrame = Time::nextFrameToRun(true);
}

}  // namespace qh
