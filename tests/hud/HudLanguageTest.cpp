/*
 * Loads shipped level 1 with language 8 stored and checks that the texts on its canvas, and then
 * those in its five windows, carry their lang8 words. Shown gathers the visible texts by walking
 * the transform tree, so a window has to be activated before its texts can be checked. The task
 * text is compared separately, with the level's own wording for language 8.
 */
#include "content/level/LevelScenes.h"
#include "flow/SettingsKeys.h"
#include "flow/TranslateScript.h"
#include "hud/HudFixture.h"
#include "platform/core/ProcessState.h"
#include "platform/ui/Text.h"

namespace qh::test {
namespace {

// Every text of the level's interface under `root` that is shown now, with its words.
std::vector<std::pair<const TranslateScript*, const Text*>> Shown(Transform& root) {
    std::vector<std::pair<const TranslateScript*, const Text*>> out;
    std::function<void(Transform&)> walk = [&](Transform& at) {
        // An inactive object ends the walk for its whole branch, so a closed window adds nothing
        // to the list.
        if (!at.gameObject().activeInHierarchy()) return;
        if (const auto* t = at.gameObject().GetComponent<Text>())
            out.emplace_back(at.gameObject().GetComponent<TranslateScript>(), t);
        for (Transform* child : at.children()) walk(*child);
    };
    walk(root);
    return out;
}

TEST_F(HudTest, AShippedLevelSpeaksTheStoredLanguageInEveryTextItsWindowsIncluded) {
    ProcessState::ResetAll();
    SceneManager::Register("MainMenu", [](World&) {});
    RegisterLevelScenes();
    SceneManager::Attach(*world);
    store->SetInt(keys::kLanguage, 8);
    Load("1");
    ASSERT_NE(ui, nullptr);
    Transform& canvas = world->Find("Canvas")->transform();
    const auto texts = Shown(canvas);
    ASSERT_GE(texts.size(), 6u);
    for (const auto& [translated, text] : texts) {
        if (text->gameObject().name == "foodCountText") continue;  // a number
        // The first half of the pair is null when the text's object has no TranslateScript.
        ASSERT_NE(translated, nullptr) << text->gameObject().name << " (\"" << text->text << "\") is not translated";
        EXPECT_EQ(text->text, translated->lang8) << text->gameObject().name;
    }
    const std::string polishTask = ActiveLevel()->Text("task", 8);
    // Guards the last check: if languages 0 and 8 had the same words, a task left in language 0
    // would pass unnoticed.
    ASSERT_NE(polishTask, ActiveLevel()->Text("task", 0));
    for (GameObject* window : {ui->tasksWindow, ui->winWindow, ui->gameOverWindow, ui->optionsWindow, ui->helpWindow}) {
        SCOPED_TRACE(window->name);
        window->SetActive(true);
        for (const auto& [translated, text] : Shown(window->transform())) {
            ASSERT_NE(translated, nullptr) << text->gameObject().name;
            EXPECT_EQ(text->text, translated->lang8) << text->gameObject().name;
        }
        window->SetActive(false);
    }
    ui->tasksWindow->SetActive(true);
    EXPECT_EQ(world->Find("tasksWindowText")->GetComponent<Text>()->text, polishTask);
}

}  // namespace
}  // namespace qh::test
