#pragma once
// The loading overlay every scene change goes through: a fill bar, a percentage text and a continue button,
// made once from the template "Misc/UILoader", kept across scene loads and shown while the next scene loads.
//   Loader::GetInstance()->LoadScene("MenuScene", true);
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameRoot.h"

namespace Tarvel {

class Loader : public engine::Component {
public:
    static constexpr std::string_view TemplatePath = "Misc/UILoader";

    // The overlay, made on first use; clears the continue callback. None (logged) if the template is missing.
    static Loader* GetInstance();
    // Shows the overlay and loads the scene; without `autoContinue` the new scene waits for the continue button.
    void LoadScene(const std::string& sceneName, bool autoContinue);
    // Runs the continue callback, then hides the overlay one frame later.
    void OnContinue();

    void Awake() override;
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Image> img_LoadingBar;
    engine::Ref<engine::Text> txt_LoadingPercent;
    engine::Ref<engine::Button> btn_Next;
    std::shared_ptr<engine::AsyncOperation> asyncOperation;
    std::function<void()> onBtnNext;

private:
    engine::Routine RoutineLoadScene(std::string sceneName, bool autoContinue);
    engine::Routine RoutineHide();

    engine::RoutineHandle loading_;
    engine::RoutineHandle hiding_;
    // The running game's one, held in its root.
    struct Registration {
        engine::Ref<Loader> instance;
    };
    static engine::Ref<Loader>& Registered() { return GameScope().State<Registration>().instance; }
};

}  // namespace Tarvel
