#pragma once
#include <cstddef>
#include <vector>

namespace qh {
class Collider;
}

namespace qh::detail {

struct ColliderSlot;

// Which collider pairs overlap a trigger, and the enter and exit events that follow from
// one step to the next. Each pair is reported to both sides once per enter and once per
// exit, in a deterministic order (by the colliders' registration ids).
class TriggerTracker {
public:
    TriggerTracker();
    void BeginStep() { found_.clear(); }
    void Found(Collider* a, unsigned idA, Collider* b, unsigned idB);
    // Diffs against the previous step and sends the events. A pair not found again stays
    // while neither side moved in `step` (it was not retested). Handlers may enable,
    // disable or destroy colliders meanwhile.
    void EndStep(unsigned step);
    // A collider leaves the simulation: exits for the pairs whose enter was sent, unless
    // `send` is false (the world is being torn down).
    void Remove(const Collider* c, bool send);
    void Clear();
    std::size_t overlapCount() const { return touching_.size(); }

    // To the enabled components of both objects (and of each side's rigid body object).
    static void Deliver(Collider& a, Collider& b, bool enter);

private:
    struct Pair {
        unsigned idA, idB;
        Collider* a;
        Collider* b;
        // Their physics sides, valid while the pair is kept: a collider leaving removes its pairs.
        const ColliderSlot* slotA;
        const ColliderSlot* slotB;
        bool entered;
        unsigned seen = 0;  // the last step that found it
        bool operator<(const Pair& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
        bool operator==(const Pair& o) const { return idA == o.idA && idB == o.idB; }
    };
    struct Event {
        Pair pair;
        bool enter;
        bool dropped = false;
    };
    Pair* Lookup(const Pair& key);
    static bool Retested(const Pair& p, unsigned step);
    void Dispatch();  // the events_ of this step, in order

    std::vector<Pair> touching_, found_, added_;
    std::vector<Event> events_;
    bool dispatching_ = false;
};

}  // namespace qh::detail
