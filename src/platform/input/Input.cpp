#include "platform/input/Input.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/ProcessState.h"

namespace qh {
namespace {
struct Key {
    bool held = false;
    bool down = false;
    bool up = false;
    bool blocked = false;
};
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
};
// Scripts may name any number of keys, so keys are found by hash and a new frame clears
// only the keys whose edges were set, not every key ever seen.
struct KeyState {
    std::unordered_map<std::string, Key, KeyHash, std::equal_to<>> keys;
    std::vector<Key*> edged;
};
KeyState& S() {
    static KeyState state;
    return state;
}
Key* FindKey(std::string_view name) {
    auto& keys = S().keys;
    const auto it = keys.find(name);
    return it == keys.end() ? nullptr : &it->second;
}
// Starts afresh with the process (ProcessState::ResetAll).
const bool kResets = ProcessState::OnReset([] { S() = KeyState{}; });
}  // namespace

bool Input::GetKey(std::string_view name) {
    Key* k = FindKey(name);
    return k && k->held && !k->blocked;
}
bool Input::GetKeyDown(std::string_view name) {
    Key* k = FindKey(name);
    return k && k->down && !k->blocked;
}
bool Input::GetKeyUp(std::string_view name) {
    Key* k = FindKey(name);
    return k && k->up && !k->blocked;
}

void Input::SetKey(std::string_view name, bool down) {
    Key* k = FindKey(name);
    if (!k) k = &S().keys.emplace(std::string(name), Key{}).first->second;
    if (down != k->held) S().edged.push_back(k);
    if (down && !k->held) k->down = true;
    if (!down && k->held) {
        k->up = true;
        k->blocked = false;
    }
    k->held = down;
}

void Input::NewFrame() {
    for (Key* k : S().edged) k->down = k->up = false;
    S().edged.clear();
}

void Input::BlockHeldKeys() {
    for (auto& [name, k] : S().keys)
        if (k.held) k.blocked = true;
}

}  // namespace qh
