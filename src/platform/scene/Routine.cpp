#include "platform/scene/Routine.h"

#include "platform/core/Time.h"

namespace qh {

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
