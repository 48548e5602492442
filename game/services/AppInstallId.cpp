#include "game/services/AppInstallId.h"

#include <random>

#include "engine/store/Settings.h"

namespace Tarvel {

std::string AppInstallId::Get() {
    std::string id = engine::Settings::GetString(Setting);
    if (id.size() == 32) return id;
    // Drawn from the system's entropy, not the game's seeded generator, whose draws are part of play.
    std::random_device device;
    static constexpr char Hex[] = "0123456789abcdef";
    id.clear();
    for (int i = 0; i < 32; ++i) id.push_back(Hex[device() % 16]);
    engine::Settings::SetString(Setting, id);
    return id;
}

}  // namespace Tarvel
