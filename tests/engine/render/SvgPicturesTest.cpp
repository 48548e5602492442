#include "engine/render/SvgPictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SdlBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Left half red, right half blue.
const char* Halves =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96" preserveAspectRatio="none">)"
    R"(<rect x="0" y="0" width="48" height="96" fill="#ff0000"/><rect x="48" y="0" width="48" height="96" fill="#0000ff"/></svg>)";
// A white frame with a black rim 4 units wide, its corners the outer 24 units.
const char* Frame =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96" data-slice="24">)"
    R"(<rect x="0" y="0" width="96" height="96" fill="#000000"/><rect x="4" y="4" width="88" height="88" fill="#ffffff"/></svg>)";
// Four quarters: red, green above; blue, white below.
const char* Quarters =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96" preserveAspectRatio="none">)"
    R"(<rect width="48" height="48" fill="#ff0000"/><rect x="48" width="48" height="48" fill="#00ff00"/>)"
    R"(<rect y="48" width="48" height="48" fill="#0000ff"/><rect x="48" y="48" width="48" height="48" fill="#ffffff"/></svg>)";
// A green square picture that keeps its aspect (the default).
const char* Square =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10"><rect width="10" height="10" fill="#00ff00"/></svg>)";

class SvgPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("tarvel-svg-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "art");
        Write("Halves", Halves);
        Write("Frame", Frame);
        Write("Square", Square);
        Write("Quarters", Quarters);
        Write("WideSlice", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 96 96" data-slice="60"><rect width="96" height="96"/></svg>)");
        Write("Broken", "not a picture at all");
        Resources::ClearRoots();
        Resources::AddRoot(root);
        Engine::Reset();
    }
    void TearDown() override {
        Engine::Reset();
        Resources::ClearRoots();
        fs::remove_all(root);
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(root / "art" / (name + ".svg")) << text; }

    // One interface image of the sprite, centred at (x, y) on the screen (y up), drawn by the SDL backend.
    Texture2D DrawImage(const std::string& sprite, Vector2 at, Vector2 size) {
        SceneManager::CreateScene("Pictures");
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* go = GameObject::Create("Picture");
        go->transform()->SetParent(canvas->transform(), false);
        go->transform()->SetPosition({at.x, at.y, 0});
        go->AddComponent<RectTransform>()->size = size;
        auto* img = go->AddComponent<Image>();
        img->sprite = sprite;
        img->color = Color::white();
        std::string error;
        auto backend = SdlBackend::Open({.window = false}, error);
        EXPECT_TRUE(backend) << error;
        if (!backend) return {};
        DrawList list;
        SceneDrawer::Build(list);
        backend->Draw(list);
        return backend->ReadFrame().value_or(Texture2D{});
    }
    static const uint8_t* Px(const Texture2D& t, int x, int yUp) {
        return &t.rgba[(size_t(t.height - 1 - yUp) * size_t(t.width) + size_t(x)) * 4];
    }

    fs::path root;
};

TEST_F(SvgPicturesTest, NamesThatCouldLeaveTheArtFolderAreNeverLookedUp) {
    struct Case { const char* name; bool safe; };
    for (auto c : {Case{"Item_Mg_1_Evolve2", true}, Case{"map_icon-0.v2", true}, Case{"", false}, Case{"../Frame", false},
                   Case{"art/Frame", false}, Case{"/etc/passwd", false}, Case{"Frame svg", false}, Case{"..", false}})
        EXPECT_EQ(SvgPictures::SafeName(c.name), c.safe) << c.name;
    EXPECT_FALSE(SvgPictures::Find("../art/Frame"));
    EXPECT_FALSE(SvgPictures::Find("NoSuchPicture"));
}

TEST_F(SvgPicturesTest, AFrameKnowsItsCornersAndABadSliceDrawsItWhole) {
    auto frame = SvgPictures::Find("Frame");
    ASSERT_TRUE(frame);
    EXPECT_FLOAT_EQ(frame->slice, 0.25f);
    EXPECT_FLOAT_EQ(frame->corner, 24);
    auto halves = SvgPictures::Find("Halves");
    ASSERT_TRUE(halves);
    EXPECT_EQ(halves->slice, 0);
    LogCapture log;
    auto wide = SvgPictures::Find("WideSlice");
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->slice, 0);
    EXPECT_TRUE(log.Contains("data-slice outside its view box"));
}

TEST_F(SvgPicturesTest, APictureIsRasterizedAtTheSizeAskedAndKeepsItsAspectUnlessItSaysNot) {
    auto halves = SvgPictures::Rasterize(SvgPictures::Find("Halves")->svg, 200, 40);
    ASSERT_TRUE(halves);
    ASSERT_EQ(halves->width, 200);
    ASSERT_EQ(halves->height, 40);
    // Stretched over the whole width: red up to the middle, blue after it, edge to edge.
    EXPECT_EQ(halves->rgba[(20 * 200 + 2) * 4 + 0], 255);
    EXPECT_EQ(halves->rgba[(20 * 200 + 97) * 4 + 0], 255);
    EXPECT_EQ(halves->rgba[(20 * 200 + 103) * 4 + 2], 255);
    EXPECT_EQ(halves->rgba[(20 * 200 + 197) * 4 + 2], 255);
    // A square picture in a wide box stays square, centred, with clear sides.
    auto square = SvgPictures::Rasterize(SvgPictures::Find("Square")->svg, 90, 30);
    ASSERT_TRUE(square);
    EXPECT_EQ(square->rgba[(15 * 90 + 45) * 4 + 1], 255);
    EXPECT_EQ(square->rgba[(15 * 90 + 5) * 4 + 3], 0);
    EXPECT_EQ(square->rgba[(15 * 90 + 85) * 4 + 3], 0);
}

TEST_F(SvgPicturesTest, TextThatIsNoPictureIsRefusedWithALogLine) {
    auto broken = SvgPictures::Find("Broken");
    ASSERT_TRUE(broken);
    LogCapture log;
    EXPECT_FALSE(SvgPictures::Rasterize(broken->svg, 32, 32));
    EXPECT_FALSE(SvgPictures::Rasterize(Halves, 0, 32));
    EXPECT_FALSE(SvgPictures::Rasterize(Halves, 32, MaxPngSide + 1));
    EXPECT_TRUE(log.Contains("cannot be drawn"));
}

// Drawn at its on-screen size, a large picture's edge is sharp: a stretched small bitmap would blur it over pixels.
TEST_F(SvgPicturesTest, ALargePictureIsDrawnSharpAtItsSize) {
    Texture2D frame = DrawImage("Halves", {683, 384}, {600, 300});
    ASSERT_EQ(frame.width, 1366);
    for (int dx : {-3, -1}) EXPECT_EQ(Px(frame, 683 + dx, 384)[0], 255) << dx;
    for (int dx : {1, 3}) EXPECT_EQ(Px(frame, 683 + dx, 384)[2], 255) << dx;
}

// A picture over the whole screen is whole on both triangles of its quad, on either side of the diagonal.
TEST_F(SvgPicturesTest, AScreenWidePictureIsWholeOnBothSidesOfItsDiagonal) {
    Texture2D frame = DrawImage("Quarters", {683, 384}, {1366, 768});
    ASSERT_EQ(frame.width, 1366);
    struct Case { int x, y; int r, g, b; const char* where; };
    for (auto c : {Case{100, 700, 255, 0, 0, "top left"}, Case{1266, 700, 0, 255, 0, "top right"},
                   Case{100, 60, 0, 0, 255, "bottom left"}, Case{1266, 60, 255, 255, 255, "bottom right"},
                   Case{900, 500, 0, 255, 0, "top right, below the diagonal"}, Case{1000, 330, 255, 255, 255, "bottom right, below it"},
                   Case{400, 330, 0, 0, 255, "bottom left, above it"}, Case{300, 600, 255, 0, 0, "top left, above it"}}) {
        const uint8_t* p = Px(frame, c.x, c.y);
        EXPECT_TRUE(p[0] == c.r && p[1] == c.g && p[2] == c.b) << c.where << ": " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
    }
}

// A frame stretched into a wide, low box keeps its rim as thin as at its own size, on every side.
TEST_F(SvgPicturesTest, AStretchedFrameKeepsItsRimWidth) {
    Texture2D frame = DrawImage("Frame", {683, 384}, {800, 96});
    ASSERT_EQ(frame.width, 1366);
    const int left = 683 - 400, bottom = 384 - 48;
    EXPECT_LT(Px(frame, left + 1, 384)[0], 40) << "the left rim";
    EXPECT_GT(Px(frame, left + 8, 384)[0], 215) << "inside the left rim: a stretched rim would be 33 pixels wide";
    EXPECT_LT(Px(frame, 683, bottom + 1)[0], 40) << "the bottom rim";
    EXPECT_GT(Px(frame, 683, bottom + 8)[0], 215) << "inside the bottom rim";
    EXPECT_GT(Px(frame, 683, 384)[0], 215) << "the middle";
}

// A frame's nine pieces, placed at fractions of a pixel, meet edge to edge: no line of the background shows
// between them, across its middle either way.
TEST_F(SvgPicturesTest, AFrameAtFractionsOfAPixelShowsNoSeamBetweenItsPieces) {
    for (Vector2 at : {Vector2{683.37f, 384.61f}, Vector2{500.5f, 300.5f}, Vector2{700.81f, 222.19f}}) {
        Texture2D frame = DrawImage("Frame", at, {301.3f, 97.7f});
        ASSERT_EQ(frame.width, 1366);
        const int cx = int(at.x), cy = int(at.y);
        for (int x = cx - 140; x <= cx + 140; ++x) EXPECT_GT(Px(frame, x, cy)[0], 215) << "across, at " << x;
        for (int y = cy - 38; y <= cy + 38; ++y) EXPECT_GT(Px(frame, cx, y)[0], 215) << "down, at " << y;
    }
}

TEST_F(SvgPicturesTest, ANameWithoutAPictureIsLoggedAndDrawnAsABadge) {
    LogCapture log;
    Texture2D frame = DrawImage("NoSuchPicture", {683, 384}, {96, 96});
    ASSERT_EQ(frame.width, 1366);
    EXPECT_TRUE(log.Contains("No picture for the sprite 'NoSuchPicture'"));
    EXPECT_GT(Px(frame, 683, 384)[3], 0);
}

}  // namespace
