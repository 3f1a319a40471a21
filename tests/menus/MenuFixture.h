#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ADManager.h"
#include "platform/ads/AdCallLog.h"
#include "app/ScriptInputActions.h"
#include "content/scenes/FlowScenes.h"
#include "flow/MenuScript.h"
#include "flow/SceneNames.h"
#include "flow/TranslateScript.h"
#include "platform/core/Config.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/input/Input.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/GlobalState.h"
#include "support/RunGame.h"

namespace qh::test {

// The real menu, loading and extras scenes in a headless game with every service, the
// simulated ad networks and a settings store of its own. Level scenes are empty rooms
// unless a test builds one (`level`).
class MenuTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    MenuTest() {
        Reset();
        world = MakeHeadlessGameWorld(dir.str(), store);
        ProcessState::ResetAll();
        RegisterFlowScenes();
        for (int n = 1; n <= scenes::LEVEL_COUNT; ++n)
            SceneManager::Register(std::to_string(n), [this](World& w) {
                if (level)
                    level(w);
                else
                    w.CreateObject("Level");
            });
        SceneManager::Attach(*world);
    }
    ~MenuTest() override {
        world.reset();
        ProcessState::ResetAll();
        Reset();
    }

    // Opens a scene and runs its first frame (every Start has run after it).
    void Open(const std::string& scene) {
        SceneManager::LoadNow(*world, scene);
        Frame();
        menu = world->FindComponent<MenuScript>();
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Input::NewFrame();
            world->Frame(kDt);
        }
    }
    void Tap(const std::string& name) {
        std::string error;
        ASSERT_TRUE(ApplyInputAction(*world, {{"tap", name}}, error)) << name << ": " << error;
        Frame();
    }
    void Call(const std::string& target, std::vector<Value> args = {}) {
        std::string error;
        ASSERT_TRUE(Registry::Call(*world, target, args, &error)) << error;
    }
    GameObject& Object(const std::string& name) {
        GameObject* o = nullptr;
        for (const auto& candidate : world->objects())
            if (!candidate->destroyed() && candidate->name == name) o = candidate.get();
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    bool Marked(const Button& b) const { return b.transform().GetChild(0)->gameObject().activeSelf(); }
    // The ad manager's requests since the log was last read, without the network calls.
    std::vector<std::string> AdRequests() const {
        std::vector<std::string> out;
        for (const auto& line : world->GetService<AdCallLog>()->lines())
            if (line.rfind("request ", 0) == 0) out.push_back(line.substr(8));
        return out;
    }
    // Every translated text under `root` that is shown now.
    std::vector<const TranslateScript*> ShownTexts(GameObject& root) const {
        std::vector<const TranslateScript*> out;
        std::function<void(Transform&)> walk = [&](Transform& at) {
            if (!at.gameObject().activeInHierarchy()) return;
            if (auto* t = at.gameObject().GetComponent<TranslateScript>()) out.push_back(t);
            for (Transform* child : at.children()) walk(*child);
        };
        walk(root.transform());
        return out;
    }
    static const std::string& Shown(const TranslateScript& t) { return t.gameObject().GetComponent<Text>()->text; }

    TempDir dir;
    std::unique_ptr<World> world;
    SettingsStore* store = nullptr;
    MenuScript* menu = nullptr;
    std::function<void(World&)> level;

private:
    static void Reset() {
        ResetGameGlobals();
        ProcessState::ResetAll();
        Config::ResetToDefaults();
        Debug::Clear();
    }
};

}  // namespace qh::test
