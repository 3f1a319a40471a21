/*
 * Opens the main menu on prepared settings, works it by taps, slider and toggle actions or direct
 * script calls, and compares buttons, texts, music, stored values and ad requests with what is
 * expected. Settings are written to the store before Open, since the menu takes them up as the
 * scene starts, and Open also refreshes the `menu` pointer that the checks use. Where ads are on,
 * closing the options and going back from the level list each bring up an interstitial, which has
 * to be closed before the next tap.
 */
#include "menus/MenuFixture.h"

#include "flow/SettingsKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace qh::test {
namespace {

TEST_F(MenuTest, StoredProgressOpensTheLevelsAfterTheLastOneWonAndNeverMore) {
    struct Case {
        int completed;
        int open;  // buttons 1 … open are interactable and marked
    };
    // A stored 3 opens levels 1 to 4 and 14 opens all 15. A stored 15 has no level after it and
    // still opens 15, while -1 and 16 lie outside the range and leave just level 1 open.
    for (const Case c : {Case{-1, 1}, {0, 1}, {3, 4}, {14, 15}, {15, 15}, {16, 1}}) {
        SCOPED_TRACE("CompletedLevels " + std::to_string(c.completed));
        // The menu writes this value itself on a fresh install, so storing it beforehand makes
        // each case a later start with progress kept.
        store->SetInt(keys::kFirstTimeInGame, 1);
        store->SetInt(keys::kCompletedLevels, c.completed);
        Open("MainMenu");
        ASSERT_EQ(menu->levelButtons.size(), 15u);
        for (int i = 0; i < 15; ++i) {
            const Button& b = *menu->levelButtons[static_cast<std::size_t>(i)];
            // Index i stands for level i + 1, so with 4 open levels the indices 0 to 3 pass and 4
            // is the first locked one.
            EXPECT_EQ(b.interactable, i < c.open) << "level " << i + 1;
            EXPECT_EQ(Marked(b), i < c.open) << "level " << i + 1;
        }
        EXPECT_EQ(store->GetInt(keys::kCompletedLevels), c.completed) << "the menu only reads the progress";
    }
}

TEST_F(MenuTest, AFreshInstallOpensLevelOneMarksSwipeAndPlaysTheMusicAtFullVolume) {
    Open("MainMenu");
    // Nothing was stored before Open, so this 1 was written by the menu's own start.
    EXPECT_EQ(store->GetInt(keys::kFirstTimeInGame), 1);
    EXPECT_TRUE(menu->levelButtons[0]->interactable);
    EXPECT_FALSE(menu->levelButtons[1]->interactable);
    EXPECT_TRUE(Marked(*menu->swipeButton));
    EXPECT_FALSE(menu->swipeButton->interactable) << "the chosen type cannot be chosen again";
    EXPECT_FALSE(Marked(*menu->joystickButton));
    EXPECT_TRUE(menu->joystickButton->interactable);
    for (const Button* b : menu->languageButtons) EXPECT_FALSE(Marked(*b)) << "no language marked before the options";

    auto* music = Object("MainMenu").GetComponent<AudioSource>();
    EXPECT_EQ(menu->musicSource, music);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop);
    EXPECT_FLOAT_EQ(music->volume, 1.0f);
    EXPECT_FLOAT_EQ(menu->musicVolumeSlider->value(), 1.0f);

    // Opening the options is what marks the language; until then even the current one, 0, has no
    // mark.
    Tap("OptionsButton");
    for (int i = 0; i < 10; ++i) {
        const Button& b = *menu->languageButtons[static_cast<std::size_t>(i)];
        EXPECT_EQ(Marked(b), i == 0) << "language " << i;
        EXPECT_EQ(b.interactable, i != 0) << "language " << i;
    }
}

TEST_F(MenuTest, MuteHoldsTheSliderAtZeroSoTheNextSceneStartsSilent) {
    Open("MainMenu");
    Tap("OptionsButton");
    std::string error;
    ASSERT_TRUE(ApplyInputAction(*world, {{"toggle", "muteToggle"}, {"on", true}}, error)) << error;
    Frame();
    EXPECT_FLOAT_EQ(menu->musicVolumeSlider->value(), 0.0f);
    // The action itself succeeds and sets 0.7; the frame after it puts the slider back to 0.
    ASSERT_TRUE(ApplyInputAction(*world, {{"slider", "musicVolumeSlider"}, {"value", 0.7}}, error)) << error;
    Frame();
    EXPECT_FLOAT_EQ(menu->musicVolumeSlider->value(), 0.0f) << "held at 0 every frame while muted";
    // The zero goes to the store as well, which is how the silence reaches the loading scene
    // opened below.
    EXPECT_FLOAT_EQ(store->GetFloat(keys::kMusicVolume), 0.0f);
    EXPECT_FLOAT_EQ(menu->musicSource->volume, 0.0f);

    ASSERT_TRUE(ApplyInputAction(*world, {{"toggle", "muteToggle"}, {"on", false}}, error)) << error;
    // Several frames pass, so that a volume restored late would show up too.
    Frame(3);
    EXPECT_FLOAT_EQ(menu->musicVolumeSlider->value(), 0.0f) << "unmuting does not bring the old volume back";

    Call("MenuScript.LoadLevel", {Value(2)});
    Frame(2);
    ASSERT_EQ(SceneManager::activeSceneName(), "Loading");
    EXPECT_FLOAT_EQ(Object("Loading").GetComponent<AudioSource>()->volume, 0.0f);
}

TEST_F(MenuTest, ChoosingALanguageRewritesTheOptionsAtOnceAndTheRestWhenNextShown) {
    Open("MainMenu");
    Tap("OptionsButton");
    Tap("LanguageButton7");
    EXPECT_EQ(store->GetInt(keys::kLanguage), 7);
    const auto options = ShownTexts(Object("optionsWindow"));
    ASSERT_GE(options.size(), 8u);
    // The options window is open while the language changes, so its texts have to change without
    // being reopened.
    for (const TranslateScript* t : options) EXPECT_EQ(Shown(*t), t->lang7) << t->gameObject().name;
    EXPECT_FALSE(menu->languageButtons[7]->interactable);
    EXPECT_TRUE(Marked(*menu->languageButtons[7]));
    EXPECT_TRUE(menu->languageButtons[0]->interactable);
    EXPECT_FALSE(Marked(*menu->languageButtons[0]));
    EXPECT_EQ(Object("LanguageButton7Label").GetComponent<TranslateScript>(), nullptr)
        << "a language's button names it in its own words, whatever the language";

    // A text takes up the language when its panel is shown. This panel was never hidden, so its
    // label keeps language 0 until the return from the level list shows it again.
    const TranslateScript& play = *Object("PlayButtonLabel").GetComponent<TranslateScript>();
    EXPECT_EQ(Shown(play), play.lang0) << "the front panel stayed shown under the options";
    Tap("CloseOptionsButton");
    // Closing the options brought up an interstitial, which would cover the play button.
    Tap("AdCloseButton");
    Tap("PlayButton");
    for (const TranslateScript* t : ShownTexts(Object("levelSelection"))) EXPECT_EQ(Shown(*t), t->lang7);
    Tap("LevelsBackButton");
    Tap("AdCloseButton");
    for (const TranslateScript* t : ShownTexts(Object("generalMenu"))) EXPECT_EQ(Shown(*t), t->lang7);
}

TEST_F(MenuTest, AStoredLanguageOutsideTheTenLeavesEveryTextAsTheSceneMadeIt) {
    // The valid languages are 0 to 9, so these are the nearest values on either side.
    for (int stored : {10, -1}) {
        SCOPED_TRACE("Language " + std::to_string(stored));
        store->SetInt(keys::kFirstTimeInGame, 1);
        store->SetInt(keys::kLanguage, stored);
        Open("MainMenu");
        // Both windows are opened so that their texts count as shown and the walk from the canvas
        // reaches them.
        Call("MenuScript.OpenOptionsWindow");
        Call("MenuScript.OpenStartGameWindow");
        Frame();
        const auto texts = ShownTexts(Object("Canvas"));
        // The lower bound keeps the loop below from passing on an empty or nearly empty list.
        ASSERT_GE(texts.size(), 11u);
        for (const TranslateScript* t : texts) EXPECT_EQ(Shown(*t), t->lang0) << t->gameObject().name;
        for (const Button* b : menu->languageButtons) {
            EXPECT_TRUE(b->interactable);
            EXPECT_FALSE(Marked(*b));
        }
    }
}

TEST_F(MenuTest, TheControlTypeButtonsFollowTheStoredTypeAndTakeAnyOtherForSwipe) {
    struct Case {
        int stored;
        bool swipeInteractable, swipeMarked, joystickInteractable, joystickMarked;
    };
    // Only 1 selects the joystick; 0, 2 and -1 all come out as swipe. The chosen type's button is
    // marked and cannot be pressed, the other is the reverse.
    for (const Case c : {Case{0, false, true, true, false},
                         {1, true, false, false, true},
                         {2, false, true, true, false},
                         {-1, false, true, true, false}}) {
        SCOPED_TRACE("ContrType " + std::to_string(c.stored));
        store->SetInt(keys::kContrType, c.stored);
        Open("MainMenu");
        EXPECT_EQ(menu->swipeButton->interactable, c.swipeInteractable);
        EXPECT_EQ(Marked(*menu->swipeButton), c.swipeMarked);
        EXPECT_EQ(menu->joystickButton->interactable, c.joystickInteractable);
        EXPECT_EQ(Marked(*menu->joystickButton), c.joystickMarked);
    }
    // Goes on with the menu of the last case, -1, where swipe is in force and the joystick button
    // can therefore be tapped.
    Tap("OptionsButton");
    Tap("joystickButton");
    EXPECT_EQ(store->GetInt(keys::kContrType), 1);
    EXPECT_FALSE(menu->joystickButton->interactable);
    EXPECT_TRUE(Marked(*menu->joystickButton));
    EXPECT_FALSE(Marked(*menu->swipeButton));
    Tap("swipeButton");
    EXPECT_EQ(store->GetInt(keys::kContrType), 0);
    EXPECT_TRUE(Marked(*menu->swipeButton));
}

TEST_F(MenuTest, TheOptionsAndTheReturnToTheFrontPanelAskForAdsInOrder) {
    for (bool switchedOff : {false, true}) {
        SCOPED_TRACE(switchedOff ? "remote switch set" : "remote switch not set");
        Open("MainMenu");
        Frame(2);
        ADManager::remoteAdsOff = switchedOff;  // after the scene's manager asked the switch page
        // Counted after the scene has started, so that requests from opening it or from the
        // earlier pass stay out of the comparison.
        const std::size_t before = AdRequests().size();
        Tap("OptionsButton");
        Tap("CloseOptionsButton");
        if (!switchedOff) Tap("AdCloseButton");  // the interstitial covers the menu until closed
        Tap("PlayButton");
        Tap("LevelsBackButton");
        if (!switchedOff) Tap("AdCloseButton");
        auto all = AdRequests();
        const std::vector<std::string> made(all.begin() + static_cast<long>(before), all.end());
        // Opening the options hides the banner. Closing them and leaving the level list each show
        // it again, preceded by an interstitial when ads are on; the play button asks for nothing.
        // That makes three requests with the switch set and five without.
        const std::vector<std::string> expected =
            switchedOff
                ? std::vector<std::string>{"HideBanner", "ShowBanner", "ShowBanner"}
                : std::vector<std::string>{"HideBanner", "ShowSimpleAd", "ShowBanner", "ShowSimpleAd", "ShowBanner"};
        EXPECT_EQ(made, expected);
    }
}

TEST_F(MenuTest, TheStartUpAsksForNoAdAndTheStoreButtonsOpenTheConfiguredPages) {
    // Loaded before the scene opens, so the addresses are in place by the time the buttons are
    // tapped.
    ASSERT_TRUE(
        Config::LoadFromString("rate_url = \"https://example.org/rate\"\n"
                               "more_games_url = \"https://example.org/more\"\n",
                               "test.toml"));
    Open("MainMenu");
    Frame(30);
    EXPECT_TRUE(AdRequests().empty());
    Tap("RateButton");
    Tap("MoreGamesButton");
    // The opened address is read from the log, where the headless game leaves a line for it.
    EXPECT_TRUE(Debug::Contains("OpenURL https://example.org/rate"));
    EXPECT_TRUE(Debug::Contains("OpenURL https://example.org/more"));
}

TEST_F(MenuTest, ALockedLevelTakesNoTapAndAnOpenOneStartsTheLoadingScreenForIt) {
    store->SetInt(keys::kFirstTimeInGame, 1);
    store->SetInt(keys::kCompletedLevels, 2);
    Open("MainMenu");
    Tap("PlayButton");
    // Two completed levels open 1 to 3, so 4 is the first locked one. Tap requires the action to
    // be accepted even here; what must not happen is the change of scene.
    Tap("LevelButton4");
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
    Tap("LevelButton3");
    EXPECT_EQ(SceneManager::activeSceneName(), "Loading");
    EXPECT_EQ(MenuScript::selectedLevel, 3);
}

}  // namespace
}  // namespace qh::test
