/*
 * Marks the component's own object as persistent when it starts.
 */
#include "game/data/DontDestroy.h"

#include "engine/core/SceneManager.h"

namespace Tarvel {

void DontDestroy::Start() { engine::SceneManager::DontDestroyOnLoad(gameObject()); }

}  // namespace Tarvel
