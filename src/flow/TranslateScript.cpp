/*
 * Copies one of ten strings into the object's Text. OnEnable finds the label first, then
 * UpdateLang reads the stored index and fetches the string through Lang.
 */
#include "flow/TranslateScript.h"

#include "flow/SettingsKeys.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Text.h"

namespace qh {

void TranslateScript::OnEnable() {
    label = GetComponent<Text>();
    UpdateLang();
}

void TranslateScript::UpdateLang() {
    // A language stored while the object stays shown appears only when this runs again.
    const int index = Settings().GetInt(keys::kLanguage);
    // Must precede Lang, which throws for an index outside 0 to 9.
    if (index < 0 || index >= kLanguageCount) return;
    Require(label, "TranslateScript.label (a Text on the same object)").text = Lang(index);
}

std::string& TranslateScript::Lang(int index) {
    switch (index) {
        case 0:
            return lang0;
        case 1:
            return lang1;
        case 2:
            return lang2;
        case 3:
            return lang3;
        case 4:
            return lang4;
        case 5:
            return lang5;
        case 6:
            return lang6;
        case 7:
            return lang7;
        case 8:
            return lang8;
        case 9:
            return lang9;
        default:
            throw NullReferenceError("TranslateScript has no language " + std::to_string(index));
    }
}

}  // namespace qh
