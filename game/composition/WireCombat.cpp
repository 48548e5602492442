#include "game/composition/WiringParts.h"

namespace Tarvel::wiring {

namespace {

void WireGame(RootScope&) {}

void WireBattleScope(RootScope&) {}

void Required(std::string_view, std::vector<const RootSlot*>&, std::vector<const RootSlot*>&) {}

}  // namespace

const WiringPart Combat{"Combat", WireGame, WireBattleScope, Required};

}  // namespace Tarvel::wiring
