/*
 * Keeps a process-wide table of named scene builders and swaps the scene held by a World.
 * LoadScene checks its argument and records a pending index; the step that Attach installs on the
 * world later takes that index and runs Build, while LoadNow runs Build at once. Build clears out
 * the old scene, runs the new builder inside a batch and then tells the services. A scene is known
 * by its position in the table, so entries must keep their order.
 */
#include "platform/scene/SceneManager.h"

#include <vector>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/input/Input.h"
#include "platform/scene/UnknownNames.h"
#include "platform/scene/World.h"

namespace qh {
namespace {
struct Entry {
    std::string name;
    SceneManager::Builder build;
};
struct State {
    std::vector<Entry> scenes;
    std::string active;
    int activeIndex = -1;
    // -1 means no change is waiting. A later request in the same frame overwrites this, so the
    // last one wins.
    int pending = -1;
};
State& S() {
    static State s;
    return s;
}
int IndexOf(std::string_view name) {
    auto& s = S();
    for (size_t i = 0; i < s.scenes.size(); ++i)
        if (s.scenes[i].name == name) return static_cast<int>(i);
    return -1;
}
void Build(World& world, int index) {
    auto& s = S();
    world.UnloadSceneObjects();
    // A key held across the change (a back press lasts several frames) must be pressed
    // again before the new scene sees it.
    Input::BlockHeldKeys();
    s.active = s.scenes[static_cast<size_t>(index)].name;
    s.activeIndex = index;
    // Inside the batch new components are queued, so their Awake can already find objects the
    // builder creates after them.
    world.BeginBatch();
    s.scenes[static_cast<size_t>(index)].build(world);
    world.EndBatch();
    world.ForEachService(&Service::OnSceneLoaded);
}
// Starts afresh with the process (ProcessState::ResetAll).
const bool kResets = ProcessState::OnReset([] { S() = State{}; });
}  // namespace

void SceneManager::Register(std::string name, Builder builder) {
    int i = IndexOf(name);
    // A known name gets a new builder in place and keeps its build index.
    if (i >= 0)
        S().scenes[static_cast<size_t>(i)].build = std::move(builder);
    else
        S().scenes.push_back({std::move(name), std::move(builder)});
}

bool SceneManager::Has(std::string_view name) { return IndexOf(name) >= 0; }
int SceneManager::sceneCount() { return static_cast<int>(S().scenes.size()); }

std::string SceneManager::Checked(std::string_view name, std::source_location where) {
    if (!Has(name)) UnknownNames::Report("scene", name, "(not in the build)", where);
    return std::string(name);
}

void SceneManager::LoadScene(std::string_view name, std::source_location where) {
    int i = IndexOf(name);
    if (i < 0) {
        UnknownNames::Report("scene", name, "couldn't be loaded: it is not in the build", where);
        return;
    }
    S().pending = i;
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
        return;
    }
    S().pending = buildIndex;
}

const std::string& SceneManager::activeSceneName() { return S().active; }
int SceneManager::activeSceneBuildIndex() { return S().activeIndex; }
bool SceneManager::changePending() { return S().pending >= 0; }

void SceneManager::Attach(World& world) {
    World* w = &world;
    world.sceneChangeStep = [w] {
        int next = S().pending;
        if (next < 0) return;
        // Cleared before building, so a LoadScene made from the new scene's Awake stays pending
        // for the next frame.
        S().pending = -1;
        Build(*w, next);
    };
}

bool SceneManager::LoadNow(World& world, std::string_view name) {
    int i = IndexOf(name);
    if (i < 0) return false;
    // Drops an older request, which would otherwise replace this scene at the next change step.
    S().pending = -1;
    Build(world, i);
    return true;
}

}  // namespace qh
