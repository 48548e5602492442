/*
 * Enters each animation component class in ComponentRegistry under its own class name, so a lookup
 * by that string finds it.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/LineRenderer.h"
#include "engine/anim/ParticleSystem.h"

namespace engine {

void RegisterAnimComponentTypes() {
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<LineRenderer>("LineRenderer");
}

}  // namespace engine
