#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Service.h"

namespace qh {

// Builds an object (and its children) for Instantiate: the content's form of a template.
using Prefab = std::function<GameObject*(World&)>;

// Owns every object of the running game, runs the frame and the timed calls.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* current();  // the world the running frame belongs to

    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Builds the prefab, places it, then wakes its components.
    GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation);
    // Destroyed at the end of this frame, or after `delaySeconds` of scaled time.
    void Destroy(GameObject* object, float delaySeconds = 0.0f);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);

    // Active objects only.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    template <class T>
    T* FindComponent() const;
    template <class T>
    std::vector<T*> FindComponents() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // While a batch is open, new components wait; closing it runs Awake and OnEnable for
    // them all in creation order. Scene loading and Instantiate use it.
    void BeginBatch();
    void EndBatch();

    template <class T>
    T* AddService(std::unique_ptr<T> service);
    template <class T>
    T* GetService() const;

    // One frame of the order in the runtime notes: physics steps, Update, routines and
    // delayed calls, LateUpdate, destructions, scene change, render.
    void Frame(float unscaledDt);
    // Set by the scene manager: called at step 6 of the frame when a change is pending.
    std::function<void()> sceneChangeStep;
    // Destroys every object that does not survive scene loads (the old scene).
    void UnloadSceneObjects();
    void ForEachService(void (Service::*hook)());

    // Bumped when any object is activated, deactivated, re-parented or destroyed, or a
    // component is added, enabled, disabled or destroyed: what the UI's layout rests on.
    std::uint64_t structureVersion() const { return structureVersion_; }
    void TouchStructure() { ++structureVersion_; }

private:
    friend class Component;
    friend class GameObject;
    struct RoutineEntry {
        Routine::Handle handle;
        Component* owner;
        RoutineId id;
        bool stopped = false;
    };
    struct InvokeEntry {
        Component* owner;
        Component::Thunk thunk;
        unsigned char method[16];
        std::size_t size;
        double due;
    };
    struct PendingDestroy {
        std::weak_ptr<GameObject*> object;
        double due;
    };

    void Register(Component* c);
    void Wake(Component* c);
    void Deactivate(Component* c);
    void ReleaseComponent(Component* c);
    void DestroyNow(GameObject* o);
    RoutineId StartRoutine(Component* owner, Routine routine);
    void StopRoutine(Component* owner, RoutineId id);
    void StopRoutines(Component* owner);
    void Stop(RoutineEntry& e);
    bool Resume(size_t index);
    void RunStarts();
    void RunTimers();
    void RunDestructions();
    void RunHook(std::vector<Component*>& list, void (Component::*hook)(), const char* name);
    void Compact();

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> fixedList_, updateList_, lateList_;
    std::vector<Component*> startList_, awaitingWake_, deadComponents_;
    std::vector<RoutineEntry> routines_;
    std::vector<InvokeEntry> invokes_;
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<std::unique_ptr<Service>> services_;
    std::vector<const std::type_info*> serviceTypes_;
    Routine::Handle running_{};
    RoutineId nextRoutineId_ = 1;
    int batchDepth_ = 0;
    bool needsCompact_ = false;
    bool startsDue_ = false;
    std::uint64_t structureVersion_ = 0;
    double fixedAccumulator_ = 0.0;
};

template <class T>
T* World::FindComponent() const {
    for (const auto& o : objects_)
        if (o->activeInHierarchy() && !o->destroyed())
            if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> World::FindComponents() const {
    std::vector<T*> out;
    for (const auto& o : objects_)
        if (o->activeInHierarchy() && !o->destroyed())
            for (T* t : o->GetComponents<T>()) out.push_back(t);
    return out;
}

template <class T>
T* World::AddService(std::unique_ptr<T> service) {
    T* raw = service.get();
    services_.push_back(std::move(service));
    serviceTypes_.push_back(&typeid(T));
    return raw;
}

template <class T>
T* World::GetService() const {
    // By address first: comparing type_info objects compares their names.
    for (size_t i = 0; i < services_.size(); ++i)
        if (serviceTypes_[i] == &typeid(T)) return static_cast<T*>(services_[i].get());
    for (size_t i = 0; i < services_.size(); ++i)
        if (*serviceTypes_[i] == typeid(T)) return static_cast<T*>(services_[i].get());
    return nullptr;
}

}  // namespace qh
