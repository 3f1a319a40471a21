/*
 * Owns the objects, routines, delayed calls and services of a running scene, and drives them in a
 * fixed order from Frame. Components enter through Register, are woken at once or when the
 * outermost batch ends, get Start in a later pass and only then receive the update hooks. Since
 * hooks may create or destroy things while lists are being walked, removal happens in two stages:
 * entries are nulled or marked first, and Compact erases them and frees memory at a point where no
 * hook loop runs. Code that walks these lists must use indexes and expect null entries.
 */
#include "platform/scene/World.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace qh {
namespace {
// The first world constructed, until another one runs a frame and takes its place.
World* g_current = nullptr;

// Keeps one component's exception from ending the frame; false means the hook threw. The component
// is still read after a throw, which works even if it destroyed itself, as its memory stays until
// Compact.
template <class F>
bool Guarded(Component* c, const char* hook, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Debug::LogError(std::string(e.what()) + " (in " + c->typeName() + "." + hook + " on " + c->gameObject().name +
                        ")");
        return false;
    }
}
}  // namespace

World::World() {
    if (!g_current) g_current = this;
    routines_.reserve(256);
    invokes_.reserve(256);
}

World::~World() {
    // Marking everything first makes a Destroy call on an object from a component's destructor
    // return at once.
    for (auto& o : objects_) o->destroyed_ = true;
    for (auto& e : routines_)
        if (e.handle) e.handle.destroy();
    routines_.clear();
    // Components go first: their destructors may still look at their objects.
    for (auto& o : objects_) o->components_.clear();
    objects_.clear();
    services_.clear();
    if (g_current == this) g_current = nullptr;
}

World* World::current() { return g_current; }

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* o = objects_.back().get();
    if (parent) o->transform().SetParent(&parent->transform(), false);
    return o;
}

GameObject* World::Instantiate(const Prefab& prefab, Vec3 position, Quat rotation) {
    // The batch holds back Awake until the position and rotation are set. Inside a scene build it
    // nests, and waking waits for the outer batch.
    BeginBatch();
    GameObject* o = prefab(*this);
    if (o) o->transform().SetPositionAndRotation(position, rotation);
    EndBatch();
    return o;
}

void World::Destroy(GameObject* object, float delaySeconds) {
    if (!object || object->destroyed_) return;
    // Even with no delay the object lives until RunDestructions. The handle, not the pointer, is
    // kept, as the object may be gone before the time comes.
    pendingDestroy_.push_back({object->handle(), Time::time() + static_cast<double>(delaySeconds)});
}

void World::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    Deactivate(component);
    if (component->awoken_) Guarded(component, "OnDestroy", [&] { component->OnDestroy(); });
    ReleaseComponent(component);
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Moved to the root because unloading checks survival on root objects, and a child would be
    // destroyed with its parent.
    object->transform().SetParent(nullptr, true);
    object->survives_ = true;
}

GameObject* World::Find(std::string_view name) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->activeInHierarchy_ && o->name == name) return o.get();
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->activeInHierarchy_ && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->activeInHierarchy_ && o->tag == tag) out.push_back(o.get());
    return out;
}

void World::BeginBatch() { ++batchDepth_; }

void World::EndBatch() {
    if (--batchDepth_ > 0) return;
    std::vector<Component*> pending;
    // Taken out of the member first, because an Awake may instantiate a prefab, whose own batch
    // fills and empties that list again. A component destroyed meanwhile is still readable and is
    // skipped.
    pending.swap(awaitingWake_);
    for (Component* c : pending)
        if (!c->destroyed_) Wake(c);
}

void World::Register(Component* c) {
    ++structureVersion_;
    if (c->hooks_ & kHookFixedUpdate) fixedList_.push_back(c);
    if (c->hooks_ & kHookUpdate) updateList_.push_back(c);
    if (c->hooks_ & kHookLateUpdate) lateList_.push_back(c);
    startList_.push_back(c);
    Wake(c);
}

void World::Wake(Component* c) {
    if (c->destroyed_ || !c->owner_->activeInHierarchy()) return;
    startsDue_ = true;
    if (batchDepth_ > 0 && !c->awoken_) {
        awaitingWake_.push_back(c);  // activated while a scene is still being built
        return;
    }
    if (!c->awoken_) {
        c->awoken_ = true;
        Guarded(c, "Awake", [&] { c->Awake(); });
    }
    // Checked again because Awake may have disabled or destroyed the component. The flag pairs
    // each OnEnable with one OnDisable.
    if (c->enabled_ && !c->enabledCalled_ && !c->destroyed_ && c->owner_->activeInHierarchy()) {
        c->enabledCalled_ = true;
        Guarded(c, "OnEnable", [&] { c->OnEnable(); });
    }
}

void World::Deactivate(Component* c) {
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        Guarded(c, "OnDisable", [&] { c->OnDisable(); });
    }
    // Disabling just the component leaves its routines running; they stop when its object is
    // inactive.
    if (!c->owner_->activeInHierarchy()) StopRoutines(c);
}

void World::ReleaseComponent(Component* c) {
    ++structureVersion_;
    c->destroyed_ = true;
    StopRoutines(c);
    for (auto& e : invokes_)
        if (e.owner == c) e.owner = nullptr;
    // Entries are nulled, not erased, so that a loop now walking the list keeps its indexes.
    auto drop = [c](std::vector<Component*>& list) {
        for (auto& p : list)
            if (p == c) p = nullptr;
    };
    drop(fixedList_);
    drop(updateList_);
    drop(lateList_);
    drop(startList_);
    drop(awaitingWake_);
    deadComponents_.push_back(c);
    needsCompact_ = true;
}

void World::DestroyNow(GameObject* o) {
    if (o->destroyed_) return;
    // Set before any hook runs, so that a hook destroying this object again does not recurse. The
    // child list is copied below because hooks may reparent.
    o->destroyed_ = true;
    // Children first, as their hooks may still reach the parent.
    for (Transform* child : std::vector<Transform*>(o->transform().children())) DestroyNow(&child->gameObject());
    for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (c->destroyed_) continue;
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            Guarded(c, "OnDisable", [&] { c->OnDisable(); });
        }
        if (c->awoken_) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
        ReleaseComponent(c);
    }
    *o->alive_ = nullptr;
    needsCompact_ = true;
}

RoutineId World::StartRoutine(Component* owner, Routine routine) {
    // The world owns the coroutine from here on and must destroy its handle exactly once.
    Routine::Handle h = routine.release();
    if (!h) return 0;
    RoutineId id = nextRoutineId_++;
    routines_.push_back({h, owner, id});
    // The first step runs inside this call, so the id may belong to a routine that has already
    // ended.
    Resume(routines_.size() - 1);
    return id;
}

bool World::Resume(size_t index) {
    Routine::Handle h = routines_[index].handle;
    Component* owner = routines_[index].owner;
    // A routine may start another during its step, so the outer handle is put back afterwards.
    Routine::Handle outer = running_;
    running_ = h;
    h.resume();
    running_ = outer;
    RoutineEntry& e = routines_[index];  // the vector may have grown
    if (h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& ex) {
            Debug::LogError(std::string(ex.what()) + " (in a routine of " + owner->typeName() + " on " +
                            owner->gameObject().name + ")");
        } catch (...) {
            Debug::LogError("unknown exception in a routine");
        }
        e.stopped = true;
    }
    // Covers a normal end, an exception and a stop requested during the step. The emptied entry
    // stays until Compact, so indexes hold.
    if (h.done() || e.stopped) {
        h.destroy();
        e.handle = {};
        needsCompact_ = true;
        return false;
    }
    return true;
}

void World::StopRoutine(Component* owner, RoutineId id) {
    for (auto& e : routines_)
        if (e.handle && e.owner == owner && e.id == id) Stop(e);
}

void World::StopRoutines(Component* owner) {
    for (auto& e : routines_)
        if (e.handle && e.owner == owner) Stop(e);
}

void World::Stop(RoutineEntry& e) {
    // A coroutine may be destroyed only while suspended, so the running one is flagged and Resume
    // destroys it.
    if (e.handle == running_ || e.stopped) {
        e.stopped = true;  // ends when its current step returns
        return;
    }
    e.handle.destroy();
    e.handle = {};
    needsCompact_ = true;
}

void World::RunTimers() {
    // The small margin absorbs rounding: a wait due at 2.0 is ready at 1.9999999995 and does not
    // slip a frame.
    const double now = Time::time() + 1e-9;
    const auto frame = Time::frameCount();
    // The count is fixed up front, so a routine started during this pass has its next step in a
    // later frame.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = routines_[i];
        if (!e.handle || e.stopped) continue;
        const auto& p = e.handle.promise();
        bool ready = p.resumeFrame >= 0 ? frame >= p.resumeFrame : now >= p.resumeAt;
        if (ready) Resume(i);
    }
    const size_t m = invokes_.size();
    for (size_t i = 0; i < m; ++i) {
        // Copied, because the called method may add an invoke and make the vector reallocate.
        InvokeEntry e = invokes_[i];
        if (!e.owner || now < e.due) continue;
        // Cleared before the call, so the entry fires once and a method that schedules itself
        // again gets a new one.
        invokes_[i].owner = nullptr;
        needsCompact_ = true;
        Guarded(e.owner, "Invoke", [&] { e.thunk(e.owner, e.method); });
    }
}

void World::RunDestructions() {
    if (pendingDestroy_.empty()) return;
    const double now = Time::time() + 1e-9;
    // Destructions requested by hooks during this loop wait for the next frame, even with no
    // delay.
    size_t n = pendingDestroy_.size();
    for (size_t i = 0; i < n; ++i) {
        if (pendingDestroy_[i].due > now) continue;
        auto alive = pendingDestroy_[i].object.lock();
        // An emptied handle counts as expired, which is how the erase below finds the finished
        // entries.
        pendingDestroy_[i].object.reset();
        if (alive && *alive) DestroyNow(*alive);
    }
    std::erase_if(pendingDestroy_, [](const PendingDestroy& p) { return p.object.expired(); });
}

void World::RunStarts() {
    // Only a component woken or enabled since the last pass can be ready to start.
    if (!startsDue_) return;
    // Cleared before the loop, so a component woken by some Start sets it again for the next pass.
    startsDue_ = false;
    const size_t n = startList_.size();
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
        Component* c = startList_[i];
        if (!c) continue;
        if (!c->awoken_ || !c->isActiveAndEnabled()) continue;
        // Taken off the list before the call, so Start runs once even if it throws.
        startList_[i] = nullptr;
        any = true;
        c->started_ = true;
        // A component that could not set itself up would fail every frame after (often on
        // the reference it did not get): it is switched off instead, once, with the reason logged.
        if (!Guarded(c, "Start", [&] { c->Start(); })) {
            const std::string type = *c->typeName() ? c->typeName() : "a component";
            Debug::LogError(type + " on " + c->gameObject().name + " is disabled: its Start failed");
            c->SetEnabled(false);
        }
    }
    if (any) std::erase(startList_, nullptr);
}

void World::RunHook(std::vector<Component*>& list, void (Component::*hook)(), const char* name) {
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // Null entries are released components. One that is enabled but has not had its Start yet
        // is passed over.
        if (!c || !c->started_ || !c->enabled_ || !c->owner_->activeInHierarchy_) continue;
        Guarded(c, name, [&] { (c->*hook)(); });
    }
}

void World::ForEachService(void (Service::*hook)()) {
    for (size_t i = 0; i < services_.size(); ++i) (services_[i].get()->*hook)();
}

void World::UnloadSceneObjects() {
    ForEachService(&Service::OnSceneUnloading);
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        // Only roots are picked, as DestroyNow takes the children along; children of a survivor
        // stay with it.
        if (!o->destroyed_ && !o->survives_ && !o->transform().parent()) DestroyNow(o);
    }
    // A survivor's delayed destruction still stands in the next scene.
    std::erase_if(pendingDestroy_, [](const PendingDestroy& p) {
        auto alive = p.object.lock();
        return !alive || !*alive || (*alive)->destroyed();
    });
    // Frees the old objects before the new scene's builder runs.
    Compact();
}

void World::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    std::erase_if(routines_, [](const RoutineEntry& e) { return !e.handle; });
    std::erase_if(invokes_, [](const InvokeEntry& e) { return !e.owner; });
    std::erase(fixedList_, nullptr);
    std::erase(updateList_, nullptr);
    std::erase(lateList_, nullptr);
    std::erase(awaitingWake_, nullptr);
    std::erase(startList_, nullptr);
    if (!deadComponents_.empty()) {
        for (Component* c : deadComponents_) {
            GameObject* o = c->owner_;
            if (o->destroyed_) continue;  // goes with its object below
            std::erase_if(o->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        deadComponents_.clear();
    }
    // Links to a parent must be cut while both objects exist, or a living parent would keep a
    // dangling child pointer.
    for (auto& o : objects_)
        if (o->destroyed_ && o->transform().parent()) {
            auto& siblings = o->transform().parent()->children_;
            std::erase(siblings, &o->transform());
            o->transform().parent_ = nullptr;
        }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

void World::Frame(float unscaledDt) {
    g_current = this;
    Time::BeginFrame(unscaledDt);
    for (auto& s : services_) s->OnFrameStart();
    RunStarts();
    if (Time::timeScale() > 0.0f) {
        fixedAccumulator_ += Time::deltaTime();
        const double step = Time::fixedDeltaTime();
        // With a step of 0.02 and a frame of 0.05 this runs twice and carries 0.01 over. The
        // margin keeps rounding from delaying a step that is just due.
        while (fixedAccumulator_ + 1e-7 >= step) {
            fixedAccumulator_ -= step;
            Time::EnterFixedStep();
            RunHook(fixedList_, &Component::FixedUpdate, "FixedUpdate");
            for (auto& s : services_) s->OnPhysicsStep(Time::fixedDeltaTime());
            Time::LeaveFixedStep();
        }
    }
    // A second pass, so that components woken during the fixed steps get Start before this frame's
    // Update.
    RunStarts();
    RunHook(updateList_, &Component::Update, "Update");
    for (auto& s : services_) s->OnAfterUpdate(Time::deltaTime());
    RunTimers();
    RunHook(lateList_, &Component::LateUpdate, "LateUpdate");
    for (auto& s : services_) s->OnAfterLateUpdate(Time::deltaTime());
    RunDestructions();
    // Comes after the hook loops and the destructions, so what they marked is freed before a scene
    // change or rendering.
    Compact();
    if (sceneChangeStep) sceneChangeStep();
    for (auto& s : services_) s->OnRender();
    Time::EndFrame();
}

}  // namespace qh
