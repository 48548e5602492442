#pragma once
// Names the animation component types for templates ("Animator", "ParticleSystem", "LineRenderer").
namespace engine {
void RegisterAnimComponentTypes();
}
