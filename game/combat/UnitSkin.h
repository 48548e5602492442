#pragma once
// Dressing a unit in a skin: the skin object is spawned from the pool under a parent and the unit takes over its
// anchor points, shooting set-up and animation clips.
#include <string>

#include "engine/core/Transform.h"

namespace Dravik {

class Unit;
class TowerSkinGameObject;

// Spawns `tpl` under `parent` at local zero with scale one and loads it into `unit`; the spawned skin, or none.
TowerSkinGameObject* WearSkin(Unit& unit, TowerSkinGameObject* tpl, engine::Transform* parent);
// Takes over the skin's parts; logs "cannot load null skin" for none.
void LoadSkin(Unit& unit, TowerSkinGameObject* skin);
// Plays a unit's sound by name through the audio manager; nothing for an empty name or without audio.
void PlayUnitSound(const std::string& clip);

}  // namespace Dravik
