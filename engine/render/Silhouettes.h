#pragma once
// Named outlines that tell the battle's things apart by shape before colour: a tower family's turret seen from
// above (its barrels along +y, so a turret that turns to its target turns its outline), a creep kind seen from
// above (its head along +y, where it walks), a shot kind (its nose along +y, where it flies). Each is one or more
// parts in a 1 x 1 box around (0, 0), y up; every part runs counter-clockwise and is filled from the mean of its
// points, so each is drawn so that all of it is seen from there.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine::Silhouettes {

using Part = std::vector<Vector2>;

// The parts of the silhouette `name`; none for a name not known.
const std::vector<Part>* Find(std::string_view name);
// Every silhouette's name, in a fixed order.
std::vector<std::string_view> Names();

}  // namespace engine::Silhouettes
