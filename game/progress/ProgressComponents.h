#pragma once
// Registers the scene components of the player's progress by name, so that their templates under "Managers/"
// (content/Managers/*.json) and scenes can create them.
namespace Tarvel {

class ProgressComponents {
public:
    static void Register();
};

}  // namespace Tarvel
