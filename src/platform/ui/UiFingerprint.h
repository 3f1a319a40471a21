#pragma once
#include <string_view>

#include "platform/core/Math.h"
#include "platform/core/WordHash.h"
#include "platform/ui/Rect.h"

namespace qh {

// A running 64-bit FNV-1a-style hash of everything the UI draws; equal fingerprints mean the
// draw list would come out the same.
class UiFingerprint : public WordHash {
public:
    using WordHash::Add;
    void Add(std::string_view s) {
        Add(s.size());
        Bytes(s.data(), s.size());
    }
    void Add(const Rect& r) { Add(Vec4(r.x, r.y, r.width, r.height)); }
};

}  // namespace qh
