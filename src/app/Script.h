#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/Service.h"

namespace qh {

class World;

// The --script file: a JSON array of steps {"frame": N, <action>} run at the start of frame N.
class Script {
public:
    // False with a one-line reason when the file cannot be read or a step is malformed.
    static bool Load(const std::string& path, Script& out, std::string& error);
    static bool Parse(const nlohmann::json& doc, Script& out, std::string& error);
    // Runs the steps of this frame, in file order. False, with "script frame N: action:
    // reason" in `error`, at the first step that cannot be applied; the rest of the frame's
    // steps are not run.
    bool Apply(World& world, long frame, std::string& error);
    bool empty() const { return steps_.empty(); }

private:
    struct Step {
        long frame;
        std::string action;
        nlohmann::json body;
    };
    std::vector<Step> steps_;
    size_t next_ = 0;
};

// Plays a script where a window's input enters a frame: at the frame's start, after its
// time has begun, so a step acts exactly as the same touch or key from a player would.
// A step that fails ends the run (Application::Quit) and keeps its reason.
class ScriptRunner : public Service {
public:
    ScriptRunner(World& world, Script script) : world_(world), script_(std::move(script)) {}
    void OnFrameStart() override;
    const std::string& failure() const { return failure_; }

private:
    World& world_;
    Script script_;
    std::string failure_;
};

}  // namespace qh
