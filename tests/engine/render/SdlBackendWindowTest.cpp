// The window drawn at its own size: frames as large as the window's letterboxed area, as sharp as they are large,
// the same picture as the logical screen's, and pointers that still land where they are shown.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/SdlBackend.h"
#include "engine/ui/RichText.h"
#include "tests/support/OffscreenWindow.h"

using namespace engine;
using offscreen::Compare;
using offscreen::Px;
using offscreen::Window;
namespace fs = std::filesystem;

namespace {

// A pale frame with a dark rim 6 units wide, its corners the outer 24 units.
const char* Frame =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96" data-slice="24">)"
    R"(<rect width="96" height="96" fill="#101030"/><rect x="6" y="6" width="84" height="84" fill="#f0e8d0"/></svg>)";
// A square cut corner to corner: orange above the diagonal, teal below, with a yellow disc in the middle.
const char* Diagonal =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64" preserveAspectRatio="none">)"
    R"(<path d="M0 0 L64 0 L0 64 Z" fill="#ff8000"/><path d="M64 0 L64 64 L0 64 Z" fill="#008080"/>)"
    R"(<circle cx="32" cy="32" r="12" fill="#ffff00"/></svg>)";

constexpr Rect TextBox{40, 560, 640, 160};
constexpr Rect FrameBox{900, 60, 400, 200};

DrawCommand Shape(std::vector<Vector2> points, Color color, OutlineStyle outline, float outlineWidth) {
    DrawCommand d;
    d.points = std::move(points);
    d.color = color;
    d.outline = outline;
    d.outlineWidth = outlineWidth;
    return d;
}
DrawCommand Picture(const std::string& name, Rect at) {
    DrawCommand d;
    d.kind = DrawKind::Sprite;
    d.sprite = name;
    d.points = {{at.xMin(), at.yMin()}, {at.xMax(), at.yMin()}, {at.xMax(), at.yMax()}, {at.xMin(), at.yMax()}};
    return d;
}

// One of each thing a frame draws: shapes with solid and dashed outlines, a band, a framed picture, a plain
// picture, a badge for a name with no picture, and outlined text.
DrawList Known() {
    DrawList list;
    list.push_back(Shape({{300, 200}, {600, 200}, {600, 500}, {300, 500}}, {0.8f, 0.1f, 0.1f, 1}, OutlineStyle::Solid, 4));
    list.push_back(Shape({{650, 220}, {850, 260}, {720, 480}}, {0.1f, 0.2f, 0.9f, 1}, OutlineStyle::Dashed, 3));
    DrawCommand band;
    band.kind = DrawKind::Band;
    band.points = {{60, 80}, {700, 140}, {880, 520}};
    band.width = 18;
    band.color = {0.2f, 0.7f, 0.3f, 1};
    band.outline = OutlineStyle::Solid;
    band.outlineWidth = 3;
    list.push_back(band);
    list.push_back(Picture("Frame", FrameBox));
    list.push_back(Picture("Diagonal", {1000, 320, 200, 200}));
    list.push_back(Picture("NoSuchPicture", {1240, 320, 80, 80}));
    DrawCommand text;
    text.kind = DrawKind::Text;
    text.rect = TextBox;
    text.lines = RichText::Parse("<b>Crisp WAVE 12</b>", {Color::white(), false, false, 72});
    text.alignment = TextAnchor::MiddleLeft;
    text.textOutline = 2;
    list.push_back(text);
    return list;
}

class SdlBackendWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("tarvel-window-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "art");
        std::ofstream(root / "art" / "Frame.svg") << Frame;
        std::ofstream(root / "art" / "Diagonal.svg") << Diagonal;
        Resources::ClearRoots();
        Resources::AddRoot(root);
        Engine::Reset();
    }
    void TearDown() override {
        Engine::Reset();
        Resources::ClearRoots();
        fs::remove_all(root);
    }

    // The window a backend opened last: SDL numbers windows in the order they open.
    static SDL_Window* LastWindow() {
        SDL_Window* last = nullptr;
        for (Uint32 id = 1; id < 4096; ++id)
            if (SDL_Window* w = SDL_GetWindowFromID(id)) last = w;
        return last;
    }
    static Texture2D Logical(const DrawList& list) {
        std::string error;
        auto memory = SdlBackend::Open({.window = false}, error);
        EXPECT_TRUE(memory) << error;
        memory->Draw(list);
        return *memory->ReadFrame();
    }

    fs::path root;
};

Texture2D Shrunk(const Texture2D& big, int by) { return offscreen::Shrunk(big, big.width / by, big.height / by); }

// The frame stretched to twice its size with linear filtering, as a window used to show the logical screen.
Texture2D Stretched2(const Texture2D& small) {
    Texture2D out;
    out.width = small.width * 2;
    out.height = small.height * 2;
    out.rgba.resize(size_t(out.width) * size_t(out.height) * 4);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const float sx = std::clamp((float(x) + 0.5f) / 2 - 0.5f, 0.0f, float(small.width - 1));
            const float sy = std::clamp((float(y) + 0.5f) / 2 - 0.5f, 0.0f, float(small.height - 1));
            const int x0 = int(sx), y0 = int(sy), x1 = std::min(x0 + 1, small.width - 1), y1 = std::min(y0 + 1, small.height - 1);
            const float fx = sx - float(x0), fy = sy - float(y0);
            for (int c = 0; c < 4; ++c) {
                const float top = float(Px(small, x0, y0)[c]) * (1 - fx) + float(Px(small, x1, y0)[c]) * fx;
                const float bottom = float(Px(small, x0, y1)[c]) * (1 - fx) + float(Px(small, x1, y1)[c]) * fx;
                out.rgba[(size_t(y) * size_t(out.width) + size_t(x)) * 4 + size_t(c)] = uint8_t(std::lround(top * (1 - fy) + bottom * fy));
            }
        }
    return out;
}

// Of the text's inked pixels in the box (y down, frame pixels), the share that are only partly inked: the
// blur at its edges.
double SoftEdgeShare(const Texture2D& img, int x0, int y0, int x1, int y1) {
    long inked = 0, soft = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float white = float(Px(img, x, y)[1] - 26) / float(255 - 26);
            if (white <= 0.1f) continue;
            ++inked;
            soft += white < 0.9f;
        }
    return inked ? double(soft) / double(inked) : 1;
}

// The thickness in pixels of the dark rim of a frame picture whose left edge is at `left`, along a row.
int RimAt(const Texture2D& img, int left, int row) {
    int n = 0;
    while (left + n < img.width && Px(img, left + n, row)[1] < 128) ++n;
    return n;
}

}  // namespace

TEST_F(SdlBackendWindowTest, AWindowTwiceTheScreensSizeDrawsTwiceAsManyPixelsOfTheSamePicture) {
    std::string error;
    auto window = Window(2732, 1536, true, error);
    if (!window) GTEST_SKIP() << "no offscreen video driver here: " << error;
    const DrawList list = Known();
    // Twice: the second frame puts the kept layer back.
    for (int i = 0; i < 2; ++i) window->Draw(list);
    auto big = window->ReadFrame();
    auto shown = window->ReadWindow();
    ASSERT_TRUE(big && shown);
    ASSERT_EQ(big->width, 2732);
    ASSERT_EQ(big->height, 1536);
    EXPECT_EQ(Compare(*shown, *big).meanDifference, 0) << "the window shows the frame pixel for pixel";

    const Texture2D one = Logical(list);
    const offscreen::Likeness like = Compare(Shrunk(*big, 2), one);
    EXPECT_LT(like.meanDifference, 2.0);
    EXPECT_LT(like.farShare, 0.008);  // the text's hinted edges fall a little differently at each size

    // The text's edges are sharper than the logical screen's stretched to the same size.
    const int x0 = int(TextBox.xMin()) * 2, x1 = int(TextBox.xMax()) * 2;
    const int y0 = (768 - int(TextBox.yMax())) * 2, y1 = (768 - int(TextBox.yMin())) * 2;
    const double sharp = SoftEdgeShare(*big, x0, y0, x1, y1), stretched = SoftEdgeShare(Stretched2(one), x0, y0, x1, y1);
    EXPECT_LT(sharp, stretched * 0.7) << "drawn at size " << sharp << ", stretched " << stretched;

    // A frame picture's rim keeps its share of the frame: twice as thick in twice the pixels.
    const int row1 = 768 - int(FrameBox.center().y);
    EXPECT_NEAR(RimAt(one, int(FrameBox.xMin()), row1), 6, 1);
    EXPECT_NEAR(RimAt(*big, int(FrameBox.xMin()) * 2, row1 * 2), 12, 1);
}

TEST_F(SdlBackendWindowTest, TheFrameFillsTheLetterboxedAreaAndTheBarsAreBlack) {
    struct Case { int ww, wh; int fw, fh; };
    for (auto c : std::vector<Case>{{1366, 768, 1366, 768}, {1920, 1080, 1920, 1079}, {1000, 700, 1000, 562},
                                    {2000, 768, 1366, 768}, {683, 384, 683, 384}}) {
        SCOPED_TRACE(std::to_string(c.ww) + " x " + std::to_string(c.wh));
        std::string error;
        auto window = Window(c.ww, c.wh, true, error);
        if (!window) GTEST_SKIP() << "no offscreen video driver here: " << error;
        window->Draw(Known());
        auto frame = window->ReadFrame();
        auto shown = window->ReadWindow();
        ASSERT_TRUE(frame && shown);
        EXPECT_EQ(frame->width, c.fw);
        EXPECT_EQ(frame->height, c.fh);
        ASSERT_EQ(shown->width, c.ww);
        ASSERT_EQ(shown->height, c.wh);
        // The frame sits pixel for pixel in the middle; what is left of the window is black.
        const Rect box = SdlBackend::Letterbox(1366, 768, c.ww, c.wh);
        const int bx = int(std::round(box.x)), by = int(std::round(box.y));
        long off = 0, lit = 0;
        for (int y = 0; y < c.wh; ++y)
            for (int x = 0; x < c.ww; ++x) {
                const uint8_t* s = Px(*shown, x, y);
                if (x >= bx && x < bx + c.fw && y >= by && y < by + c.fh) off += !std::equal(s, s + 3, Px(*frame, x - bx, y - by));
                else lit += s[0] + s[1] + s[2] > 0;
            }
        EXPECT_EQ(off, 0);
        EXPECT_EQ(lit, 0);
    }
}

TEST_F(SdlBackendWindowTest, AWindowThatStretchesKeepsTheLogicalScreensPixels) {
    std::string error;
    auto window = Window(2732, 1536, false, error);
    if (!window) GTEST_SKIP() << "no offscreen video driver here: " << error;
    const DrawList list = Known();
    window->Draw(list);
    auto frame = window->ReadFrame();
    auto shown = window->ReadWindow();
    ASSERT_TRUE(frame && shown);
    EXPECT_EQ(Compare(*frame, Logical(list)).meanDifference, 0);
    EXPECT_EQ(shown->width, 2732);
    EXPECT_LT(Compare(Shrunk(*shown, 2), *frame).meanDifference, 3.0);
}

TEST_F(SdlBackendWindowTest, AResizedWindowDrawsAtItsNewSizeAndBackExactly) {
    std::string error;
    auto window = Window(1366, 768, true, error);
    if (!window) GTEST_SKIP() << "no offscreen video driver here: " << error;
    SDL_Window* sdl = LastWindow();
    ASSERT_TRUE(sdl);
    const DrawList list = Known();
    const Texture2D one = Logical(list);
    struct Step { int ww, wh; int fw, fh; };
    for (auto s : std::vector<Step>{{1366, 768, 1366, 768}, {2732, 1536, 2732, 1536}, {1000, 700, 1000, 562}, {1366, 768, 1366, 768}}) {
        SCOPED_TRACE(std::to_string(s.ww) + " x " + std::to_string(s.wh));
        SDL_SetWindowSize(sdl, s.ww, s.wh);
        EXPECT_TRUE(window->PumpEvents());
        // Three frames: drawn, then kept as the layer, then drawn from it.
        for (int i = 0; i < 3; ++i) window->Draw(list);
        auto frame = window->ReadFrame();
        ASSERT_TRUE(frame);
        ASSERT_EQ(frame->width, s.fw);
        ASSERT_EQ(frame->height, s.fh);
        if (s.fw == 1366) {
            EXPECT_EQ(Compare(*frame, one).meanDifference, 0) << "at the logical size, the logical pixels";
        } else if (s.fw == 2732) {
            EXPECT_LT(Compare(Shrunk(*frame, 2), one).meanDifference, 2.0);
        }
        EXPECT_EQ(window->LastFrameStats().layerCommands, 6) << "the kept layer is made anew at each size";
    }
}

TEST_F(SdlBackendWindowTest, PointersMapByTheWindowsSizeWhenTheyCame) {
    std::string error;
    auto window = Window(1366, 768, true, error);
    if (!window) GTEST_SKIP() << "no offscreen video driver here: " << error;
    SDL_Window* sdl = LastWindow();
    ASSERT_TRUE(sdl);
    auto mouse = [&](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(sdl);
            e.motion.x = x, e.motion.y = y;
        } else {
            e.button.windowID = SDL_GetWindowID(sdl);
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = SDL_PRESSED;
            e.button.x = x, e.button.y = y;
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    };
    // A press in the window as it was, then the window grows with bars left and right, then a move.
    mouse(SDL_MOUSEBUTTONDOWN, 683, 384);
    SDL_SetWindowSize(sdl, 2000, 768);
    mouse(SDL_MOUSEMOTION, 317 + 1366, 768);
    EXPECT_TRUE(window->PumpEvents());
    Input::Sample();
    const PointerState* p = Input::GetPointer(-1);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->pressPosition.x, 683, 0.01f);
    EXPECT_NEAR(p->pressPosition.y, 384, 0.01f);
    EXPECT_NEAR(p->position.x, 1366, 0.01f);
    EXPECT_NEAR(p->position.y, 0, 0.01f);
    // The next frame is drawn at the new size's area: the logical screen, bars beside it.
    window->Draw(Known());
    EXPECT_EQ(window->ReadFrame()->width, 1366);
    EXPECT_EQ(window->ReadWindow()->width, 2000);
}

TEST_F(SdlBackendWindowTest, DashesAreAsLongInAWindowTwiceTheScreensSizeAsTheirShareOfIt) {
    // Thin dashed lines, their dashes and gaps at their least lengths (6 and 4 logical pixels): a band, and a
    // box's dashed outline. In a window twice the screen's size every dash and gap is twice as long.
    DrawCommand band;
    band.kind = DrawKind::Band;
    band.points = {{100, 600}, {700, 600}};
    band.width = 2;
    band.dashed = true;
    band.color = Color::white();
    DrawCommand box = Shape({{100, 300.5f}, {700, 300.5f}, {700, 400.5f}, {100, 400.5f}}, Color::clear(), OutlineStyle::Dashed, 1);
    box.outlineColor = Color::white();
    // The lengths of the first lit and dark runs along a row (y down) from `x`, in frame pixels.
    auto runs = [](const Texture2D& img, int x, int row) {
        auto lit = [&](int at) { return Px(img, at, row)[0] > 128; };
        int dash = 0, gap = 0;
        while (x < img.width && !lit(x)) ++x;
        for (; x < img.width && lit(x); ++x) ++dash;
        for (; x < img.width && !lit(x); ++x) ++gap;
        return std::pair{dash, gap};
    };
    struct Case { const char* what; DrawCommand d; float y; };
    for (const Case& c : {Case{"a dashed band", band, 600}, Case{"a dashed outline", box, 300.5f}}) {
        std::string error;
        auto window = Window(2732, 1536, true, error);
        if (!window) GTEST_SKIP() << "no offscreen video driver here: " << error;
        window->Draw({c.d});
        auto big = window->ReadFrame();
        ASSERT_TRUE(big);
        // Rows through the middle of the line.
        const auto [dash, gap] = runs(Logical({c.d}), 95, int(768 - c.y));
        const auto [bigDash, bigGap] = runs(*big, 190, int((768 - c.y) * 2) - 1);
        EXPECT_NEAR(dash, 6, 1) << c.what;
        EXPECT_NEAR(gap, 4, 1) << c.what;
        EXPECT_NEAR(bigDash, 2 * dash, 1) << c.what;
        EXPECT_NEAR(bigGap, 2 * gap, 1) << c.what;
    }
}
