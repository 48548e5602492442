#pragma once
// Turns a frame's draw list into pixels. The headless backend draws nothing; the SDL backend draws into an
// image in memory and shows it in a window when it has one.
#include <optional>

#include "engine/render/DrawList.h"
#include "engine/store/Png.h"

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual void Draw(const DrawList& list) = 0;
    // The last frame drawn, at the logical size, rows top to bottom; none when the backend keeps no pixels.
    virtual std::optional<Texture2D> ReadFrame() = 0;
    // Hands the window's events to the input; false once the player has closed the window.
    virtual bool PumpEvents() { return true; }
    // The display's refresh rate in frames a second; 0 when there is no display or it does not say.
    virtual int DisplayRate() const { return 0; }
    // True when showing a frame waits for the display's next refresh (vertical sync).
    virtual bool PresentWaitsForDisplay() const { return false; }
};

class HeadlessBackend : public RenderBackend {
public:
    void Draw(const DrawList& list) override {
        ++framesDrawn;
        lastCommands = list.size();
    }
    std::optional<Texture2D> ReadFrame() override { return std::nullopt; }

    long framesDrawn = 0;
    size_t lastCommands = 0;
};

}  // namespace engine
