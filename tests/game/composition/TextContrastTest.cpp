// The menu's texts stand out from what is drawn behind them: at least 4.5 : 1 in contrast (the relative luminance
// of the text's colour against the drawn ground under its box), on the menu's panels, the world map and the tower
// selection, as the real screens draw them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SceneDrawer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progress/LevelDataManager.h"
#include "game/startup/UserData.h"
#include "tests/game/composition/DrawnGame.h"

namespace Tarvel {
namespace {

float Channel(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(float r, float g, float b) { return 0.2126f * Channel(r) + 0.7152f * Channel(g) + 0.0722f * Channel(b); }
float Contrast(float la, float lb) { return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f); }

TEST(TextContrast, TheRatioIsTheOneForWhiteOnBlackAndForEqualColours) {
    EXPECT_NEAR(Contrast(Luminance(1, 1, 1), Luminance(0, 0, 0)), 21, 0.01);
    EXPECT_NEAR(Contrast(Luminance(0.5f, 0.2f, 0.1f), Luminance(0.5f, 0.2f, 0.1f)), 1, 0.001);
    // Mid grey (#777777) on white is just under 4.5 : 1.
    EXPECT_LT(Contrast(Luminance(0.4667f, 0.4667f, 0.4667f), Luminance(1, 1, 1)), 4.5f);
}

class MenuTexts : public DrawnGame {
protected:
    MenuTexts() : DrawnGame("tarvel-contrast") {}

    // Each shown text whose colour is too close to the ground drawn under its box.
    std::string LowContrast() {
        engine::DrawList list;
        engine::SceneDrawer::Build(list);
        backend->Draw(list);
        auto frame = backend->ReadFrame();
        if (!frame) return "no frame drawn";
        std::ostringstream out;
        for (engine::Text* t : engine::GameObject::FindObjectsOfType<engine::Text>()) {
            if (!t->isActiveAndEnabled() || t->text.empty() || t->color.a < 0.9f) continue;
            if (engine::CanvasGroup::AlphaOf(t->gameObject()) < 0.9f) continue;
            auto* rt = t->GetComponent<engine::RectTransform>();
            if (!rt) continue;
            const engine::Rect r = rt->WorldBounds();
            const int x0 = std::max(0, int(r.xMin())), x1 = std::min(frame->width - 1, int(r.xMax()));
            const int y0 = std::max(0, int(r.yMin())), y1 = std::min(frame->height - 1, int(r.yMax()));
            if (x1 - x0 < 4 || y1 - y0 < 4) continue;
            // The ground: the pixels of the box unlike the text's colour; their median per channel.
            std::vector<float> rs, gs, bs;
            for (int y = y0; y <= y1; y += 2)
                for (int x = x0; x <= x1; x += 2) {
                    const uint8_t* p = &frame->rgba[(size_t(frame->height - 1 - y) * size_t(frame->width) + size_t(x)) * 4];
                    float pr = p[0] / 255.0f, pg = p[1] / 255.0f, pb = p[2] / 255.0f;
                    float d = std::abs(pr - t->color.r) + std::abs(pg - t->color.g) + std::abs(pb - t->color.b);
                    if (d < 0.35f) continue;
                    rs.push_back(pr), gs.push_back(pg), bs.push_back(pb);
                }
            if (rs.size() < 8) continue;
            auto median = [](std::vector<float>& v) {
                std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
                return v[v.size() / 2];
            };
            const float ground = Luminance(median(rs), median(gs), median(bs));
            const float ratio = Contrast(Luminance(t->color.r, t->color.g, t->color.b), ground);
            if (ratio < 4.5f) {
                out << "\"" << t->text << "\" at " << PathOf(t->gameObject()) << ": " << std::round(ratio * 10) / 10 << " : 1\n";
            }
        }
        return out.str();
    }
};

TEST_F(MenuTexts, StandOutFromTheirGroundOnThePanelsTheWorldMapAndTheTowerSelection) {
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    EachTab([&](int tab) { EXPECT_EQ(LowContrast(), "") << "on the menu after the tab " << tab; });
    Tap({683, 40});     // the world map
    Tap({1278, 624});   // its settings
    EXPECT_EQ(LowContrast(), "") << "on the settings";
    Tap({1008, 649});   // closed
    Tap({88, 404});     // the offers
    EXPECT_EQ(LowContrast(), "") << "on the offers";
    engine::Input::QueueKeyDown(engine::KeyCode::Escape);  // closed by the back key
    Frames(2);
    engine::Input::QueueKeyUp(engine::KeyCode::Escape);
    Frames(60);
    Tap({283, 144});    // level 1: its tower selection
    EXPECT_EQ(LowContrast(), "") << "on the tower selection";
}

// With twelve levels won every tab is open: the shop, the missions and the droids too.
TEST_F(MenuTexts, StandOutOnEveryPanelOnceTheTabsAreOpen) {
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    UserData::Instance()->levelDataManager->levelDatas._highestLevel = 12;
    engine::SceneManager::LoadScene("MenuScene");
    Frames(60);
    EachTab([&](int tab) { EXPECT_EQ(LowContrast(), "") << "on the open menu after the tab " << tab; });
}

}  // namespace
}  // namespace Tarvel
