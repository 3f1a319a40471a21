#pragma once
#include <string>

#include "platform/scene/Component.h"

namespace qh {

class Text;

// Puts the text of the stored language into the UI text of its object, each time the
// object is shown. Languages: 0 English, 1 Russian, 2 Spanish, 3 Portuguese, 4 French,
// 5 German, 6 Italian, 7 Turkish, 8 Polish, 9 Indonesian. Any other stored index leaves
// the text as it is.
class TranslateScript : public Component {
public:
    static constexpr int kLanguageCount = 10;

    std::string lang0;
    std::string lang2;
    std::string lang1;
    std::string lang3;
    std::string lang4;
    std::string lang5;
    std::string lang6;
    std::string lang7;
    std::string lang8;
    std::string lang9;
    Text* label = nullptr;  // the UI text of the same object, found when enabled

    void OnEnable() override;
    void UpdateLang();

    // The field of language `index` (0 … 9).
    std::string& Lang(int index);
};

}  // namespace qh
