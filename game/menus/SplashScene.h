#pragma once
// The first scene's controller: shows the version, loads the player's data and the local notifications,
// gives the remote configuration two seconds, offers a store update on phones when a newer build is
// announced, then hands over to the first unfinished tutorial or to the menu.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/data/GameRoot.h"
#include "game/menus/BaseScene.h"

namespace engine {
class Text;
}

namespace Tarvel {

class SplashScene : public BaseScene {
public:
    // The application's own version; the build number is `version_device`.
    static constexpr std::string_view ApplicationVersion = "1.0.0";
    static constexpr std::string_view StorePagePrefix = "market://details?id=";

    // Its own start routine; the base start is not run, so the current scene stays as it was.
    void Start() override;
    // The hand-over to the tutorial or the menu.
    void OnNext();
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Transform> tfBGLoading;
    engine::Ref<engine::Text>      txtVersion;
    int32_t                        version_device = 1;

    // The running game's: the version shown, whether the splash handed over, and its hand-over event.
    static std::string&     version() { return S().version; }
    static bool&            isLoaded() { return S().isLoaded; }
    static engine::Event<>& OnLoadingDone() { return S().OnLoadingDone; }

    // Builds the splash scene's objects.
    static void Build(engine::Scene& scene);

private:
    engine::Routine StartRoutine();

    struct SplashState {
        std::string     version;
        bool            isLoaded = false;
        engine::Event<> OnLoadingDone;
    };
    static SplashState& S() { return GameScope().State<SplashState>(); }
};

}  // namespace Tarvel
