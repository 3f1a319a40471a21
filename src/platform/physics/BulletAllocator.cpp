/*
 * Gives Bullet a pair of allocation functions backed by one free list per block size. Each block
 * carries a header naming its size class, so Release knows the list without being told a size.
 * Pooled blocks are never returned to the heap, and one mutex guards the lists.
 */
#include "platform/physics/BulletAllocator.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

namespace qh::detail {
namespace {

constexpr std::size_t kHeader = 16;  // keeps the block 16-byte aligned
constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = 64;  // blocks up to 1 KiB are kept
constexpr std::uint32_t kMagic = 0x51484250u;
constexpr std::uint32_t kUnpooled = 0xffffffffu;

struct Header {
    std::uint32_t magic;
    std::uint32_t sizeClass;
};
// The link lies in the freed block's own memory, behind the header, which therefore stays valid
// for the next use.
struct FreeBlock {
    FreeBlock* next;
};

std::mutex g_lock;
std::array<FreeBlock*, kClasses> g_free{};

void* Allocate(std::size_t size) {
    // Rounds up to whole granules: 100 bytes fall in class 7, a block of 112. The largest pooled
    // class is 63, or 1008 bytes.
    const std::size_t cls = (size + kGranule - 1) / kGranule;
    if (cls < kClasses) {
        std::lock_guard<std::mutex> guard(g_lock);
        if (FreeBlock* b = g_free[cls]) {
            g_free[cls] = b->next;
            return b;
        }
    }
    // A request for 0 bytes still gets a granule, so the free-list link fits.
    const std::size_t bytes = cls < kClasses ? cls * kGranule : size;
    auto* raw = static_cast<unsigned char*>(::operator new(kHeader + (bytes ? bytes : kGranule)));
    auto* h = reinterpret_cast<Header*>(raw);
    h->magic = kMagic;
    h->sizeClass = cls < kClasses ? static_cast<std::uint32_t>(cls) : kUnpooled;
    return raw + kHeader;
}

void Release(void* p) {
    if (!p) return;
    auto* raw = static_cast<unsigned char*>(p) - kHeader;
    auto* h = reinterpret_cast<Header*>(raw);
    if (h->magic != kMagic) {
        std::free(p);  // allocated by Bullet's default before the pool was installed
        return;
    }
    if (h->sizeClass == kUnpooled) {
        ::operator delete(raw);
        return;
    }
    std::lock_guard<std::mutex> guard(g_lock);
    auto* b = static_cast<FreeBlock*>(p);
    b->next = g_free[h->sizeClass];
    g_free[h->sizeClass] = b;
}

}  // namespace

void InstallBulletAllocator() {
    static const bool installed = [] {
        btAlignedAllocSetCustom(Allocate, Release);
        return true;
    }();
    (void)installed;
}

}  // namespace qh::detail
