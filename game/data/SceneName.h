#pragma once
// The game's scenes; a member's name is the scene's name.
#include <string_view>

namespace Tarvel {

enum class SceneName { SplashScene = 0, MenuScene = 1, GameScene = 2 };

constexpr std::string_view ToString(SceneName scene) {
    switch (scene) {
        case SceneName::SplashScene: return "SplashScene";
        case SceneName::MenuScene: return "MenuScene";
        case SceneName::GameScene: return "GameScene";
    }
    return {};
}

}  // namespace Tarvel
