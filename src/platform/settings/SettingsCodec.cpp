#include "platform/settings/SettingsCodec.h"

#include "platform/core/JsonText.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <system_error>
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

// What a rejected value looked like, without dumping a value nested thousands deep.
std::string Shown(const nlohmann::json& value) {
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > 40) text = text.substr(0, 40) + "...";
    return text;
}

// The JSON parser refuses the whole text over one number beyond the double range
// (1e400); such a number becomes null, so only its own key is dropped.
std::string NullOutHugeNumbers(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    JsonStringTracker strings;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (strings.Inside(c) || (c != '-' && (c < '0' || c > '9'))) {
            out += c;
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < text.size() && text[end] != '\0' && std::strchr("0123456789+-.eE", text[end])) ++end;
        const std::string number(text.substr(i, end - i));
        double value = 0.0;
        const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
        const bool huge = ec == std::errc::result_out_of_range && ptr == number.data() + number.size() &&
                          std::fabs(std::strtod(number.c_str(), nullptr)) > 1.0;
        out += huge ? std::string("null") : number;
        i = end;
    }
    return out;
}

void DecodeInts(const nlohmann::json& section, SettingsMap<int>& out, std::vector<std::string>& dropped) {
    for (const auto& [key, value] : section.items()) {
        bool fits = false;
        if (value.is_number_unsigned())
            fits = value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max());
        else if (value.is_number_integer())
            fits = value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                   value.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) {
            dropped.push_back("ints value " + Quoted(key) + " is not a 32-bit integer: " + Shown(value));
            continue;
        }
        out.emplace(key, static_cast<int>(value.get<std::int64_t>()));
    }
}

void DecodeFloats(const nlohmann::json& section, SettingsMap<float>& out, std::vector<std::string>& dropped) {
    for (const auto& [key, value] : section.items()) {
        const bool fits = value.is_number() && std::isfinite(value.get<double>()) &&
                          std::fabs(value.get<double>()) <= std::numeric_limits<float>::max();
        if (!fits) {
            dropped.push_back("floats value " + Quoted(key) + " is not a 32-bit float: " + Shown(value));
            continue;
        }
        out.emplace(key, static_cast<float>(value.get<double>()));
    }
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

std::string DecodeSettings(std::string_view text, SettingsValues& out, std::vector<std::string>* dropped) {
    out = {};
    // The JSON parser takes a NUL byte for the end of the text and would ignore what follows.
    if (text.find('\0') != std::string_view::npos) return "parse error: the file holds a NUL byte";
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(NullOutHugeNumbers(text));
    } catch (const nlohmann::json::exception& e) {
        return e.what();
    }
    if (!doc.is_object()) return "the top level is not an object";
    std::vector<std::string> ignored;
    std::vector<std::string>& notes = dropped ? *dropped : ignored;
    for (const auto& [name, section] : doc.items()) {
        if (name != "ints" && name != "floats") {
            notes.push_back("unexpected member " + Quoted(name));
        } else if (!section.is_object()) {
            notes.push_back(Quoted(name) + " is not an object");
        } else if (name == "ints") {
            DecodeInts(section, out.ints, notes);
        } else {
            DecodeFloats(section, out.floats, notes);
        }
    }
    return {};
}

}  // namespace qh
