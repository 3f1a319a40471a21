/*
 * Turns a UI object that already has a Text into a translated one.
 */
#include "content/text/Translated.h"

#include "flow/TranslateScript.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace qh {

TranslateScript& Translate(GameObject& o, const Translations& texts) {
    // Checked first, so an object without a Text fails before a script is attached to it.
    Require(o.GetComponent<Text>(), "Translate: the object needs its Text first").text = texts[0];
    auto* t = o.AddComponent<TranslateScript>();
    for (int i = 0; i < kLanguageCount; ++i) t->Lang(i) = texts[static_cast<std::size_t>(i)];
    return *t;
}

}  // namespace qh
