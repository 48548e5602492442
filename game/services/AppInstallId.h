#pragma once
// The id the outside services know this installation by: 32 random hex digits made at the first start and
// kept in the settings store. It names no device and changes when the game's data is wiped.
#include <string>
#include <string_view>

namespace Tarvel {

class AppInstallId {
public:
    static constexpr std::string_view Setting = "install_id";

    static std::string Get();
};

}  // namespace Tarvel
