#pragma once
// A scripted input: one step a line, "#" starts a comment, blank lines are skipped. Each step starts with its
// time in seconds of the frame clock from the start; times never go back.
//   T tap X Y                       a press and release at the logical screen point X Y (y up), as a click
//   T drag X1 Y1 X2 Y2 SECONDS      press at the first point, move evenly, release at the second
//   T press PATH                    the widget at an object path (the rest of the line)
//   T key escape                    the back key, pressed and released
//   T expect scene NAME             the active scene must be NAME
//   T screenshot FILE               the frame drawn at T goes to a PNG file (the rest of the line)
//   T quit                          the game ends
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

enum class InputStepKind { Tap, Drag, Press, Key, ExpectScene, Screenshot, Quit };

struct InputStep {
    double time = 0;
    InputStepKind kind = InputStepKind::Quit;
    Vector2 from;          // tap point; drag start
    Vector2 to;            // drag end
    float seconds = 0;     // drag length
    KeyCode key = KeyCode::None;
    std::string text;      // press path, scene name, screenshot file
    int line = 0;          // 1-based line of the script
    bool operator==(const InputStep&) const = default;
};

struct InputScript {
    std::vector<InputStep> steps;
    std::string error;     // empty when the whole script reads; else "NAME line N: what is wrong"
    bool ok() const { return error.empty(); }

    // `name` names the script in the error (usually its file).
    static InputScript Parse(std::string_view text, std::string_view name);
    // The file read and parsed. A file that cannot be read, is not a regular file (a folder, a pipe, a device)
    // or is larger than MaxBytes is an error, found without waiting on a pipe or reading a device.
    static InputScript Load(const std::string& path);
    // A step is a short line, so 1 MiB holds tens of thousands of them: far beyond any play-through, while a
    // file named by mistake (a log, an image) is refused at once instead of being read whole.
    static constexpr size_t MaxBytes = 1u << 20;
};

}  // namespace engine
