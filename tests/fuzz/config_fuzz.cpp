#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Config.h"
#include "platform/core/Log.h"

// Any bytes as config.toml: read without a crash, and the ad lengths stay usable.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qh::Debug::SetEcho(false);
    qh::Config::LoadFromString(std::string(reinterpret_cast<const char*>(data), size), "config.toml");
    qh::Debug::Clear();
    for (float s : {qh::Config::primaryAds().adSeconds, qh::Config::fallbackAds().adSeconds})
        if (!std::isfinite(s) || s <= 0.0f || s > 3600.0f) __builtin_trap();
    return 0;
}
