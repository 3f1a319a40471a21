/*
 * Checks how text and widgets become the draw list: glyph lookup and UTF-8 decoding first, then
 * the vertices, indices and batches made from a small scene. The scene tests change a widget, run
 * a Frame and read ui->drawList() again; its version and the rebuild and partial-update counters
 * tell whether the list was kept, patched or drawn anew. Changes pile up within a test because
 * widgets are not put back between steps, so the order of the cases matters. The last test puts a
 * second canvas over the first and checks both touches and draw order.
 */
#include <cstring>
#include <functional>
#include <string_view>

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiDrawBuilder.h"
#include "ui/UiFixture.h"

namespace qh::test {
namespace {

// One line per language, with the letters each of them needs beyond ASCII.
constexpr std::string_view kLanguages[] = {
    "Find the key and escape",                     // English
    "Найди ключ и сбеги! ЁЖЩЪЫЭЮЯ ёжщъыэюя",       // Russian
    "¡Encuentra la llave! ¿Año? ñÑ áéíóú",         // Spanish
    "Encontre a chave: ção ã õ â ê ô à",           // Portuguese
    "Trouvez la clé « œ Œ æ » ç è ê ë î ï û ù ÿ",  // French
    "Finde den Schlüssel: ä ö ü ß Ä Ö Ü",          // German
    "Trova la chiave: à è é ì ò ù",                // Italian
    "Anahtarı bul: ç ğ ı İ ö ş ü Ğ Ş",             // Turkish
    "Znajdź klucz: ą ć ę ł ń ó ś ź ż Ł Ż",         // Polish
    "Temukan kuncinya dan kabur",                  // Indonesian
};

TEST(FontTest, HasAGlyphForEveryLetterOfTheTenLanguages) {
    const Font& font = Font::Default();
    ASSERT_TRUE(font.loaded());
    EXPECT_EQ(font.atlas().width, 2048);
    EXPECT_EQ(font.atlas().alpha.size(), 2048u * 2048u);
    for (std::string_view line : kLanguages)
        for (std::size_t i = 0; i < line.size();) {
            // NextCodepoint moves i past the bytes it decoded, which is why the loop has no step
            // of its own.
            const char32_t c = NextCodepoint(line, i);
            EXPECT_NE(font.Find(c), nullptr) << "U+" << std::hex << static_cast<unsigned>(c) << " in " << line;
        }
    // A Chinese character stands for everything outside the ten languages: Find reports the gap
    // with null, while Get falls back to the question mark's glyph.
    EXPECT_EQ(font.Find(U'\u4E2D'), nullptr);
    EXPECT_EQ(font.Get(U'\u4E2D'), font.Find(U'?'));
}

// A text drawn big (the title on a large screen) takes glyphs with at least one texel per
// drawn pixel, so it stays sharp; it lays out exactly as at the base size, and a letter the
// large set lacks keeps its base glyph.
TEST(FontTest, BigTextsTakeGlyphsSharpAtTheirSizeWithTheSameLayout) {
    const Font& font = Font::Default();
    ASSERT_TRUE(font.loaded());
    const float atlas = static_cast<float>(font.atlas().width);
    // Glyph height in texels divided by its height in drawn pixels. The t range is a fraction of
    // the square atlas, and the y range is in pixels at kBaseSize, so it is scaled to the drawn
    // size. A glyph 30 texels tall drawn 60 pixels tall gives 0.5, which would look blurred.
    auto texelsPerPixel = [&](const FontGlyph& g, float pixelSize) {
        return (g.t1 - g.t0) * atlas / ((g.y1 - g.y0) * pixelSize / Font::kBaseSize);
    };
    for (const char32_t c : {U'Q', U'H', U'g', U'\u0416'}) {
        SCOPED_TRACE(static_cast<unsigned>(c));
        const FontGlyph* base = font.Find(c);
        const FontGlyph* big = font.Find(c, 128.0f);
        ASSERT_NE(base, nullptr);
        ASSERT_NE(big, nullptr);
        EXPECT_EQ(font.Find(c, 40.0f), base) << "small texts keep the base set";
        EXPECT_LT(texelsPerPixel(*base, 128.0f), 0.6f) << "the base set alone would be soft";
        EXPECT_GE(texelsPerPixel(*big, 128.0f), 0.95f);
        // Metrics of both sets are in base-size units. They may differ only by rounding, or a text
        // would change its width when its size crosses from one set to the other.
        EXPECT_NEAR(big->advance, base->advance, base->advance * 0.02f);
        EXPECT_NEAR(big->x1 - big->x0, base->x1 - base->x0, 1.0f);
    }
    EXPECT_EQ(font.Find(U'\u0142', 128.0f), font.Find(U'\u0142'));
}

TEST(FontTest, DecodesMalformedUtf8AsReplacementCharacters) {
    // D0 opens a two-byte sequence, but C3 is no continuation byte, so D0 alone becomes one
    // replacement character. C3 then opens another sequence that the end of the text cuts off.
    // Each bad byte is consumed once, so i ends at 3 and a decoding loop cannot stall.
    const std::string_view bad("a\xD0\xC3", 3);
    std::size_t i = 0;
    EXPECT_EQ(NextCodepoint(bad, i), U'a');
    EXPECT_EQ(NextCodepoint(bad, i), U'\uFFFD');
    EXPECT_EQ(NextCodepoint(bad, i), U'\uFFFD');
    EXPECT_EQ(i, bad.size());
}

// The menu-like scene: a button with a label, a slider, a toggle, a Russian text and a
// half-filled image.
class UiSceneTest : public UiFixture {
protected:
    UiSceneTest() {
        button = PlaceWidget<Button>("PlayButton", {540, 100}, {200, 80});
        button->gameObject().AddComponent<Image>();
        // A child of the button, so its (0, 0) is the button's corner and the button's tint
        // reaches it.
        auto* label = PlaceWidget<Text>("PlayLabel", {0, 0}, {200, 80}, &button->gameObject());
        label->text = "Play";
        label->color = {0, 0, 0, 1};
        slider = PlaceWidget<Slider>("SensitivitySlider", {440, 250}, {400, 24});
        // The range comes first because SetValue clamps to it.
        slider->SetMaxValue(40);
        slider->SetValue(5);
        toggle = PlaceWidget<Toggle>("MuteToggle", {620, 320}, {40, 40});
        russian = PlaceWidget<Text>("HintText", {240, 400}, {800, 100});
        russian->text = "Найди ключ и выберись из школы";
        image = PlaceWidget<Image>("ProgressBar", {340, 560}, {600, 30});
        // Without a fill method the amount is ignored and the whole bar is drawn.
        image->fillMethod = Image::Horizontal;
        image->SetFillAmount(0.5f);
    }
    Button* button;
    Slider* slider;
    Toggle* toggle;
    Text* russian;
    Image* image;
};

TEST_F(UiSceneTest, RunsHeadlessAndDrawsEveryWidget) {
    Frame(3);
    const UiDrawList& list = ui->drawList();
    ASSERT_FALSE(list.batches.empty());
    std::uint32_t covered = 0;
    // The batches must cover the index list without gap or overlap: each starts where the one
    // before ended, and the last ends with the list.
    for (const auto& b : list.batches) {
        EXPECT_EQ(b.firstIndex, covered);
        covered += b.indexCount;
    }
    EXPECT_EQ(covered, list.indices.size());
    // An ASSERT, because the loops below use these indices to read vertices.
    for (std::uint32_t i : list.indices) ASSERT_LT(i, list.vertices.size());

    // The Russian line lays out inside its rectangle as glyph quads of the font atlas.
    const Rect r = russian->gameObject().GetComponent<UiRect>()->screenRect();
    // Counts indices rather than letters, and only those whose vertex lies inside the text's
    // rectangle. Text that spilled out would fall short of 150, and the Play label, higher up,
    // adds nothing.
    int glyphs = 0;
    for (const auto& b : list.batches) {
        if (b.texture != UiTexture::Font) continue;
        for (std::uint32_t k = b.firstIndex; k < b.firstIndex + b.indexCount; ++k) {
            const UiVertex& v = list.vertices[list.indices[k]];
            EXPECT_GE(v.u, 0.0f);
            EXPECT_LE(v.u, 1.0f);
            if (r.Contains({v.x, v.y})) ++glyphs;
        }
    }
    EXPECT_GE(glyphs, 6 * 25);  // 25 visible letters, six indices each

    // The half-filled bar ends in the middle of its rectangle.
    const Rect bar = image->gameObject().GetComponent<UiRect>()->screenRect();
    // Finds the rightmost vertex in the bar's horizontal band, which no other widget shares. The
    // bar starts at 340 and is 600 wide, so half full it ends at 640.
    float right = 0;
    for (const auto& v : list.vertices)
        if (v.y >= bar.y && v.y <= bar.yMax() && v.x >= bar.x - 1) right = std::max(right, v.x);
    EXPECT_NEAR(right, bar.x + 300, 0.01f);
}

TEST_F(UiSceneTest, RebuildsTheDrawListOnlyWhenSomethingChanged) {
    Frame();
    const UiDrawList& list = ui->drawList();
    const std::uint64_t version = list.version;
    const std::uint64_t rebuilds = ui->rebuildCount();
    // The address of the vertices shows that idle frames do not even reallocate them.
    const UiVertex* storage = list.vertices.data();
    Frame(5);
    EXPECT_EQ(list.version, version);
    EXPECT_EQ(ui->rebuildCount(), rebuilds);
    EXPECT_EQ(list.vertices.data(), storage);

    // Each kind of change shows up in the next frame.
    const std::function<void()> changes[] = {
        [&] { russian->text = "Найди ключ"; },
        [&] { slider->SetValue(20); },
        [&] { toggle->SetIsOn(true); },
        [&] { image->SetFillAmount(0.75f); },
        [&] { button->interactable = false; },
        [&] {
            image->color = {1, 0, 0, 1};
        },
        [&] { button->gameObject().SetActive(false); },
        [&] { russian->gameObject().GetComponent<UiRect>()->anchoredPosition.x += 1; },
        [&] { Screen::SetSize(1920, 1080); },
    };
    // Every change gets two frames: the first must raise the version, the second must leave it
    // alone, so a change is taken up once and not redrawn forever. The button is dimmed before it
    // is hidden, as a hidden one has no tint to show.
    std::uint64_t last = list.version;
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        Frame();
        EXPECT_GT(list.version, last) << "change " << i;
        last = list.version;
        Frame();
        EXPECT_EQ(list.version, last) << "after change " << i;
    }
}

// A widget whose own look changed rewrites its vertices in place when its shape allows;
// whichever way the list was updated, it must equal the list drawn from scratch.
TEST_F(UiSceneTest, AChangedWidgetRedrawsInPlaceAsAFullRebuildWould) {
    struct Case {
        const char* what;
        std::function<void()> change;
        // True if the frame must patch the vertices, false if it must rebuild the list.
        bool inPlace;
    };
    // What decides is whether the quads stay the same in number and belong to the changed widget
    // alone. The first new text has 25 visible letters like the old one, so its quads are
    // overwritten; the longer one has 31. A bar at 0.8 is still one quad, at 0 it has none. The
    // button's tint also recolours another widget, its label.
    const Case cases[] = {
        {"bar fills", [&] { image->SetFillAmount(0.8f); }, true},
        {"slider moves", [&] { slider->SetValue(30); }, true},
        {"colour",
         [&] {
             image->color = {0, 1, 0, 1};
         },
         true},
        {"text of the same length", [&] { russian->text = "Найди ключ и выберись из дома!"; }, true},
        {"longer text", [&] { russian->text = "Найди ключ и выберись из старой школы"; }, false},
        {"bar emptied: no quad left", [&] { image->SetFillAmount(0.0f); }, false},
        {"button tint reaches its label", [&] { button->interactable = false; }, false},
    };
    // Sizes are compared first, so memcmp reads no further than both lists reach. Vertices must
    // match bit for bit, with no tolerance.
    auto same = [](const UiDrawList& a, const UiDrawList& b) {
        if (a.vertices.size() != b.vertices.size() || a.indices != b.indices || a.batches.size() != b.batches.size())
            return false;
        for (std::size_t i = 0; i < a.batches.size(); ++i)
            if (a.batches[i].firstIndex != b.batches[i].firstIndex ||
                a.batches[i].indexCount != b.batches[i].indexCount || a.batches[i].texture != b.batches[i].texture)
                return false;
        return std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(UiVertex)) == 0;
    };
    Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint64_t rebuilds = ui->rebuildCount(), partial = ui->partialUpdateCount();
        c.change();
        Frame();
        // Exactly one of the two counters may move, so a patch that quietly falls back to a
        // rebuild fails here too.
        EXPECT_EQ(ui->rebuildCount() == rebuilds, c.inPlace);
        EXPECT_EQ(ui->partialUpdateCount() > partial, c.inPlace);
        // A copy, since the next frame draws over the list. That rebuild also gives the next case
        // a fresh list to start from.
        const UiDrawList updated = ui->drawList();
        world->TouchStructure();  // forces a rebuild from scratch
        Frame();
        EXPECT_TRUE(same(updated, ui->drawList()));
    }
}

TEST_F(UiFixture, AHighCanvasOverTheScreenTakesEveryTouch) {
    auto* button = PlaceWidget<Button>("PauseButton", {0, 0}, {100, 100});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    GameObject* overlay = world->CreateObject("AdCanvas");
    overlay->AddComponent<Canvas>()->sortOrder = 1000;
    GameObject* panel = world->CreateObject("AdPanel", overlay);
    panel->AddComponent<UiRect>()->SetStretched();
    panel->AddComponent<Image>()->color = {0, 0, 0, 0.9f};
    // Made after the panel, so it wins the touch at (1230, 50), the middle of its square. It has
    // no Image and adds no vertices, which leaves the panel's colour last in the list.
    auto* close = PlaceWidget<Button>("AdClose", {1180, 0}, {100, 100}, overlay);
    int closes = 0;
    close->onClick.AddListener([&] { ++closes; });
    Frame();

    Tap({50, 50});
    EXPECT_EQ(clicks, 0);
    Tap({1230, 50});
    EXPECT_EQ(closes, 1);
    // The overlay draws last, whatever the order the canvases were made in.
    EXPECT_EQ(ui->drawList().vertices.back().rgba, UiDrawBuilder::PackColor({0, 0, 0, 0.9f}));

    // No frame runs before the next tap: hit testing sees the hidden overlay at once.
    overlay->SetActive(false);
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace qh::test
