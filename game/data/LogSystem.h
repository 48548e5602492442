#pragma once
// Developer logging with colour tags the log viewer shows: "<color=red>text</color>".
#include <string_view>

namespace engine {
class Object;
}

namespace Tarvel {

class LogSystem {
public:
    static void LogByColor(std::string_view text, std::string_view color);
    static void LogError(std::string_view text);    // red
    static void LogSuccess(std::string_view text);  // green
    static void LogWarning(std::string_view text);  // yellow
    // Plain and error entries about a scene object (the context is for the viewer; the text is as given).
    static void Log(std::string_view msg, const engine::Object* context);
    static void LogError(std::string_view msg, const engine::Object* context);
};

}  // namespace Tarvel
