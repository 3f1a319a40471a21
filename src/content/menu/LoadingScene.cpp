/*
 * Builds the loading scene: calm music, a title, a panel of tips and a progress bar. The builder
 * only lays things out and hands the tip boxes and the bar to LoadingWindowScript, which works
 * with them while the scene runs.
 */
#include <string>

#include "ads/AdManagerObject.h"
#include "content/menu/MenuKit.h"
#include "content/scenes/FlowScenes.h"
#include "flow/LoadingWindowScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"

namespace qh {

namespace {
// The tips, one of which the loading screen shows; keys of text/loading.toml.
constexpr const char* kHints[] = {"hintHide",    "hintThrow", "hintStamina", "hintPadlock",
                                  "hintMinimap", "hintGlass", "hintFood",    "hintChase"};
}  // namespace

void BuildLoadingScene(World& world) {
    using namespace menu;
    BuildAdManagerObject(world);
    GameObject* root = world.CreateObject("Loading");
    auto* music = root->AddComponent<AudioSource>();
    music->SetClip("musicCalm");
    music->loop = true;
    music->playOnAwake = true;
    auto* script = root->AddComponent<LoadingWindowScript>();

    GameObject* canvas = Screen(world);
    Words(world, "LoadingTitleText", Box(world, "LoadingTitle", canvas, {0, -220}, {1000, 80}),
          GameText("loading", "loading"), 56, kAccent);
    GameObject* tip = Box(world, "HintPanel", canvas, {0, -30}, {960, 200});
    Fill(tip, kPanel);
    Words(world, "HintCaptionText", Box(world, "HintCaption", tip, {0, -70}, {900, 44}), GameText("loading", "tip"), 26,
          kAccent);
    // The tips all lie on the same spot of the panel, each in a box of its own so that it can be
    // shown alone. A new key in kHints needs no other change here, only its text.
    for (int i = 0; i < static_cast<int>(std::size(kHints)); ++i) {
        GameObject* hint = Box(world, "Hint" + std::to_string(i), tip, {0, 24}, {900, 130});
        Words(world, "Hint" + std::to_string(i) + "Text", hint, GameText("loading", kHints[i]), 30);
        script->hints.push_back(hint);
    }
    GameObject* track = Box(world, "ProgressTrack", canvas, {0, 170}, {820, 36});
    Fill(track, kButtonFace);
    // The bar is 12 units smaller than its track both ways, which leaves an even border of 6.
    Image* bar = Fill(Box(world, "progressBar", track, {0, 0}, {808, 24}), kAccent);
    // Progress is meant to be shown by the filled part of the image, so the box keeps its full
    // size.
    bar->fillMethod = Image::Horizontal;
    script->progressBar = bar;
}

}  // namespace qh
