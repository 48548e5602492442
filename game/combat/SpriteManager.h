#pragma once
// The catalogue of the screens' sprites ("Managers/SpriteManager"): items by id (with their evolve looks), and
// perks, skills, enemies, boosters, maps, frames and unlock notices by sprite name; and the eight-direction
// flip-book of a creep.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/data/ItemID.h"
#include "game/data/LevelUnlockID.h"

namespace Dravik {

class UnitCreep;

// A sprite of a sheet, by name.
struct SpriteRef {
    static constexpr std::string_view TypeName = "Dravik.SpriteRef";
    void Visit(engine::FieldVisitor& v) { v.Field("name", name); }
    bool operator==(const SpriteRef&) const = default;
    std::string name;
};

struct ItemSprite {
    static constexpr std::string_view TypeName = "Dravik.ItemSprite";
    void Visit(engine::FieldVisitor& v);
    std::string name;
    Tarvel::ItemID ID{};
    SpriteRef sprite;
    std::vector<SpriteRef> others;  // the looks of evolve levels 1, 2, ...
};

struct BGItemSprite {
    static constexpr std::string_view TypeName = "Dravik.BGItemSprite";
    void Visit(engine::FieldVisitor& v);
    std::string name;
    std::vector<Tarvel::ItemID> ID;
    SpriteRef sprite;
};

class SpriteManager : public engine::Component {
public:
    static constexpr std::string_view Path = "Managers/SpriteManager";

    static SpriteManager* Instance();
    // A tower part shows its tower; a tower shows the look of the player's evolve level of it.
    const SpriteRef* GetSprite(Tarvel::ItemID itemID) const;
    const SpriteRef* GetBGSprite(Tarvel::ItemID itemID) const;
    const SpriteRef* GetSpritePerk(std::string_view icon_name) const { return ByName(perks, icon_name); }
    const SpriteRef* GetSpriteSkill(std::string_view icon_name) const { return ByName(skills, icon_name); }
    const SpriteRef* GetEnemyIcon(std::string_view icon_name) const { return ByName(enemyIcons, icon_name); }
    const SpriteRef* GetAbilityIcon(std::string_view icon_name) const { return ByName(abilities, icon_name); }
    const SpriteRef* GetMapIcon(std::string_view icon_name) const { return ByName(maps, icon_name); }
    const SpriteRef* GetFrame(std::string_view frame_name) const { return ByName(frames, frame_name); }
    // Matched on the lower-cased member name.
    const SpriteRef* GetUnlockItem(Tarvel::LevelUnlockID id) const;

    void Visit(engine::FieldVisitor& v) override;

    std::vector<ItemSprite> itemSprites;
    std::vector<SpriteRef> perks, skills, enemyIcons, abilities, maps;
    std::vector<BGItemSprite> bgItemSprite;
    std::vector<SpriteRef> frames, unlockItems;

private:
    static const SpriteRef* ByName(const std::vector<SpriteRef>& list, std::string_view name);
    // The loaded catalogue, kept by the running game.
    struct State {
        engine::Ref<SpriteManager> instance;
    };
    static State& S();
};

class CreepSpriteAnimation : public engine::Component {
public:
    enum class _2DDir : int32_t { E = 0, NE = 1, N = 2, NW = 3, W = 4, SW = 5, S = 6, SE = 7 };

    // The direction band of a heading in degrees (0 along the world forward axis, clockwise from above).
    static _2DDir DirOf(float angle);
    // The frame shown now; none when the direction's list has no frame at the index.
    const SpriteRef* CurrentFrame() const;
    // One frame step of `dt` seconds of game time at the heading `angle`.
    void Step(float angle, float dt);

    void Awake() override;
    void Update() override;
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<UnitCreep> unit;
    bool use2DSprite = false;
    std::vector<SpriteRef> spriteList_E, spriteList_NE, spriteList_N, spriteList_NW, spriteList_W, spriteList_SW,
        spriteList_S, spriteList_SE;
    float spriteFrameRate = 10;
    float spriteCD = 0;
    int spriteIdx = 0;
    _2DDir spriteDir = _2DDir::E;
    // The heading the creep moves along; its movement sets it.
    float moveAngle = 0;

private:
    const std::vector<SpriteRef>& ListOf(_2DDir dir) const;
};

}  // namespace Dravik

ENGINE_ENUM_NAMES(Dravik::CreepSpriteAnimation::_2DDir, "Dravik.CreepSpriteAnimation+_2DDir", E, NE, N, NW, W, SW, S, SE);
