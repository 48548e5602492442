/*
 * Runs a claim with its saves gathered into one commit and reports a failed commit.
 */
#include "game/menus/ClaimSave.h"

#include "engine/core/Log.h"
#include "game/menus/PopupMessage.h"
#include "game/progress/DataPersistent.h"

namespace Tarvel {

bool ClaimSave::Run(std::string_view location, const std::function<void()>& claim) {
    bool saved = false;
    {
        // The block ends `together` before the failure is reported, so the popup runs outside the
        // held saves.
        DataPersistent::SaveTogether together;
        if (claim) claim();
        saved = together.Commit();
    }
    if (saved) return true;
    engine::Log::Error("The claim of " + std::string(location) + " could not be saved");
    PopupMessage::Show(FailedTitle, FailedText, nullptr, nullptr, "OK", "No");
    return false;
}

}  // namespace Tarvel
