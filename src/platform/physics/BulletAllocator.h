#pragma once

namespace qh::detail {

// Routes Bullet's allocations through free lists that keep their blocks, so that a warm
// simulation allocates nothing from the heap: its broadphase frees and re-creates tree
// nodes whenever a body falls asleep or wakes up. Installed once, before the first Bullet
// object exists; fresh blocks come from operator new.
void InstallBulletAllocator();

}  // namespace qh::detail
