#include "platform/settings/SettingsCodec.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace qh {
namespace {

// 4.9f widened directly prints as 4.900000095367432; going through the shortest decimal
// form keeps the file and the state dump readable and still reads back to the same float.
double Widen(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double wide = value;
    std::from_chars(text, written.ptr, wide);
    return wide;
}

std::string Quoted(const std::string& key) { return "\"" + key + "\""; }

std::string DecodeInts(const nlohmann::json& section, SettingsMap<int>& out) {
    for (const auto& [key, value] : section.items()) {
        bool fits = false;
        if (value.is_number_unsigned())
            fits = value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max());
        else if (value.is_number_integer())
            fits = value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                   value.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) return "ints value " + Quoted(key) + " is not a 32-bit integer: " + value.dump();
        out.emplace(key, static_cast<int>(value.get<std::int64_t>()));
    }
    return {};
}

std::string DecodeFloats(const nlohmann::json& section, SettingsMap<float>& out) {
    for (const auto& [key, value] : section.items()) {
        const bool fits = value.is_number() && std::isfinite(value.get<double>()) &&
                          std::fabs(value.get<double>()) <= std::numeric_limits<float>::max();
        if (!fits) return "floats value " + Quoted(key) + " is not a 32-bit float: " + value.dump();
        out.emplace(key, static_cast<float>(value.get<double>()));
    }
    return {};
}

}  // namespace

nlohmann::json SettingsToJson(const SettingsValues& values) {
    nlohmann::json doc = {{"ints", nlohmann::json::object()}, {"floats", nlohmann::json::object()}};
    for (const auto& [key, value] : values.ints) doc["ints"][key] = value;
    for (const auto& [key, value] : values.floats) doc["floats"][key] = Widen(value);
    return doc;
}

std::string EncodeSettings(const SettingsValues& values) {
    // A key that is not valid UTF-8 must not make the writer throw.
    return SettingsToJson(values).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string DecodeSettings(std::string_view text, SettingsValues& out) {
    out = {};
    // The JSON parser takes a NUL byte for the end of the text and would ignore what follows.
    if (text.find('\0') != std::string_view::npos) return "parse error: the file holds a NUL byte";
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        return e.what();
    }
    if (!doc.is_object()) return "the top level is not an object";
    for (const auto& [name, section] : doc.items()) {
        if (name != "ints" && name != "floats") return "unexpected member " + Quoted(name);
        if (!section.is_object()) return Quoted(name) + " is not an object";
    }
    std::string problem;
    if (doc.contains("ints")) problem = DecodeInts(doc["ints"], out.ints);
    if (problem.empty() && doc.contains("floats")) problem = DecodeFloats(doc["floats"], out.floats);
    if (!problem.empty()) out = {};
    return problem;
}

}  // namespace qh
