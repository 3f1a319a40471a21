#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/Service.h"

namespace qh {

class World;

// The --script file: a JSON array of steps {"frame": N, <action>} run at the start of frame N.
class Script {
public:
    // What a script may hold; docs/automation.md lists the same figures.
    static constexpr std::size_t kMaxBytes = 16u << 20;
    static constexpr std::size_t kMaxSteps = 1'000'000;
    static constexpr int kMaxDepth = 16;  // arrays and objects inside one another
    static constexpr long kMaxFrame = 2'147'483'647;
    static constexpr double kMaxNumber = 1.0e6;  // largest magnitude of a step's number

    // False with a one-line reason ("FILE:LINE: problem") when the file cannot be read or
    // a step is malformed.
    static bool Load(const std::string& path, Script& out, std::string& error);
    // The same for the text of a script; errors name no file ("LINE: problem").
    static bool ParseText(std::string_view text, Script& out, std::string& error);
    // The same for steps already parsed; errors give line 1.
    static bool Parse(const nlohmann::json& doc, Script& out, std::string& error);
    // Runs the steps of this frame, in file order. False, with "script frame N: action:
    // reason" in `error`, at the first step that cannot be applied; the rest of the frame's
    // steps are not run.
    bool Apply(World& world, long frame, std::string& error);
    bool empty() const { return steps_.empty(); }

private:
    static bool ParseSteps(const nlohmann::json& doc, const std::vector<int>& stepLines, Script& out,
                           std::string& error);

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
