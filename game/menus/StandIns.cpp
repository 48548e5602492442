/*
 * Writes one log line per request; Open puts "open " before the popup's name and forwards it to
 * Call.
 */
#include "game/menus/StandIns.h"

#include "engine/core/Log.h"
#include "game/services/EnumName.h"

namespace Tarvel {

void StandIns::Call(std::string_view what) { engine::Log::Info("Not built yet: " + std::string(what)); }

void StandIns::Open(PopupID popupID) { Call("open " + EnumName(popupID)); }

}  // namespace Tarvel
