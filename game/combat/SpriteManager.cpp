/*
 * Looks sprites up for the screens in one lazily loaded catalogue, and steps a creep's flip-book
 * through eight directional frame lists. Lookups walk the catalogue's vectors from the front and
 * hand out pointers into them, or null when nothing matches, so a pointer is good only while those
 * vectors stay unchanged. The item lookup also reads the player's tower data to choose an evolve
 * look. For a creep, Update passes the heading and the frame time to Step, which settles the
 * direction before it advances the index that CurrentFrame reads.
 */
#include "game/combat/SpriteManager.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/combat/EnumText.h"
#include "game/combat/UnitCreep.h"
#include "game/combat/UnitDB.h"
#include "game/data/GameRoot.h"
#include "game/data/ItemType.h"
#include "game/progress/TowerDataManager.h"
#include "game/startup/UserData.h"

namespace Dravik {

namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    // std::tolower takes an int that must fit an unsigned char; without the cast a byte of 0x80 or
    // above could arrive as a negative value.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
void VisitSprite(engine::FieldVisitor& v, const char* name, SpriteRef& s) { v.Field(name, s); }
}  // namespace

void ItemSprite::Visit(engine::FieldVisitor& v) {
    v.Field("name", name);
    v.Field("ID", ID);
    VisitSprite(v, "sprite", sprite);
    v.Field("others", others);
}

void BGItemSprite::Visit(engine::FieldVisitor& v) {
    v.Field("name", name);
    v.Field("ID", ID);
    VisitSprite(v, "sprite", sprite);
}

SpriteManager::State& SpriteManager::S() { return Tarvel::GameScope().State<State>(); }

SpriteManager* SpriteManager::Instance() {
    engine::Ref<SpriteManager>& instance = S().instance;
    // A load that yields no component is not remembered: the next call tries again, and the caller
    // gets null until one succeeds.
    if (!instance) {
        RegisterCombatTypes();
        if (engine::GameObject* go = engine::Templates::Load(Path)) instance = go->GetComponent<SpriteManager>();
    }
    return instance.get();
}

const SpriteRef* SpriteManager::GetSprite(Tarvel::ItemID itemID) const {
    int id = int(itemID);
    // Folds 10000 to 10403 onto 0 to 403, so 10005 is looked up as item 5 while 10404 stays as it
    // is.
    if (id >= 10000 && id <= 10403) id -= 10000;
    auto item = Tarvel::ItemID(id);
    int evolve = 0;
    const auto& towers = Tarvel::ItemType::allTowers();
    if (std::find(towers.begin(), towers.end(), item) != towers.end()) {
        // Without user data, a tower manager or an entry for this tower, the evolve level stays 0
        // and the plain sprite is shown.
        if (Tarvel::UserData::HasInstance()) {
            if (Tarvel::TowerDataManager* m = Tarvel::UserData::Instance()->towerDataManager.get())
                if (const Tarvel::TowerData* data = m->GetTowerDataById(item)) evolve = data->_levelEvolve;
        }
    }
    for (const ItemSprite& s : itemSprites)
        if (s.ID == item) {
            if (evolve <= 0) return &s.sprite;
            // Evolve level 1 takes others[0] and level 3 takes others[2]; a level beyond the list
            // gives null, not the plain sprite. The first entry with the id decides, so a later
            // duplicate is not reached.
            return size_t(evolve) <= s.others.size() ? &s.others[size_t(evolve - 1)] : nullptr;
        }
    return nullptr;
}

const SpriteRef* SpriteManager::GetBGSprite(Tarvel::ItemID itemID) const {
    // One background serves a list of ids; where two entries hold the same id, the earlier one
    // wins.
    for (const BGItemSprite& s : bgItemSprite)
        if (std::find(s.ID.begin(), s.ID.end(), itemID) != s.ID.end()) return &s.sprite;
    return nullptr;
}

const SpriteRef* SpriteManager::GetUnlockItem(Tarvel::LevelUnlockID id) const {
    std::string key = Lower(EnumName(id));
    for (const SpriteRef& s : unlockItems)
        if (!s.name.empty() && Lower(s.name) == key) return &s;
    return nullptr;
}

const SpriteRef* SpriteManager::ByName(const std::vector<SpriteRef>& list, std::string_view name) {
    // An empty name finds nothing, even in a list with nameless entries. The comparison below is
    // case-sensitive, unlike the one for unlock notices.
    if (name.empty()) return nullptr;
    for (const SpriteRef& s : list)
        if (!s.name.empty() && s.name == name) return &s;
    return nullptr;
}

void SpriteManager::Visit(engine::FieldVisitor& v) {
    v.Field("itemSprites", itemSprites);
    v.Field("perks", perks);
    v.Field("skills", skills);
    v.Field("enemyIcons", enemyIcons);
    v.Field("abilities", abilities);
    v.Field("maps", maps);
    v.Field("bgItemSprite", bgItemSprite);
    v.Field("frames", frames);
    v.Field("unlockItems", unlockItems);
}

// The creep flip-book.

CreepSpriteAnimation::_2DDir CreepSpriteAnimation::DirOf(float a) {
    // Each band is 45 degrees wide, open at its lower edge and closed at its upper: 67.5 is still
    // NE and 67.6 is E. The angle is not wrapped, so it has to arrive within 0 to 360; N takes
    // both ends of that range.
    if (a > 22.5f && a <= 67.5f) return _2DDir::NE;
    if (a > 67.5f && a <= 112.5f) return _2DDir::E;
    if (a > 112.5f && a <= 157.5f) return _2DDir::SE;
    if (a > 157.5f && a <= 202.5f) return _2DDir::S;
    if (a > 202.5f && a <= 247.5f) return _2DDir::SW;
    if (a > 247.5f && a <= 292.5f) return _2DDir::W;
    if (a > 292.5f && a <= 337.5f) return _2DDir::NW;
    return _2DDir::N;
}

const std::vector<SpriteRef>& CreepSpriteAnimation::ListOf(_2DDir dir) const {
    switch (dir) {
    case _2DDir::E: return spriteList_E;
    case _2DDir::NE: return spriteList_NE;
    case _2DDir::N: return spriteList_N;
    case _2DDir::NW: return spriteList_NW;
    case _2DDir::W: return spriteList_W;
    case _2DDir::SW: return spriteList_SW;
    case _2DDir::S: return spriteList_S;
    case _2DDir::SE: return spriteList_SE;
    }
    // Reached only by a value outside the enumeration.
    return spriteList_E;
}

const SpriteRef* CreepSpriteAnimation::CurrentFrame() const {
    const auto& list = ListOf(spriteDir);
    // After a turn to a direction with fewer frames the index can lie past the end until Step next
    // wraps it, hence the range test.
    return spriteIdx >= 0 && size_t(spriteIdx) < list.size() ? &list[size_t(spriteIdx)] : nullptr;
}

void CreepSpriteAnimation::Step(float angle, float dt) {
    spriteDir = DirOf(angle);
    // The direction follows the heading on each call, the frame only when this countdown runs out.
    // It restarts at a full period without carrying the overshoot: at 10 frames a second and steps
    // of 0.03 s, a frame lasts four steps, or 0.12 s.
    spriteCD -= dt;
    if (spriteCD > 0) return;
    spriteCD = 1 / spriteFrameRate;
    const auto& list = ListOf(spriteDir);
    // The index wraps by the list of the present direction. An empty list has no length to divide
    // by, so the index just grows and the next filled list wraps it: 7 goes to 8 % 4 = 0.
    spriteIdx = list.empty() ? spriteIdx + 1 : (spriteIdx + 1) % int(list.size());
}

void CreepSpriteAnimation::Awake() {
    // A creep that is already assigned is kept; otherwise the one on the same object is taken.
    if (!unit) unit = GetComponent<UnitCreep>();
}

void CreepSpriteAnimation::Update() {
    if (unit) Step(moveAngle, engine::Time::deltaTime());
}

void CreepSpriteAnimation::Visit(engine::FieldVisitor& v) {
    v.Field("unit", unit);
    v.Field("use2DSprite", use2DSprite);
    for (auto [name, list] : {std::pair{"spriteList_E", &spriteList_E}, {"spriteList_NE", &spriteList_NE},
                              {"spriteList_N", &spriteList_N}, {"spriteList_NW", &spriteList_NW},
                              {"spriteList_W", &spriteList_W}, {"spriteList_SW", &spriteList_SW},
                              {"spriteList_S", &spriteList_S}, {"spriteList_SE", &spriteList_SE}})
        v.Field(name, *list);
    v.Field("spriteFrameRate", spriteFrameRate);
}

}  // namespace Dravik
