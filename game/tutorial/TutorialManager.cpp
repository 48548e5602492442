#include "game/tutorial/TutorialManager.h"

namespace Tarvel {

bool TutorialManager::IsPlaying() { return false; }

}  // namespace Tarvel
