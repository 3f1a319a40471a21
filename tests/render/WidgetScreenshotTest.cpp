/*
 * Lays out a button, slider, toggle, text and image on one canvas, renders a few frames offscreen
 * and checks colours in the resulting PNG. Capture fills png, w and h, which Png and BrightIn then
 * read, so the order is BuildRoom, BuildWidgets, Capture, then the pixel checks. The second test
 * runs the same scene with no render service and checks that the widgets keep their state.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>

#include "RenderFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace qh {
namespace {

namespace fs = std::filesystem;

// A room with one widget of each kind, captured through the screenshot path and found
// again in the PNG at each widget's rectangle.
class WidgetScreenshotTest : public RenderFixture {
protected:
    // With anchors and pivot all at zero, anchoredPosition is the widget's own top-left corner in
    // reference units: {40, 40} with size {300, 120} covers x 40 to 340 and y 40 to 160. The
    // sample points in the tests rely on this.
    GameObject* Widget(GameObject* canvas, const char* name, Vec2 topLeft, Vec2 size) {
        GameObject* o = world.CreateObject(name, canvas);
        auto* r = o->AddComponent<UiRect>();
        r->anchorMin = r->anchorMax = r->pivot = Vec2(0.0f);
        r->anchoredPosition = topLeft;
        r->sizeDelta = size;
        return o;
    }
    void BuildWidgets() {
        world.AddService(std::make_unique<UiSystem>(world));
        GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* button = Widget(canvas, "button", {40, 40}, {300, 120});
        button->AddComponent<Image>()->color = Vec4(0, 0, 1, 1);
        button->AddComponent<Button>();
        slider = Widget(canvas, "slider", {40, 240}, {400, 60})->AddComponent<Slider>();
        slider->fillColor = Vec4(0, 1, 0, 1);
        slider->SetValue(0.5f);
        toggle = Widget(canvas, "toggle", {40, 400}, {120, 120})->AddComponent<Toggle>();
        toggle->checkColor = Vec4(1, 1, 0, 1);
        toggle->SetIsOn(true);
        auto* text = Widget(canvas, "text", {600, 40}, {640, 120})->AddComponent<Text>();
        text->text = "Привет, мир";
        text->fontSize = 64;
        image = Widget(canvas, "image", {600, 400}, {600, 120})->AddComponent<Image>();
        image->color = Vec4(1, 0, 1, 1);
        image->fillMethod = Image::Horizontal;
        image->SetFillAmount(0.5f);
    }
    // The PNG's pixel at a point of the 1280×720 reference layout (top-left origin); the
    // canvas scales both axes alike, by the narrower fit.
    Rgb Png(Vec2 reference) const {
        // A 640×480 picture, for example, would give min(0.5, 0.667) = 0.5, so reference point
        // (190, 100) is read at pixel (95, 50).
        const float scale = std::min(kWidth / 1280.0f, kHeight / 720.0f);
        const int x = static_cast<int>(reference.x * scale);
        const int y = static_cast<int>(reference.y * scale);
        // Rows are stored top to bottom with four bytes per pixel, matching the channel count
        // forced in Capture. The point has to lie inside the picture, as the index is not checked.
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        return {png[i], png[i + 1], png[i + 2]};
    }
    // Light pixels inside a reference rectangle.
    int BrightIn(Vec2 topLeft, Vec2 size) const {
        int n = 0;
        // Sampling each fourth unit keeps this cheap: a 640×120 rectangle gives 160 × 30 = 4800
        // samples.
        for (float y = topLeft.y; y < topLeft.y + size.y; y += 4)
            for (float x = topLeft.x; x < topLeft.x + size.x; x += 4) n += Png({x, y}).sum() > 600;
        return n;
    }
    // A failed assertion leaves only this method, not the test. When no file could be opened w is
    // still 0, so the caller's check of w stops the test before png is indexed.
    void Capture(const fs::path& path) {
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.offscreen = true;
        auto service = RenderService::Create(world, options, {path.string(), 2});
        ASSERT_TRUE(service);
        world.AddService(std::move(service));
        // The picture is loaded right after these frames, so the service must be added before
        // them.
        for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60.0f);
        int channels = 0;
        // The final 4 makes stb deliver RGBA whatever the file holds; channels receives the file's
        // own count and is not used.
        unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
        ASSERT_NE(data, nullptr) << "no PNG at " << path;
        png.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        stbi_image_free(data);
    }

    // Set by BuildWidgets to components in the fixture's world, and null before that.
    Slider* slider = nullptr;
    Toggle* toggle = nullptr;
    Image* image = nullptr;
    std::vector<std::uint8_t> png;
    int w = 0, h = 0;
};

TEST_F(WidgetScreenshotTest, EachWidgetIsInThePngAtItsRectangle) {
    BuildRoom();
    BuildWidgets();
    // The process id keeps test processes running side by side from sharing a file.
    const fs::path path = fs::temp_directory_path() / ("qh_widgets_" + std::to_string(::getpid()) + ".png");
    Capture(path);
    if (!getenv("QH_KEEP_PNG")) fs::remove(path);
    ASSERT_EQ(w, kWidth);

    const Rgb button = Png({190, 100});
    EXPECT_GT(button.b, 200);
    EXPECT_LT(button.r + button.g, 30);

    // The slider spans x 40 to 440, so a value of 0.5 ends the fill near 240: 80 is well inside it
    // and 420 well past it.
    const Rgb sliderFill = Png({80, 270}), sliderRest = Png({420, 270});
    EXPECT_GT(sliderFill.g, 200) << "the filled half of a slider at 0.5";
    EXPECT_LT(sliderFill.r + sliderFill.b, 60);
    EXPECT_LT(sliderRest.g, 150) << "the empty half";

    const Rgb check = Png({100, 460});
    EXPECT_GT(check.r, 200);
    EXPECT_GT(check.g, 200);
    EXPECT_LT(check.b, 60) << "the toggle's check mark while on";

    EXPECT_GT(BrightIn({600, 40}, {640, 120}), 40) << "the Russian text's glyphs";

    // The image spans x 600 to 1200 and half of it ends at 900, between the two points. What shows
    // beyond the fill is left open; it just must not be magenta.
    const Rgb filled = Png({700, 460}), unfilled = Png({1100, 460});
    EXPECT_GT(filled.r, 200);
    EXPECT_GT(filled.b, 200);
    EXPECT_LT(filled.g, 40);
    EXPECT_FALSE(unfilled.r > 200 && unfilled.b > 200 && unfilled.g < 40) << "half fill stops at the middle";
}

TEST_F(WidgetScreenshotTest, TheSameSceneRunsWithoutARenderer) {
    BuildRoom();
    BuildWidgets();
    for (int i = 0; i < 10; ++i) world.Frame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
}

}  // namespace
}  // namespace qh
