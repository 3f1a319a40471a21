#pragma once
#include "content/text/GameTexts.h"

namespace qh {

class GameObject;
class TranslateScript;

// Gives the UI text on `o` its ten languages: a TranslateScript holding them, and the
// English words as the text the scene starts with.
TranslateScript& Translate(GameObject& o, const Translations& texts);

}  // namespace qh
