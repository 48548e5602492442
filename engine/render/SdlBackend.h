#pragma once
// Draws frames with SDL2's software renderer into an image in memory (no display needed), and shows it in a
// resizable window when there is one, letterboxed. Without a window the image is the logical 1366 x 768 screen; a
// window draws it afresh at the letterboxed area's own size, so it stays sharp however large it is. Shapes and text have smooth edges. Text uses the DejaVu font; sprites are the
// SVG pictures of SvgPictures, drawn at their size on the screen; a sprite with no picture is drawn by SpriteArt.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class GameObject;

class SdlBackend : public RenderBackend {
public:
    struct Options {
        bool window = true;          // false: an image in memory only
        std::string title = "Tarvel";
        int width = 1366;            // the logical screen
        int height = 768;
        bool vsync = false;          // the window shows each frame at the display's next refresh
        // The window's frames are drawn at its own size: the logical screen letterboxed in it, every coordinate,
        // width, text and picture scaled by the window's factor. False: they are drawn at the logical size and
        // stretched to fit, the same pixels a screenshot shows.
        bool drawAtWindowSize = true;
        int windowWidth = 0;         // the window's size when it opens; 0: the logical screen's
        int windowHeight = 0;
        // Threads that help draw each frame, the same pixels however many: below 0, as many as the processor
        // spares (at most three).
        int drawHelpers = -1;
    };
    // None, with `error` set, when SDL cannot give a window or a renderer.
    static std::unique_ptr<SdlBackend> Open(const Options& options, std::string& error);
    ~SdlBackend() override;

    void Draw(const DrawList& list) override;
    // The last frame drawn, at its own size: the logical screen's, or the letterboxed area's of a window that
    // draws at its size.
    std::optional<Texture2D> ReadFrame() override;
    bool PumpEvents() override;
    int DisplayRate() const override;
    bool PresentWaitsForDisplay() const override;
    // The window's pixels as they show the last frame, bars included, at the window's size; none without a
    // window, or where its renderer cannot read them back.
    std::optional<Texture2D> ReadWindow();

    // The texts of the last frame drawn whose lines did not fit their boxes.
    struct CutText {
        const GameObject* source = nullptr;
        std::string       text;
    };
    const std::vector<CutText>& CutTexts() const;

    // What the last frame cost the renderer.
    struct FrameStats {
        int clears = 0;            // clears of the logical screen
        int shapes = 0;            // shapes filled
        long shapePixels = 0;      // pixels the shapes' boxes hold
        int layerCommands = 0;     // leading commands drawn from the kept layer, not anew
        bool layerRedrawn = false; // the kept layer was drawn again this frame
        long restoredPixels = 0;   // pixels the kept layer put back where the last frame drew over it
    };
    const FrameStats& LastFrameStats() const;

    // Where the logical screen sits in a window of that size: as large as fits, centred.
    static Rect Letterbox(int logicalW, int logicalH, int windowW, int windowH);
    // A window pixel (y down) as a logical screen point (y up); points in the bars fall outside the screen.
    static Vector2 WindowToLogical(Vector2 window, int logicalW, int logicalH, int windowW, int windowH);

    struct Impl;

private:
    explicit SdlBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
