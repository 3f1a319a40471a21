#pragma once
#include "platform/physics/PhysicsWorldImpl.h"

// A loose body that fell asleep is parked: Bullet sees it as a static object outside its list
// of moving bodies, so islands, activation and contact pairs with what it rests on cost the
// step nothing. It is still hit by rays, casts and other bodies and still meets triggers. It
// comes back the moment something awake touches it, code moves it, writes its fields or
// gives it a velocity, force or impulse; it then sleeps on as Bullet's own sleepers do until
// it is activated.
namespace qh::detail {

void Park(PhysicsWorld::Impl& w, BodySlot& b);
// Back into the simulated set (still asleep: the caller activates it); its pairs are found again.
void Unpark(PhysicsWorld::Impl& w, BodySlot& b);
// Takes the body out of Bullet's world, parked or not.
void TakeOut(PhysicsWorld::Impl& w, BodySlot& b);
// After the step's trigger pass: the parked bodies' pairs with static things and each other
// go (the trigger tracker keeps a pair's state while neither side moves).
void DropParkedPairs(PhysicsWorld::Impl& w);
// Inside the step: wakes the parked bodies that an awake loose body or a moving solid touches.
void WakeTouched(PhysicsWorld::Impl& w);

// The list keeps the simulated bodies first; these keep each slot's index right.
void AppendBody(PhysicsWorld::Impl& w, std::unique_ptr<BodySlot> slot);
void EraseBody(PhysicsWorld::Impl& w, BodySlot& b);

}  // namespace qh::detail
