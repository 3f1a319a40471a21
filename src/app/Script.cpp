#include "app/Script.h"

#include <algorithm>
#include <fstream>

#include "app/ScriptInputActions.h"
#include "app/ScriptPlayerActions.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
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
    json::value_t main;   // kind of the action's own value
    const char* extra;    // a second required key, or nullptr
    json::value_t extraKind;
};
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

Value ToValue(const json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number_integer()) return v.get<int>();
    if (v.is_number()) return v.get<float>();
    if (v.is_string()) return v.get<std::string>();
    return std::string(v.dump());
}
}  // namespace

bool Script::Load(const std::string& path, Script& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read script " + path;
        return false;
    }
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        error = "script " + path + " is not valid JSON";
        return false;
    }
    if (!Parse(doc, out, error)) {
        error = "script " + path + ": " + error;
        return false;
    }
    return true;
}

bool Script::Parse(const json& doc, Script& out, std::string& error) {
    if (!doc.is_array()) {
        error = "expected a JSON array of steps";
        return false;
    }
    out.steps_.clear();
    for (size_t i = 0; i < doc.size(); ++i) {
        const json& s = doc[i];
        const std::string where = "step " + std::to_string(i);
        if (!s.is_object() || !s.contains("frame") || !s["frame"].is_number_integer() || s["frame"].get<long>() < 0) {
            error = where + ": needs \"frame\", a whole number from 0";
            return false;
        }
        const ActionShape* found = nullptr;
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
        if (std::string(found->name) == "look") {
            const json& l = s["look"];
            if (l.size() != 2 || !l[0].is_number() || !l[1].is_number()) {
                error = where + ": \"look\" needs [dx, dy]";
                return false;
            }
        }
        if (s.contains("args") && !s["args"].is_array()) {
            error = where + ": \"args\" must be an array";
            return false;
        }
        out.steps_.push_back({s["frame"].get<long>(), found->name, s});
    }
    std::stable_sort(out.steps_.begin(), out.steps_.end(),
                     [](const Step& a, const Step& b) { return a.frame < b.frame; });
    out.next_ = 0;
    return true;
}

bool Script::Apply(World& world, long frame, std::string& failure) {
    while (next_ < steps_.size() && steps_[next_].frame <= frame) {
        const Step& s = steps_[next_++];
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

void ScriptRunner::OnFrameStart() {
    if (!failure_.empty()) return;
    if (!script_.Apply(world_, static_cast<long>(Time::frameCount()), failure_)) Application::Quit();
}

}  // namespace qh
