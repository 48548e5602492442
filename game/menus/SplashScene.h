#pragma once
// The first scene's controller: shows the version, loads the player's data and the local notifications,
// gives the remote configuration two seconds, then hands over to the menu.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace Tarvel {

class SplashScene : public engine::Component {
public:
    // The application's own version; the build number is `version_device`.
    static constexpr std::string_view ApplicationVersion = "1.0.0";

    void Start() override;
    // The hand-over to the tutorial or the menu.
    void OnNext();
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Transform> tfBGLoading;
    engine::Ref<engine::Text>      txtVersion;
    int32_t                        version_device = 1;

    static inline std::string        version;
    static inline bool               isLoaded = false;
    static inline engine::Event<>    OnLoadingDone;

private:
    engine::Routine StartRoutine();
};

}  // namespace Tarvel
