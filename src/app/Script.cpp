/*
 * Loads a JSON list of timed actions and plays it back frame by frame. Load, ParseText and Parse
 * all end in ParseSteps, which checks each step's shape and numbers up front and sorts the steps
 * by frame. Apply can then read the step bodies without testing their kinds again. ScriptRunner
 * calls it at each frame start, and the first action that fails stops the run.
 */
#include "app/Script.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "app/ScriptInputActions.h"
#include "app/ScriptPlayerActions.h"
#include "platform/core/Application.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"

namespace qh {
namespace {
using json = nlohmann::json;

// Action name → the extra keys it needs and their JSON kinds.
struct ActionShape {
    const char* name;
    json::value_t main;  // kind of the action's own value
    const char* extra;   // a second required key, or nullptr
    json::value_t extraKind;
};
// ParseSteps recognises actions by this table, so a new action needs a row here as well as code
// that applies it. The first kind belongs to the value stored under the action's own name.
constexpr ActionShape kActions[] = {
    {"tap", json::value_t::string, nullptr, json::value_t::null},
    {"press", json::value_t::string, nullptr, json::value_t::null},
    {"release", json::value_t::string, nullptr, json::value_t::null},
    {"axis", json::value_t::string, "value", json::value_t::number_float},
    {"button", json::value_t::string, nullptr, json::value_t::null},
    {"key", json::value_t::string, "down", json::value_t::boolean},
    {"look", json::value_t::array, nullptr, json::value_t::null},
    {"slider", json::value_t::string, "value", json::value_t::number_float},
    {"toggle", json::value_t::string, "on", json::value_t::boolean},
    {"teleport", json::value_t::string, nullptr, json::value_t::null},
    {"aim", json::value_t::string, nullptr, json::value_t::null},
    {"invoke", json::value_t::string, nullptr, json::value_t::null},
};

bool KindMatches(const json& v, json::value_t kind) {
    if (kind == json::value_t::number_float) return v.is_number();
    return v.type() == kind;
}

// A number the game can use as a float: finite and of a sane size.
bool IsUsableNumber(const json& v) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    return std::isfinite(d) && std::fabs(d) <= Script::kMaxNumber;
}

// A JSON whole number in [lo, hi], lo <= 0 <= hi; read as unsigned when the text is
// non-negative, so a value past the signed 64-bit range is not wrapped.
bool WholeNumberWithin(const json& v, std::int64_t lo, std::int64_t hi) {
    if (!v.is_number_integer()) return false;
    // An unsigned value cannot lie below lo, which is at most 0, so hi alone decides. Read as
    // signed, 18446744073709551615 would become -1 and could pass as in range.
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi);
    const std::int64_t i = v.get<std::int64_t>();
    return i >= lo && i <= hi;
}

// The numbers of a step (its own value, "value", "look", "args") must all be usable.
std::string CheckNumbers(const json& step, const std::string& action) {
    // ParseSteps has already made sure that "look" is an array, so its size is tested before the
    // two elements are read.
    if (action == "look") {
        const json& l = step["look"];
        if (l.size() != 2 || !IsUsableNumber(l[0]) || !IsUsableNumber(l[1]))
            return "\"look\" needs [dx, dy], two numbers within +-1000000 pixels";
    }
    if (step.contains("value") && step["value"].is_number() && !IsUsableNumber(step["value"]))
        return "\"value\" must be a number within +-1000000";
    if (step.contains("args")) {
        const json& args = step["args"];
        if (!args.is_array()) return "\"args\" must be an array";
        for (const json& a : args) {
            // Whole numbers go first because is_number is true for them too, and they have the
            // wider limit of a 32-bit int: 2000000 is accepted as an argument, while 2000000.5 is
            // beyond the limit for fractions.
            if (a.is_number_integer()) {
                if (!WholeNumberWithin(a, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
                    return "\"args\" holds a whole number outside the 32-bit range: " + a.dump();
            } else if (a.is_number()) {
                if (!IsUsableNumber(a)) return "\"args\" holds a number beyond +-1000000: " + a.dump();
            } else if (!a.is_boolean() && !a.is_string()) {
                return "\"args\" may hold only booleans, numbers and strings";
            }
        }
    }
    return {};
}

// Relies on CheckNumbers having passed the argument: the range check makes get<int> exact, and
// whatever is left at the end is a string, on which get<std::string> does not throw.
Value ToValue(const json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number_integer()) return v.get<int>();
    if (v.is_number()) return v.get<float>();
    return v.get<std::string>();
}
}  // namespace

// Errors from ParseText begin with a line number, so adding the path gives "path:12: step 3: ...".
bool Script::Load(const std::string& path, Script& out, std::string& error) {
    const FileText file = ReadRegularFile(path, kMaxBytes);
    if (file.status != FileText::Status::Ok) {
        error = "cannot read script " + path + (file.error.empty() ? "" : ": " + file.error);
        return false;
    }
    if (!ParseText(file.bytes, out, error)) {
        error = path + ":" + error;
        return false;
    }
    return true;
}

// Size, nesting depth and step count are checked on the raw text, before the parser builds a tree
// from it. The contents of out are complete only when this returns true; a bad step can leave the
// ones before it in the list.
bool Script::ParseText(std::string_view text, Script& out, std::string& error) {
    out.steps_.clear();
    out.next_ = 0;
    if (text.size() > kMaxBytes) {
        error = "1: the script is larger than " + std::to_string(kMaxBytes) + " bytes";
        return false;
    }
    const JsonTextShape shape = ScanJsonText(text, kMaxDepth);
    if (shape.tooDeep) {
        error = std::to_string(shape.tooDeepLine) + ": nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    if (shape.topLevelItemLines.size() > kMaxSteps) {
        error = "1: more than " + std::to_string(kMaxSteps) + " steps";
        return false;
    }
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        // The parser counts bytes from 1 and LineAt is given an offset from 0, hence the minus
        // one; a byte of 0 is kept as it is so that the subtraction cannot wrap.
        error = std::to_string(LineAt(text, e.byte == 0 ? 0 : e.byte - 1)) + ": not valid JSON (" + e.what() + ")";
        return false;
    } catch (const json::exception& e) {  // a number too large for a double
        error = "1: not valid JSON (" + std::string(e.what()) + ")";
        return false;
    }
    return ParseSteps(doc, shape.topLevelItemLines, out, error);
}

bool Script::Parse(const json& doc, Script& out, std::string& error) { return ParseSteps(doc, {}, out, error); }

bool Script::ParseSteps(const json& doc, const std::vector<int>& stepLines, Script& out, std::string& error) {
    if (!doc.is_array()) {
        error = "1: expected a JSON array of steps";
        return false;
    }
    out.steps_.clear();
    for (size_t i = 0; i < doc.size(); ++i) {
        const json& s = doc[i];
        const std::string where =
            std::to_string(i < stepLines.size() ? stepLines[i] : 1) + ": step " + std::to_string(i);
        // The order of the tests matters: contains must succeed before s["frame"] is read, because
        // reading a missing key of a const object is not allowed.
        const bool frameOk = s.is_object() && s.contains("frame") && WholeNumberWithin(s["frame"], 0, kMaxFrame);
        if (!frameOk) {
            error = where + ": needs \"frame\", a whole number from 0 to " + std::to_string(kMaxFrame);
            return false;
        }
        const ActionShape* found = nullptr;
        // The search goes on after the first match to catch a second action. A step with both
        // "look" and "tap" is reported as "(tap, look)", in the table's order and not the step's.
        for (const auto& a : kActions)
            if (s.contains(a.name)) {
                if (found) {
                    error = where + ": more than one action (" + found->name + ", " + a.name + ")";
                    return false;
                }
                found = &a;
            }
        if (!found) {
            error = where + ": no known action";
            return false;
        }
        if (!KindMatches(s[found->name], found->main)) {
            error = where + ": \"" + found->name + "\" has the wrong kind of value";
            return false;
        }
        if (found->extra && (!s.contains(found->extra) || !KindMatches(s[found->extra], found->extraKind))) {
            error = where + ": \"" + found->name + "\" needs \"" + found->extra + "\"";
            return false;
        }
        if (const std::string problem = CheckNumbers(s, found->name); !problem.empty()) {
            error = where + ": " + problem;
            return false;
        }
        // The whole step is kept, since Apply still needs its extra keys such as "down" and
        // "args".
        out.steps_.push_back({s["frame"].get<long>(), found->name, s});
    }
    // The sort has to be stable so that steps of one frame run in the order they were written:
    // frames 10, 5, 10 become 5, 10, 10 with the earlier 10 still first.
    std::stable_sort(out.steps_.begin(), out.steps_.end(),
                     [](const Step& a, const Step& b) { return a.frame < b.frame; });
    out.next_ = 0;
    return true;
}

// next_ moves forward through the sorted steps, so each call looks only at those that have come
// due.
bool Script::Apply(World& world, long frame, std::string& failure) {
    while (next_ < steps_.size() && steps_[next_].frame <= frame) {
        // The cursor moves before the action runs, so a step that fails is not tried again.
        const Step& s = steps_[next_++];
        // A step whose frame has already passed is dropped, not run late. If the first call comes
        // at frame 3, steps for frames 0 to 2 are skipped.
        if (s.frame < frame) continue;
        std::string error;
        bool done = true;
        if (s.action == "key") {
            Input::SetKey(s.body["key"].get<std::string>(), s.body["down"].get<bool>());
        } else if (s.action == "invoke") {
            std::vector<Value> args;
            if (s.body.contains("args"))
                for (const auto& a : s.body["args"]) args.push_back(ToValue(a));
            done = Registry::Call(world, s.body["invoke"].get<std::string>(), args, &error);
        } else {
            // The input actions get the step first. False with an empty error passes it on to the
            // player actions; false with a reason ends the search, so that the reason is kept.
            done = ApplyInputAction(world, s.body, error);
            if (!done && error.empty()) done = ApplyPlayerAction(world, s.body, error);
        }
        if (!done) {
            failure = "script frame " + std::to_string(frame) + ": " + s.action + ": " +
                      (error.empty() ? "not available here" : error);
            Debug::LogError(failure);
            return false;
        }
    }
    return true;
}

// The first failure is kept and blocks later steps. Quit ends the frame loop, after which RunGame
// reports the kept text and returns 2, unless an earlier exit reason applies.
void ScriptRunner::OnFrameStart() {
    if (!failure_.empty()) return;
    if (!script_.Apply(world_, static_cast<long>(Time::frameCount()), failure_)) Application::Quit();
}

}  // namespace qh
