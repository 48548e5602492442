#pragma once
// Makes the world's drawing components known by name to templates: "Camera", "ShapeRenderer",
// "SpriteRenderer", "PolylineRenderer", "BarRenderer" (and the interface's, see RegisterUiComponents).
namespace engine {

void RegisterRenderComponents();

}  // namespace engine
