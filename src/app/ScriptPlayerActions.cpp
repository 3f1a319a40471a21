/*
 * Places or turns the player directly, without going through input. ApplyPlayerAction picks the
 * action, Resolve finds the player and the named object, and Teleport or Aim then writes the
 * transforms. Nothing is changed when Resolve fails.
 */
#include "app/ScriptPlayerActions.h"

#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "player/FirstPersonController.h"

namespace qh {
namespace {
using nlohmann::json;

// `player` and `target` may be used only after a true result. The view camera is required for both
// actions, which lets Aim dereference it unchecked.
bool Resolve(World& world, const json& step, const char* action, FirstPersonController*& player, GameObject*& target,
             std::string& error) {
    if (!step[action].is_string()) return error = std::string("\"") + action + "\" needs an object name", false;
    const std::string name = step[action].get<std::string>();
    player = world.FindComponent<FirstPersonController>();
    if (!player || !player->m_ViewCamera) return error = "no player in this scene", false;
    target = world.Find(name);
    if (!target) return error = "no active object named '" + name + "'", false;
    return true;
}

// Feet on the object's position; the body follows its transform, and a fall in progress
// does not carry on from the old place.
void Teleport(FirstPersonController& player, const GameObject& target) {
    player.transform().SetPosition(target.transform().position());
    player.state.m_MoveVector.y = 0.0f;
}

// Yaw on the player, pitch on the camera, and the look starts again from there.
void Aim(FirstPersonController& player, const GameObject& target) {
    Transform& camera = player.m_ViewCamera->transform();
    // Measured from the camera, not the feet, so the pitch is right for the eye's height.
    const Vec3 d = target.transform().position() - camera.position();
    const float flat = glm::length(Vec2(d.x, d.z));
    // A target at the camera's own position gives no direction, so the look stays as it was.
    if (flat < 1e-6f && std::fabs(d.y) < 1e-6f) return;
    // Zero yaw faces +z and grows towards +x: d = (1, 0, 0) gives 90.
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    // The sign is turned so that down is positive: d = (0, -1, 1) gives 45.
    const float pitch = glm::degrees(std::atan2(-d.y, flat));
    player.transform().SetRotation(QuatFromEuler({0.0f, yaw, 0.0f}));
    camera.SetLocalRotation(QuatFromEuler({pitch, 0.0f, 0.0f}));
    player.m_MouseLook.Init(player.transform(), camera);
}
}  // namespace

bool ApplyPlayerAction(World& world, const json& step, std::string& error) {
    error.clear();
    // Teleport is tried first, and a step with both keys does only that.
    for (const char* action : {"teleport", "aim"}) {
        if (!step.contains(action)) continue;
        FirstPersonController* player = nullptr;
        GameObject* target = nullptr;
        if (!Resolve(world, step, action, player, target, error)) return false;
        // The first letter tells the two names apart; another action beginning with 't' would need
        // a different test.
        if (action[0] == 't')
            Teleport(*player, *target);
        else
            Aim(*player, *target);
        return true;
    }
    return false;
}

}  // namespace qh
