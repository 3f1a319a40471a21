#include "platform/physics/TriggerTracker.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Slots.h"
#include "platform/scene/GameObject.h"

namespace qh::detail {
namespace {

void DeliverTo(GameObject& object, Collider& other, bool enter) {
    if (object.destroyed() || !object.activeInHierarchy()) return;
    // Index loop: a handler may add components.
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        try {
            if (enter)
                c->OnTriggerEnter(other);
            else
                c->OnTriggerExit(other);
        } catch (const std::exception& e) {
            Debug::LogError(std::string(e.what()) + " (in " + c->typeName() +
                            (enter ? ".OnTriggerEnter" : ".OnTriggerExit") + " on " + object.name + ")");
        }
    }
}

void DeliverSide(Collider& self, Collider& other, bool enter) {
    GameObject& own = self.gameObject();
    DeliverTo(own, other, enter);
    if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &own)
        DeliverTo(rb->gameObject(), other, enter);
}

}  // namespace

TriggerTracker::TriggerTracker() {
    // Room for a level's worth of overlaps, so that steps do not allocate.
    touching_.reserve(128);
    found_.reserve(128);
    added_.reserve(128);
    events_.reserve(128);
}

void TriggerTracker::Deliver(Collider& a, Collider& b, bool enter) {
    // The trigger's side first.
    if (b.isTrigger && !a.isTrigger) {
        DeliverSide(b, a, enter);
        DeliverSide(a, b, enter);
    } else {
        DeliverSide(a, b, enter);
        DeliverSide(b, a, enter);
    }
}

void TriggerTracker::Found(Collider* a, unsigned idA, Collider* b, unsigned idB) {
    if (idA > idB) {
        std::swap(a, b);
        std::swap(idA, idB);
    }
    found_.push_back({idA, idB, a, b, a->physicsSlot(), b->physicsSlot(), false});
}

TriggerTracker::Pair* TriggerTracker::Lookup(const Pair& key) {
    auto it = std::lower_bound(touching_.begin(), touching_.end(), key);
    return it != touching_.end() && *it == key ? &*it : nullptr;
}

bool TriggerTracker::Retested(const Pair& p, unsigned step) {
    return p.slotA->movedStep == step || p.slotB->movedStep == step;
}

void TriggerTracker::EndStep(unsigned step) {
    std::sort(found_.begin(), found_.end());
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
    events_.clear();
    added_.clear();
    // A step finds a few pairs among many kept ones: look each up rather than merge the lists.
    for (const Pair& f : found_) {
        if (Pair* p = Lookup(f))
            p->seen = step;
        else
            added_.push_back(f);
    }
    std::erase_if(touching_, [&](const Pair& p) {
        if (p.seen == step || !Retested(p, step)) return false;
        if (p.entered) events_.push_back({p, false});
        return true;
    });
    for (const Pair& a : added_) {
        touching_.insert(std::lower_bound(touching_.begin(), touching_.end(), a), a);
        events_.push_back({a, true});
    }
    // Exits and enters go out together in the pairs' order.
    std::sort(events_.begin(), events_.end(), [](const Event& x, const Event& y) { return x.pair < y.pair; });
    Dispatch();
}

void TriggerTracker::Dispatch() {
    dispatching_ = true;
    for (size_t k = 0; k < events_.size(); ++k) {  // Remove may append exits meanwhile
        const Event e = events_[k];
        if (e.dropped) continue;
        if (e.enter) {
            Pair* p = Lookup(e.pair);
            if (!p) continue;  // one side left the simulation before its enter went out
            p->entered = true;
            Deliver(*e.pair.a, *e.pair.b, true);
        } else {
            Deliver(*e.pair.a, *e.pair.b, false);
        }
    }
    dispatching_ = false;
    events_.clear();
}

void TriggerTracker::Remove(const Collider* c, bool send) {
    for (size_t i = 0; i < touching_.size();) {
        const Pair p = touching_[i];
        if (p.a != c && p.b != c) {
            ++i;
            continue;
        }
        touching_.erase(touching_.begin() + static_cast<std::ptrdiff_t>(i));
        if (!send || !p.entered) continue;
        if (dispatching_) {
            // After the event being delivered: its other side must not hear the exit first.
            events_.push_back({p, false});
        } else {
            Deliver(*p.a, *p.b, false);
            i = 0;  // a handler may have changed the list
        }
    }
    // Exits found this step still go out from EndStep (the collider's memory outlives the
    // step), unless the world is being torn down.
    if (!send)
        for (auto& e : events_)
            if (e.pair.a == c || e.pair.b == c) e.dropped = true;
}

void TriggerTracker::Clear() {
    touching_.clear();
    found_.clear();
    events_.clear();
}

}  // namespace qh::detail
