/*
 * Draws the state of the two simulated networks by polling them after each update; the networks
 * are not told about the overlay. The first OnAfterUpdate builds the object tree, and later ones
 * only switch parts on and off and refresh texts, colours and positions. Input flows back one way
 * only: the close button calls Close on whichever player is running, and the next poll sees that
 * the ad has ended.
 */
#include "platform/ads/AdOverlay.h"

#include <cmath>
#include <string>

#include "platform/ads/SimulatedFallbackAds.h"
#include "platform/ads/SimulatedPrimaryAds.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace qh {
namespace {

const Vec2 kBannerSize{480.0f, 75.0f};

// Anchors are fractions of the parent with y growing downwards: TopRight is (1, 0), BottomCenter
// is (0.5, 1).
Vec2 Anchor(BannerPosition p) {
    switch (p) {
        case BannerPosition::TopLeft:
            return {0.0f, 0.0f};
        case BannerPosition::TopCenter:
            return {0.5f, 0.0f};
        case BannerPosition::TopRight:
            return {1.0f, 0.0f};
        case BannerPosition::Center:
            return {0.5f, 0.5f};
        case BannerPosition::BottomLeft:
            return {0.0f, 1.0f};
        case BannerPosition::BottomCenter:
            return {0.5f, 1.0f};
        case BannerPosition::BottomRight:
            return {1.0f, 1.0f};
    }
    // Reached only by a value outside the enum, which is placed at the bottom centre.
    return {0.5f, 1.0f};
}

GameObject* Child(World& world, GameObject& parent, const char* name) {
    GameObject* o = world.CreateObject(name, &parent);
    o->AddComponent<UiRect>();
    return o;
}

// The text stretches over its parent, so the parent's rectangle sets where it appears.
Text* Label(World& world, GameObject& parent, const char* name, const char* text, float size) {
    GameObject* o = Child(world, parent, name);
    o->GetComponent<UiRect>()->SetStretched();
    Text* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    return t;
}

}  // namespace

AdOverlay::AdOverlay(World& world, SimulatedPrimaryAds& primary, SimulatedFallbackAds& fallback)
    : world_(world), primary_(primary), fallback_(fallback) {}

void AdOverlay::Build() {
    GameObject* root = world_.CreateObject("AdOverlay");
    // Without this the tree would go with the scene it was created in, while this service still
    // holds raw pointers into it.
    world_.DontDestroyOnLoad(root);
    root->AddComponent<Canvas>()->sortOrder = kSortOrder;
    root_ = root;
    // Banners first: a full-screen ad draws over them.
    primaryBanner_ = BuildStrip(*root, "AdBanner");
    fallbackBanner_ = BuildStrip(*root, "AdFallbackBanner");

    GameObject* panel = Child(world_, *root, "AdPanel");
    panel->GetComponent<UiRect>()->SetStretched();
    Image* backdrop = panel->AddComponent<Image>();
    backdrop->color = Vec4(0.06f, 0.06f, 0.09f, 1.0f);
    backdrop->raycastTarget = true;  // the ad covers the game: no touch gets through
    GameObject* title = Child(world_, *panel, "AdTitle");
    title->GetComponent<UiRect>()->SetAnchored({0.5f, 0.3f}, {0.0f, 0.0f}, {900.0f, 120.0f});
    title->AddComponent<Text>()->text = "Advertisement";
    title->GetComponent<Text>()->fontSize = 72.0f;
    GameObject* count = Child(world_, *panel, "AdCountdown");
    count->GetComponent<UiRect>()->SetAnchored({0.5f, 0.55f}, {0.0f, 0.0f}, {900.0f, 80.0f});
    countdown_ = count->AddComponent<Text>();
    countdown_->fontSize = 40.0f;
    GameObject* close = Child(world_, *panel, "AdCloseButton");
    close->GetComponent<UiRect>()->SetAnchored({1.0f, 0.0f}, {-24.0f, 24.0f}, {180.0f, 72.0f});
    close->AddComponent<Image>()->color = Vec4(0.85f, 0.85f, 0.88f, 1.0f);
    // The player is looked up when the button is pressed, since either network may be the one
    // playing; with none playing the press does nothing.
    close->AddComponent<Button>()->onClick.AddPersistent([this] {
        if (SimulatedAdPlayer* p = Playing()) p->Close();
    });
    closeLabel_ = Label(world_, *close, "AdCloseLabel", "Close", 32.0f);
    closeLabel_->color = Vec4(0.1f, 0.1f, 0.1f, 1.0f);
    panel->SetActive(false);
    panel_ = panel;
}

AdOverlay::Strip AdOverlay::BuildStrip(GameObject& parent, const char* name) {
    Strip s;
    GameObject* o = Child(world_, parent, name);
    s.rect = o->GetComponent<UiRect>();
    s.background = o->AddComponent<Image>();
    GameObject* creative = Child(world_, *o, (std::string(name) + "Creative").c_str());
    // Inset by 6 on each side, so the strip's background colour shows as a border around the
    // creative.
    creative->GetComponent<UiRect>()->SetStretched(6.0f, 6.0f, 6.0f, 6.0f);
    creative->AddComponent<Image>()->color = Vec4(0.95f, 0.75f, 0.2f, 1.0f);
    Text* label = Label(world_, *creative, (std::string(name) + "Label").c_str(), "Advertisement", 26.0f);
    label->color = Vec4(0.1f, 0.1f, 0.1f, 1.0f);
    o->SetActive(false);
    s.object = o;
    return s;
}

void AdOverlay::ShowStrip(Strip& strip, bool visible, BannerPosition position, AdColor background) {
    GameObject* o = strip.object.get();
    // Checked before rect and background are used: they are raw pointers to components of this
    // object and are valid only while it exists.
    if (!o) return;
    if (visible) {
        strip.rect->SetAnchored(Anchor(position), {0.0f, 0.0f}, kBannerSize);
        strip.background->color = Vec4(background.r, background.g, background.b, background.a);
    }
    if (o->activeSelf() != visible) o->SetActive(visible);
}

// If both networks play at once, the primary's ad is the one shown and the one the close button
// ends.
SimulatedAdPlayer* AdOverlay::Playing() const {
    if (primary_.player().playing()) return &primary_.player();
    if (fallback_.player().playing()) return &fallback_.player();
    return nullptr;
}

void AdOverlay::OnAfterUpdate(float) {
    if (!root_) Build();
    GameObject* panel = panel_.get();
    if (!panel) return;

    const SimulatedAdPlayer* playing = Playing();
    if (playing) {
        const bool rewarded = playing->kind() == SimulatedAdPlayer::Kind::Rewarded;
        // Rounded up, so 4.2 s left reads as 5 and 0.3 s left still reads as 1.
        const int seconds = static_cast<int>(std::ceil(playing->secondsLeft()));
        // Texts are rewritten only when the whole second changes or the panel is about to appear.
        // The second test matters when a new ad starts at the number last shown: its kind may
        // differ, and with it the wording.
        if (seconds != shownSeconds_ || !panel->activeSelf()) {
            shownSeconds_ = seconds;
            countdown_->text = (rewarded ? "Reward in " : "Ends in ") + std::to_string(seconds);
            closeLabel_->text = rewarded ? "Skip" : "Close";
        }
    }
    if (panel->activeSelf() != (playing != nullptr)) panel->SetActive(playing != nullptr);

    ShowStrip(primaryBanner_, primary_.bannerVisible(), primary_.bannerPosition(), AdColor{});
    const SimulatedFallbackAds::Banner* fb = nullptr;
    // There is one strip for all the fallback network's banners; if several are visible, the last
    // in the container's order is shown.
    for (const auto& [id, banner] : fallback_.banners())
        if (banner.visible) fb = &banner;
    ShowStrip(fallbackBanner_, fb != nullptr, fb ? fb->position : BannerPosition::BottomLeft,
              fb ? fb->background : AdColor{});

    // With nothing on screen the overlay's canvas is not there at all.
    GameObject* root = root_.get();
    // The root must be on if a single part is, since an inactive parent hides its children
    // whatever their own state.
    const bool any = playing || primary_.bannerVisible() || fb;
    if (root->activeSelf() != any) root->SetActive(any);
}

}  // namespace qh
