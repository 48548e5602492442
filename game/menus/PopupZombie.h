#pragma once
// One enemy of a quest: its icon, name and details beside its animated model; a tap on the model steps through its
// hit, destroyed, attack and full-cast animations, and it walks between them.
#include <cstdint>

#include "engine/core/Ref.h"
#include "game/menus/Popup.h"

namespace engine {
class Button;
class Image;
class Scene;
class Text;
}

namespace engine {
class Animator;
}

namespace Dravik {
class TowerSkinGameObject;
}

namespace Tarvel {

struct CreepRecord;

class PopupZombie : public Popup {
public:
    void LoadZombie(const CreepRecord& record);
    void OnShow() override;
    void Close() override;
    void Update() override;
    // The next of hit, destroyed, attack and full cast.
    void NextAnimation();
    // The animation of a step: 0 hit, 1 destroyed, 2 attack, 3 full cast.
    static const char* AnimationOf(int32_t animState);

    static engine::GameObject* BuildTemplate(engine::Scene& scene);
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Transform> tr_zombiePivot;
    engine::Ref<engine::Image>     img_zIcon;
    engine::Ref<engine::Text>      tmp_zbName;
    engine::Ref<engine::Text>      tmp_detail;
    engine::Ref<engine::Button>    btn_anim;
    engine::Ref<engine::Button>    btn_close;
    engine::Ref<engine::Text>      txtAnimation;
    engine::Ref<Dravik::TowerSkinGameObject> skin;
    engine::Ref<engine::Animator>  skinAnim;
    int32_t                        animState = 0;
    bool                           inited = false;
    float                          waitMove = 0;

private:
    void ApplyMove();
    void ReturnModel();
};

}  // namespace Tarvel
