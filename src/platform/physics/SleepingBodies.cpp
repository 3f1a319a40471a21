/*
 * Moves sleeping bodies out of the simulation and back. The body list is split at w.simulated:
 * slots below it are simulated, the rest parked, and crossing the border takes one swap and a
 * change of the count. Parking also sets the static flag, the broadphase filter and a watch on the
 * transform, which unparking reverses. Park only requests the removal of old pairs, which
 * DropParkedPairs does later; WakeTouched scans the pairs for parked bodies to bring back.
 */
#include "platform/physics/SleepingBodies.h"

#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"

namespace qh::detail {
namespace {

void Swap(PhysicsWorld::Impl& w, size_t i, size_t j) {
    if (i == j) return;
    std::swap(w.bodies[i], w.bodies[j]);
    w.bodies[i]->index = i;
    w.bodies[j]->index = j;
}

int MaskWhenSimulated(const BodySlot& b) { return b.children.empty() ? 0 : MaskOf(true, true, false); }

// Off the parked list without touching Bullet's lists.
void Unmark(PhysicsWorld::Impl& w, BodySlot& b) {
    btRigidBody& body = *b.body;
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
    b.rigidbody->transform().Watch(-1);
    b.parked = false;
    // The old count is the first parked place: with five bodies and three simulated, unparking
    // index 4 swaps it with 3 and the count becomes 4.
    Swap(w, b.index, w.simulated++);
}

}  // namespace

void Park(PhysicsWorld::Impl& w, BodySlot& b) {
    btRigidBody& body = *b.body;
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    w.world.Park(body);
    if (btBroadphaseProxy* proxy = body.getBroadphaseHandle()) {
        proxy->m_collisionFilterGroup = kParkedGroup;
        proxy->m_collisionFilterMask = b.children.empty() ? 0 : kParkedMask;
    }
    // Code that moves it bumps the counter the step compares, as for static solids.
    b.rigidbody->transform().Watch(+1);
    b.parked = true;
    Swap(w, b.index, --w.simulated);
    w.dropParkedPairs = true;
}

void Unpark(PhysicsWorld::Impl& w, BodySlot& b) {
    if (!b.parked) return;
    Unmark(w, b);
    btRigidBody& body = *b.body;
    w.world.Unpark(body);
    if (btBroadphaseProxy* proxy = body.getBroadphaseHandle()) {
        proxy->m_collisionFilterGroup = GroupOf(true, true, false);
        proxy->m_collisionFilterMask = MaskWhenSimulated(b);
        // Bullet finds pairs only when bounds change: the dropped ones come back at once.
        w.world.updateSingleAabb(&body);
        w.broadphase.setAabbForceUpdate(proxy, proxy->m_aabbMin, proxy->m_aabbMax, &w.dispatcher);
    }
}

void TakeOut(PhysicsWorld::Impl& w, BodySlot& b) {
    // Ends the transform watch and moves the slot among the simulated ones, which EraseBody relies
    // on.
    if (b.parked) Unmark(w, b);
    if (b.inWorld) {
        w.world.removeRigidBody(b.body.get());
        b.inWorld = false;
    }
}

void DropParkedPairs(PhysicsWorld::Impl& w) {
    if (!w.dropParkedPairs) return;
    w.dropParkedPairs = false;
    struct Drop : btOverlapCallback {
        bool processOverlap(btBroadphasePair& p) override {
            // Kept: pairs with what moves. Static triggers find them again when moved by code.
            constexpr int kMoves = kDynamicGroup | kKinematicGroup;
            const int a = p.m_pProxy0->m_collisionFilterGroup, b = p.m_pProxy1->m_collisionFilterGroup;
            // True makes Bullet delete the pair. Against a static solid, 1 & 6 is 0 and the pair
            // goes; against a loose body, 2 & 6 is 2 and it stays.
            if (a == kParkedGroup) return !(b & kMoves);
            if (b == kParkedGroup) return !(a & kMoves);
            return false;
        }
    } drop;
    w.broadphase.getOverlappingPairCache()->processAllOverlappingPairs(&drop, &w.dispatcher);
}

void WakeTouched(PhysicsWorld::Impl& w) {
    if (w.simulated == w.bodies.size()) return;
    w.touched.clear();
    // Bullet wakes a sleeper whose bounds meet an awake loose body (they share an island) or
    // a moving solid with contact response (kinematic things wake what they touch).
    auto consider = [&w](const btBroadphaseProxy* parked, const btBroadphaseProxy* other) {
        const auto* o = static_cast<const btCollisionObject*>(other->m_clientObject);
        if (!o->hasContactResponse()) return;
        const bool kinematic = o->isKinematicObject();
        if (!kinematic && (o->isStaticObject() || !o->isActive())) return;
        const auto* body = static_cast<const btCollisionObject*>(parked->m_clientObject);
        w.touched.emplace_back(static_cast<BodySlot*>(body->getUserPointer()), kinematic);
    };
    const btBroadphasePairArray& pairs = w.broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const btBroadphaseProxy* a = pairs[i].m_pProxy0;
        const btBroadphaseProxy* b = pairs[i].m_pProxy1;
        if (a->m_collisionFilterGroup == kParkedGroup)
            consider(a, b);
        else if (b->m_collisionFilterGroup == kParkedGroup)
            consider(b, a);
    }
    // Waking waits until the scan is over, because Unpark can add pairs to the array being read.
    for (auto [b, byMovingSolid] : w.touched) {
        if (!b->parked) continue;  // touched twice
        Unpark(w, *b);
        btRigidBody& body = *b->body;
        if (byMovingSolid) {
            body.activate();
        } else {
            // This state counts as active, yet Bullet lets the body sleep again once its whole
            // island is ready to.
            body.setActivationState(WANTS_DEACTIVATION);
            body.setDeactivationTime(0.0f);
        }
    }
}

void AppendBody(PhysicsWorld::Impl& w, std::unique_ptr<BodySlot> slot) {
    slot->index = w.bodies.size();
    w.bodies.push_back(std::move(slot));
    // Trades places with the first parked slot, if there is one. Swap returns early otherwise, so
    // the index had to be set beforehand.
    Swap(w, w.bodies.size() - 1, w.simulated++);
}

void EraseBody(PhysicsWorld::Impl& w, BodySlot& b) {
    TakeOut(w, b);
    // Two swaps keep the split: with five bodies and three simulated, erasing index 0 moves it to
    // 2, then to 4, and the parked slot from 4 fills 2. Then pop_back destroys the slot, so b is
    // invalid afterwards.
    Swap(w, b.index, --w.simulated);
    Swap(w, b.index, w.bodies.size() - 1);
    w.bodies.pop_back();
}

}  // namespace qh::detail
