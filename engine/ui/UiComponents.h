#pragma once
// Makes the interface's components known by name to templates: "RectTransform", "Canvas", "CanvasGroup",
// "Image", "Text", "Button".
namespace engine {

void RegisterUiComponents();

}  // namespace engine
