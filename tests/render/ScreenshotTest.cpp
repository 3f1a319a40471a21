/*
 * Checks the screenshot a render service can be asked to take, and the UI overlay drawn over a
 * scene. The screenshot tests call BuildScene first, because RunWithScreenshot moves the marker
 * made there, then load the PNG and look for the marker at its projected position.
 * RunWithScreenshot adds its own service without handing it to the fixture, so those tests do not
 * use Draw or Renderer. The overlay test goes through the fixture's renderer instead.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>

#include "RenderFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/UiDrawList.h"

namespace qh {
namespace {

namespace fs = std::filesystem;

class ScreenshotTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // Log checks search for text, so messages from earlier tests are dropped first.
        Debug::Clear();
        // The process id keeps test processes running side by side out of each other's folder,
        // which TearDown deletes.
        dir = fs::temp_directory_path() / ("qh_render_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs `frames` frames of the room with a service that was asked for a screenshot.
    void RunWithScreenshot(const std::string& path, long frame, int frames) {
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.offscreen = true;
        auto service = RenderService::Create(world, options, {path, frame});
        // A failed ASSERT leaves this helper only; the calling test carries on with its own
        // checks.
        ASSERT_TRUE(service);
        world.AddService(std::move(service));
        for (int i = 0; i < frames; ++i) {
            // The marker moves each frame, so the capture shows which frame it was.
            marker->transform().SetPosition({-2.0f + static_cast<float>(Time::frameCount()), 1, 3});
            world.Frame(1.0f / 60.0f);
        }
    }
    void BuildScene() {
        BuildRoom();
        marker = Shape("Marker", Primitive::Box, {0, 1, 3}, {0.8f, 0.8f, 0.8f}, Vec4(1, 0, 0, 1));
        marker->GetComponent<MeshRenderer>()->emissive = true;
    }
    struct Image {
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgba;
        Rgb At(Vec3 screenPoint) const {  // screen point from the bottom-left
            // Image rows run from the top while screen points count from the bottom: with a height
            // of 240, y = 0 becomes row 239.
            const int x = static_cast<int>(screenPoint.x), y = height - 1 - static_cast<int>(screenPoint.y);
            const size_t i = (static_cast<size_t>(y) * width + x) * 4;
            return {rgba[i], rgba[i + 1], rgba[i + 2]};
        }
    };
    // The last argument asks for four channels whatever the file holds, which At's stride of 4
    // relies on. If loading fails, rgba stays empty, so callers assert the size before sampling.
    static Image Load(const fs::path& path) {
        Image img;
        int channels = 0;
        unsigned char* data = stbi_load(path.c_str(), &img.width, &img.height, &channels, 4);
        if (data) {
            img.rgba.assign(data, data + static_cast<size_t>(img.width) * img.height * 4);
            stbi_image_free(data);
        }
        return img;
    }

    fs::path dir;
    GameObject* marker = nullptr;
};

TEST_F(ScreenshotTest, WritesTheRequestedFrameAsPngAndLogsThePath) {
    BuildScene();
    const fs::path path = dir / "frame3.png";
    // Frames count from 0 and the marker stands at x = -2 + frame, so of the six frames, frame 3
    // has it at 1 and frame 5 at 3.
    RunWithScreenshot(path.string(), 3, 6);
    ASSERT_TRUE(fs::exists(path));
    EXPECT_TRUE(Debug::Contains("screenshot written: " + path.string()));
    const Image img = Load(path);
    ASSERT_EQ(img.width, kWidth);
    ASSERT_EQ(img.height, kHeight);
    // Frame 3 had the marker at x = 1, not where frame 5 left it.
    const Rgb atFrame3 = img.At(camera->WorldToScreenPoint({1, 1, 2.6f}));
    const Rgb atFrame5 = img.At(camera->WorldToScreenPoint({3, 1, 2.6f}));
    EXPECT_GT(atFrame3.r, 240);
    EXPECT_LT(atFrame3.g, 10);
    EXPECT_LT(atFrame5.r, 200);
}

TEST_F(ScreenshotTest, FrameNeverDrawnWritesNothingAndSaysSo) {
    BuildScene();
    const fs::path path = dir / "late.png";
    RunWithScreenshot(path.string(), 50, 3);
    // Closing the world first lets shutdown do whatever it will write or log before the checks.
    CloseWorld();
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(Debug::Contains("screenshot not taken"));
}

TEST_F(ScreenshotTest, WithoutAFrameNumberTheLastFrameIsWrittenAtShutdown) {
    BuildScene();
    const fs::path path = dir / "last.png";
    RunWithScreenshot(path.string(), -1, 4);
    EXPECT_FALSE(fs::exists(path));
    // Projected before the world closes, because the camera is destroyed with it.
    const Vec3 lastPosition = camera->WorldToScreenPoint({1, 1, 2.6f});  // frame 3
    CloseWorld();
    const Image img = Load(path);
    ASSERT_EQ(img.width, kWidth);
    EXPECT_GT(img.At(lastPosition).r, 240);
}

TEST_F(ScreenshotTest, UnwritablePathIsAnErrorNotASuccess) {
    BuildScene();
    // The folder "missing" is never created, so the file cannot be opened.
    RunWithScreenshot((dir / "missing" / "x.png").string(), 1, 2);
    EXPECT_TRUE(Debug::Contains("screenshot: cannot write"));
    EXPECT_FALSE(Debug::Contains("screenshot written"));
}

UiVertex V(float x, float y, float u, float v, std::uint32_t rgba) { return {x, y, u, v, rgba}; }

TEST_F(ScreenshotTest, UiDrawsOnTopInTopLeftPixelsWithTheFontAsCoverage) {
    BuildRoom();
    UiDrawList list;
    // A red panel at the top-left corner, then a green "glyph" quad whose atlas texels are
    // opaque on the left half and empty on the right.
    list.vertices = {V(0, 0, 0, 0, 0xFF0000FF),     V(40, 0, 0, 0, 0xFF0000FF),    V(40, 30, 0, 0, 0xFF0000FF),
                     V(0, 30, 0, 0, 0xFF0000FF),    V(100, 100, 0, 0, 0xFF00FF00), V(140, 100, 1, 0, 0xFF00FF00),
                     V(140, 120, 1, 1, 0xFF00FF00), V(100, 120, 0, 1, 0xFF00FF00)};
    list.indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    list.batches = {{0, 6, UiTexture::White}, {6, 6, UiTexture::Font}};
    list.version = 1;
    DrawUiOverlay(list);
    // Converts a row counted from the top, as the UI does, into the bottom-based row At expects.
    auto top = [&](int x, int y) { return At(x, kHeight - 1 - y); };
    EXPECT_GT(top(10, 10).r, 250);
    EXPECT_LT(top(10, 10).g, 5);
    // The glyph quad is 40 pixels wide from x = 100. Pixel 105 has u of about 0.14, in the first
    // of the four atlas texels; pixel 135 has about 0.89, in the last, which is empty.
    EXPECT_GT(top(105, 110).g, 250) << "opaque texels";
    EXPECT_LT(top(135, 110).g, 200) << "empty texels let the scene through";
    EXPECT_LT(top(60, 10).r, 200) << "outside the panel";

    // A changed list is uploaded again; an unchanged one is not.
    Draw();
    list.vertices[0].rgba = list.vertices[1].rgba = list.vertices[2].rgba = list.vertices[3].rgba = 0xFFFF0000;
    // The version marks the list as changed; editing vertices without raising it would not get
    // them uploaded.
    ++list.version;
    Draw();
    EXPECT_GT(top(10, 10).b, 250);
}

}  // namespace
}  // namespace qh
