#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/Script.h"

// Any bytes as a --script file: accepted or refused with a reason, never a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qh::Script script;
    std::string error;
    const bool ok = qh::Script::ParseText(std::string_view(reinterpret_cast<const char*>(data), size), script, error);
    if (!ok && error.empty()) __builtin_trap();
    return 0;
}
