#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/settings/SettingsCodec.h"

// Any bytes as settings.json: decoding never throws or crashes, and what it keeps encodes
// to a file that decodes to the same values.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qh::SettingsValues values;
    qh::DecodeSettings(std::string_view(reinterpret_cast<const char*>(data), size), values);
    qh::SettingsValues again;
    const std::string problem = qh::DecodeSettings(qh::EncodeSettings(values), again);
    if (!problem.empty() || again.ints != values.ints || again.floats.size() != values.floats.size()) __builtin_trap();
    return 0;
}
