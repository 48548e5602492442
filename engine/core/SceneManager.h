#pragma once
// Scenes by name. A scene is built by the builder registered under its name. Loading replaces every loaded
// scene but the persistent one; an asynchronous load reports progress rising to 0.9 and, while activation is
// held, stays there.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class GameObject;

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    std::string sceneName_;
    float progress_ = 0;
    bool done_ = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);

    static Scene* GetActiveScene();
    static void SetActiveScene(Scene* scene);
    // A new, empty scene loaded beside the others.
    static Scene* CreateScene(const std::string& name);
    // Objects moved here survive scene loads.
    static Scene* PersistentScene();
    // Templates live here; they never run hooks.
    static Scene* TemplateScene();
    static void DontDestroyOnLoad(GameObject* go);
    // Every scene whose objects run: the loaded scenes, then the persistent one.
    static std::vector<Scene*> LiveScenes();

    // Replaces the loaded scenes: at once outside a frame (returns the new scene); during a frame at its scene
    // step, after the updates (returns none).
    static Scene* LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    // Frame loop side: advances the pending loads.
    static void Step();
    static void SetInFrame(bool inFrame);
    // Destroys every scene and forgets pending loads (keeps the registered builders).
    static void Reset();

    // Called after a scene has been built and made active.
    static std::vector<std::function<void(Scene*)>>& sceneLoaded();

private:
    static Scene* Switch(const std::string& name);
};

}  // namespace engine
