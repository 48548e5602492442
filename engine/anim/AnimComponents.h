#pragma once
// Names the animation component types for templates ("Animator", "ParticleSystem", "LineRenderer", "SkeletonAnimation",
// "SkeletonGraphic").
namespace engine {
void RegisterAnimComponentTypes();
}
