#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/VirtualAxis.h"

namespace qh {

// Named axes fed by registered controls (the first non-zero one wins) and named buttons
// pressed and released by controls or automation. Edges are stamped with the frame
// count, so "went down this frame" needs no per-frame reset.
class VirtualInputRegistry {
public:
    void RegisterAxis(VirtualAxis* axis);
    void UnregisterAxis(VirtualAxis* axis);
    bool AxisExists(std::string_view name) const;
    // First non-zero registered value, 0 when all rest or none is registered.
    float GetAxis(std::string_view name) const;

    void SetButtonDown(std::string_view name);
    void SetButtonUp(std::string_view name);
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;

    void Clear();

private:
    struct Button {
        std::string name;
        int held = 0;  // pointers or sources holding it
        std::int64_t downFrame = -1;
        std::int64_t upFrame = -1;
    };
    const Button* FindButton(std::string_view name) const;
    std::vector<VirtualAxis*> axes_;
    std::vector<Button> buttons_;
};

}  // namespace qh
