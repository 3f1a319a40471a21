#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace qh {

class World;

// The --script file: a JSON array of steps {"frame": N, <action>} run at the start of frame N.
class Script {
public:
    // False with a one-line reason when the file cannot be read or a step is malformed.
    static bool Load(const std::string& path, Script& out, std::string& error);
    static bool Parse(const nlohmann::json& doc, Script& out, std::string& error);
    // Runs the steps of this frame, in file order.
    void Apply(World& world, long frame);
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

}  // namespace qh
