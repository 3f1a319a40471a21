#include "platform/input/Input.h"

#include <string>
#include <vector>

namespace qh {
namespace {
struct Key {
    std::string name;
    bool held = false;
    bool down = false;
    bool up = false;
    bool blocked = false;
};
std::vector<Key>& Keys() {
    static std::vector<Key> keys;
    return keys;
}
Key* FindKey(std::string_view name) {
    for (auto& k : Keys())
        if (k.name == name) return &k;
    return nullptr;
}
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
    if (!k) {
        Keys().push_back(Key{std::string(name)});
        k = &Keys().back();
    }
    if (down && !k->held) k->down = true;
    if (!down && k->held) {
        k->up = true;
        k->blocked = false;
    }
    k->held = down;
}

void Input::NewFrame() {
    for (auto& k : Keys()) k.down = k.up = false;
}

void Input::BlockHeldKeys() {
    for (auto& k : Keys())
        if (k.held) k.blocked = true;
}

void Input::ResetForTests() { Keys().clear(); }

}  // namespace qh
