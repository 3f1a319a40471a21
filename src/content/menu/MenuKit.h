#pragma once
#include <functional>
#include <string>
#include <vector>

#include "content/text/GameTexts.h"
#include "platform/core/Math.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Text.h"

namespace qh {

class Button;
class GameObject;
class Image;
class World;

// The look and the building blocks of the screens around the levels (menu, loading,
// extras). Positions are of the box's centre from its parent's centre, in reference units.
namespace menu {

inline constexpr Vec4 kBackground{0.04f, 0.05f, 0.07f, 1.0f};
inline constexpr Vec4 kPanel{0.09f, 0.10f, 0.13f, 1.0f};
inline constexpr Vec4 kButtonFace{0.17f, 0.18f, 0.23f, 1.0f};
inline constexpr Vec4 kAccent{0.95f, 0.75f, 0.30f, 1.0f};
inline constexpr Vec4 kSoftText{0.75f, 0.78f, 0.85f, 1.0f};
inline constexpr Vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr Vec4 kWhite{1.0f};

// A screen-covering canvas with a plain background.
GameObject* Screen(World& w, const char* name = "Canvas");
GameObject* Box(World& w, const std::string& name, GameObject* parent, Vec2 centre, Vec2 size);
// Covers its parent.
GameObject* Cover(World& w, const std::string& name, GameObject* parent);
Image* Fill(GameObject* o, Vec4 color);
// A text covering `parent`, in the ten languages.
Text* Words(World& w, const std::string& name, GameObject* parent, const Translations& texts, float size,
            Vec4 color = kWhite, Text::Align align = Text::Center);
// A text that reads the same in every language (a number, a language's own name).
Text* PlainWords(World& w, const std::string& name, GameObject* parent, const std::string& text, float size,
                 Vec4 color = kWhite, Text::Align align = Text::Center);

enum class Mark { None, Unlock, Selection };

// A button whose click runs `onClick` (a handler bound with Registry::Bind). With a mark,
// the mark is its first child: a bar along the bottom (unlock) or an accent frame
// (selection). The label is added by the caller.
Button* MakeButton(World& w, const std::string& name, GameObject* parent, Vec2 centre, Vec2 size,
                   std::function<void()> onClick, Mark mark = Mark::None);

}  // namespace menu
}  // namespace qh
