#pragma once
// Names the small visual behaviours and the skeleton wrappers for templates.
namespace Tarvel {
void RegisterVisualBehaviourTypes();
}
