#pragma once

namespace qh {

class World;

// A platform part that the frame drives at fixed points (physics, navigation, animation,
// audio, rendering, input). Services are called in the order they were added.
class Service {
public:
    virtual ~Service() = default;
    virtual void OnFrameStart() {}                    // before the physics steps
    virtual void OnPhysicsStep(float /*fixedDt*/) {}  // after each round of FixedUpdate
    virtual void OnAfterUpdate(float /*dt*/) {}       // after every Update, before routines
    virtual void OnAfterLateUpdate(float /*dt*/) {}   // after every LateUpdate
    virtual void OnSceneUnloading() {}                // old scene's objects are still there
    virtual void OnSceneLoaded() {}                   // new scene built and awake
    virtual void OnRender() {}
};

}  // namespace qh
