/*
 * Drives the loading overlay frame by frame through real scene changes and reads its text, bar and
 * button along the way. LoadScene shows the overlay at once and the following frames carry the
 * load forward; it then either moves on by itself or waits for a click on btn_Next. The fixture
 * registers empty menu and game scenes, and a splash scene whose GoToMenu starts a second load.
 * The overlay outlives scene changes, so a test holds one Loader pointer across them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/data/Loader.h"
#include "game/data/SceneName.h"

using namespace engine;
using namespace Tarvel;

namespace {
// Loads the menu on its n-th frame, as the splash does.
struct GoToMenu : Component {
    // Static, so a test can set it before the scene's builder creates the component.
    static inline int loadOnFrame = 1;
    int frames = 0;
    void Update() override {
        // Equality rather than a minimum makes the load start once, not again on each later frame.
        if (++frames == loadOnFrame) Loader::GetInstance()->LoadScene(std::string(ToString(SceneName::MenuScene)), true);
    }
};

class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        for (SceneName s : {SceneName::MenuScene, SceneName::GameScene})
            SceneManager::RegisterScene(std::string(ToString(s)), [](Scene&) {});
        SceneManager::RegisterScene(std::string(ToString(SceneName::SplashScene)),
                                    [](Scene& s) { GameObject::Create("Splash", &s)->AddComponent<GoToMenu>(); });
    }
    void TearDown() override { Engine::Reset(); }

    // Runs frames until the overlay is hidden (at most `limit`), collecting the percentage texts shown.
    std::vector<std::string> RunUntilHidden(Loader* loader, int limit = 30) {
        std::vector<std::string> shown;
        for (int i = 0; i < limit && loader->gameObject()->activeSelf(); ++i) {
            Engine::Frame(0.02f);
            const std::string& t = loader->txt_LoadingPercent->text;
            // Keeps a text only when it changes, so one held for several frames is listed once.
            if (shown.empty() || shown.back() != t) shown.push_back(t);
            EXPECT_LE(loader->img_LoadingBar->fillAmount(), 1.0f);
        }
        return shown;
    }
};
}  // namespace

TEST_F(LoaderTest, AutoContinueShowsTenToAHundredPercentThenHidesInTheNewScene) {
    Loader* loader = Loader::GetInstance();
    ASSERT_NE(loader, nullptr);
    EXPECT_FALSE(loader->gameObject()->activeSelf()) << "hidden until a load";
    loader->LoadScene("MenuScene", true);
    EXPECT_TRUE(loader->gameObject()->activeSelf());
    EXPECT_EQ(loader->txt_LoadingPercent->text, "Loading...");
    EXPECT_EQ(loader->img_LoadingBar->fillAmount(), 0);

    Engine::Frame(0.02f);
    EXPECT_EQ(loader->txt_LoadingPercent->text, "Loading progress: 10%");
    EXPECT_NEAR(loader->img_LoadingBar->fillAmount(), 0.1f, 1e-6f);

    auto shown = RunUntilHidden(loader);
    // The list starts at 40% because the frame that showed 10% has already run, and each text is
    // read after a frame.
    EXPECT_EQ(shown, (std::vector<std::string>{"Loading progress: 40%", "Loading progress: 70%",
                                                "Loading progress: 100%"}));
    EXPECT_FALSE(loader->gameObject()->activeSelf());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "MenuScene");
    EXPECT_EQ(Loader::GetInstance(), loader) << "the same overlay after a scene change";
}

TEST_F(LoaderTest, WithoutAutoContinueTheSceneWaitsForTheContinueButton) {
    Loader* loader = Loader::GetInstance();
    loader->LoadScene("GameScene", false);
    // One second of frames, and the scene still must not switch without the click.
    for (int i = 0; i < 10; ++i) Engine::Frame(0.1f);
    EXPECT_EQ(loader->txt_LoadingPercent->text, "Press any key to continue...");
    EXPECT_TRUE(loader->btn_Next->interactable);
    EXPECT_NE(SceneManager::GetActiveScene()->name(), "GameScene");
    float alpha = loader->txt_LoadingPercent->color.a;
    EXPECT_LT(alpha, 1.0f) << "the text fades";
    EXPECT_GE(alpha, 0.3f);

    loader->btn_Next->Click();
    // This frame makes the scene active; by the end of the next one the overlay is hidden.
    Engine::Frame(0.02f);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "GameScene");
    Engine::Frame(0.02f);
    EXPECT_FALSE(loader->gameObject()->activeSelf());

    // A new load stops the fade and shows the text whole again.
    Loader::GetInstance()->LoadScene("MenuScene", true);
    EXPECT_EQ(loader->txt_LoadingPercent->color.a, 1.0f);
    EXPECT_FALSE(loader->btn_Next->interactable);
    RunUntilHidden(loader);
    // Checked again after the load, as a fade still running would have lowered the alpha
    // meanwhile.
    EXPECT_EQ(loader->txt_LoadingPercent->color.a, 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "MenuScene");
}

TEST_F(LoaderTest, GetInstanceClearsTheContinueCallback) {
    Loader* loader = Loader::GetInstance();
    loader->LoadScene("GameScene", false);
    ASSERT_TRUE(loader->onBtnNext);
    // Asking for the instance drops the pending callback, so code that waits for the button has to
    // keep the pointer it already has.
    EXPECT_FALSE(Loader::GetInstance()->onBtnNext);
}

TEST_F(LoaderTest, ALoadStartedByTheNewSceneIsNotCutShortByTheLastOne) {
    // The splash starts its own load on its first, second or third frame, so the new load meets
    // the end of the old one at different moments.
    for (int frame : {1, 2, 3}) {
        // The scenes registered in SetUp are still loaded by name after this reset, while the
        // loader is fetched again.
        Engine::Reset();
        GoToMenu::loadOnFrame = frame;
        Loader* loader = Loader::GetInstance();
        loader->LoadScene("SplashScene", true);
        // The frame limit turns a load that never finishes into a failed check instead of an
        // endless loop.
        for (int i = 0; i < 30 && SceneManager::GetActiveScene()->name() != "MenuScene"; ++i) Engine::Frame(0.02f);
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "MenuScene") << "loading on frame " << frame;
        RunUntilHidden(loader);
        EXPECT_FALSE(loader->gameObject()->activeSelf());
    }
}
