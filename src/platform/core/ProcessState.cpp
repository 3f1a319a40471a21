/*
 * Owners' reset functions are collected in one list and run in the order they were registered.
 */
#include "platform/core/ProcessState.h"

#include <vector>

namespace qh {
namespace {
// A function-local static exists by its first use, even when another file's static initialiser
// registers first.
std::vector<ProcessState::Reset>& Resets() {
    static std::vector<ProcessState::Reset> resets;
    return resets;
}
}  // namespace

bool ProcessState::OnReset(Reset reset) {
    Resets().push_back(reset);
    return true;
}

void ProcessState::ResetAll() {
    for (Reset reset : Resets()) reset();
}

}  // namespace qh
