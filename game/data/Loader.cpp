/*
 * Builds the loading overlay in code and runs scene loads behind it. Callers get the overlay from
 * GetInstance, which also drops the old continue callback, and then call LoadScene, which resets
 * the widgets and starts a routine that polls the load each frame. An automatic load ends in
 * OnContinue by itself; a waiting one stops at 0.9 and leaves OnContinue to the button.
 */
#include "game/data/Loader.h"

#include <cmath>

#include "engine/anim/Tween.h"
#include "engine/assets/Templates.h"
#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Tarvel {
namespace {
using engine::GameObject;

// The position is set after parenting and counts from the parent: the bar's {0, -200, 0} is 200
// units below the root's centre.
GameObject* Child(GameObject* parent, const char* name, engine::Vector3 pos, engine::Vector2 size) {
    GameObject* go = GameObject::Create(name, parent->scene());
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(pos);
    go->AddComponent<engine::RectTransform>()->size = size;
    return go;
}

// The overlay: full screen, a bar across the lower third, the percentage under it, a continue button over all.
// The root is inactive; LoadScene shows it.
GameObject* BuildUILoader(engine::Scene& templates) {
    GameObject* root = GameObject::Create("UILoader", &templates);
    root->SetActive(false);
    root->AddComponent<engine::RectTransform>()->size = {1366, 768};
    root->AddComponent<engine::Image>()->color = engine::Color::black();
    auto* loader = root->AddComponent<Loader>();

    GameObject* bar = Child(root, "img_LoadingBar", {0, -200, 0}, {900, 24});
    auto* barImage = bar->AddComponent<engine::Image>();
    barImage->sprite = "LoadingBar";
    barImage->SetFillAmount(0);
    GameObject* percent = Child(root, "txt_LoadingPercent", {0, -250, 0}, {900, 40});
    auto* text = percent->AddComponent<engine::Text>();
    text->text = "Loading...";
    // The continue button covers the screen, so any press continues.
    GameObject* next = Child(root, "btn_Next", {0, 0, 0}, {1366, 768});
    // Clear, so the bar and the text show through the full-screen button.
    next->AddComponent<engine::Image>()->color = engine::Color::clear();
    auto* button = next->AddComponent<engine::Button>();
    // Off until RoutineLoadScene has a scene ready to activate, so an early press does nothing.
    button->interactable = false;

    loader->img_LoadingBar = barImage;
    loader->txt_LoadingPercent = text;
    loader->btn_Next = button;
    return root;
}

// The whole percent of a load progress, rounded half away from zero.
std::string PercentText(float shown) { return std::to_string(std::lround(shown * 100.0f)); }
}  // namespace

Loader* Loader::GetInstance() {
    engine::Ref<Loader>& instance = Registered();
    if (!instance) {
        static bool registered = false;
        // The flag lasts for the process while the instance belongs to the running game, so a
        // later game finds the builder already registered.
        if (!registered) {
            engine::Templates::Register(std::string(TemplatePath), BuildUILoader);
            registered = true;
        }
        GameObject* tpl = engine::Templates::Load(TemplatePath);
        GameObject* go = tpl ? engine::Instantiate(tpl) : nullptr;
        Loader* loader = go ? go->GetComponent<Loader>() : nullptr;
        if (!loader) {
            engine::Log::Error("Loader: template " + std::string(TemplatePath) + " has no Loader");
            // Nothing has been stored in the instance yet, so the next call tries again.
            if (go) Destroy(go);
            return nullptr;
        }
        instance = loader;
        // The overlay and its routines have to outlive the scene that started the load.
        engine::SceneManager::DontDestroyOnLoad(go);
    }
    // LoadScene sets this callback only for a waiting load; without the reset, an automatic load
    // would run the one left by an earlier load.
    instance->onBtnNext = nullptr;
    return instance.get();
}

void Loader::Awake() {
    // Subscribed once; later loads only swap `onBtnNext`.
    if (btn_Next) btn_Next->onClick.Subscribe([this] { OnContinue(); });
}

void Loader::LoadScene(const std::string& sceneName, bool autoContinue) {
    gameObject()->SetActive(true);
    // A hide still pending from the previous load must not close this one.
    StopRoutine(hiding_);
    // An older load's routine would go on writing its own progress into the bar and text.
    StopRoutine(loading_);
    if (img_LoadingBar) img_LoadingBar->SetFillAmount(0);
    if (auto* text = txt_LoadingPercent.get()) {
        // The prompt's fade loops without end, so it must be killed before the alpha is reset or
        // it would overwrite it.
        engine::Tween::Kill(text);
        text->color.a = 1;
        text->text = "Loading...";
    }
    if (btn_Next) btn_Next->interactable = false;
    if (!autoContinue)
        onBtnNext = [this] {
            // Reads the member at the press, because the operation does not exist yet when this
            // callback is made.
            if (asyncOperation) asyncOperation->allowSceneActivation = true;
        };
    loading_ = StartRoutine(RoutineLoadScene(sceneName, autoContinue));
}

void Loader::OnContinue() {
    if (onBtnNext) onBtnNext();
    hiding_ = StartRoutine(RoutineHide());
}

engine::Routine Loader::RoutineLoadScene(std::string sceneName, bool autoContinue) {
    co_await engine::WaitNextFrame{};
    auto op = engine::SceneManager::LoadSceneAsync(sceneName);
    // False holds the loaded scene back until the continue callback allows it.
    op->allowSceneActivation = autoContinue;
    asyncOperation = op;
    while (true) {
        if (op->isDone()) {
            OnContinue();
            co_return;
        }
        const float p = op->progress();
        // The added 0.1 makes a load that is ready at 0.9 read as full: 0.9 + 0.1 gives 100%, and
        // 0.45 gives 55%.
        if (auto* text = txt_LoadingPercent.get()) text->text = "Loading progress: " + PercentText(p + 0.1f) + "%";
        if (img_LoadingBar) img_LoadingBar->SetFillAmount(p + 0.1f);
        if (p >= 0.9f && !autoContinue) {
            if (auto* text = txt_LoadingPercent.get()) {
                text->text = "Press any key to continue...";
                engine::Tween::To(text, [text] { return text->color.a; }, [text](float a) { text->color.a = a; }, 0.3f, 2)
                    ->SetLoops(-1, engine::Tween::LoopType::Restart);
            }
            if (btn_Next) btn_Next->interactable = true;
            // Polling ends here; from now on the button's press activates the scene and hides the
            // overlay.
            co_return;
        }
        co_await engine::WaitNextFrame{};
    }
}

engine::Routine Loader::RoutineHide() {
    co_await engine::WaitNextFrame{};
    gameObject()->SetActive(false);
}

// The operation and the callback are run-time state and are not visited.
void Loader::Visit(engine::FieldVisitor& v) {
    v.Field("img_LoadingBar", img_LoadingBar);
    v.Field("txt_LoadingPercent", txt_LoadingPercent);
    v.Field("btn_Next", btn_Next);
}

}  // namespace Tarvel
