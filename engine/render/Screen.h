#pragma once
// The size of the game's screen in pixels (the window, or the reference size when headless).
namespace engine {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetResolution(int width, int height);

private:
    static inline int width_ = 1366;
    static inline int height_ = 768;
};

}  // namespace engine
