#pragma once
// A scene component of the tower screens; it carries no fields and no behaviour.
#include "engine/core/Component.h"

namespace Tarvel {

class TowerStarManager : public engine::Component {};

}  // namespace Tarvel
