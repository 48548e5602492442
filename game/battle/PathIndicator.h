#pragma once
// The line that shows a route's way to the gate (following the branches the walkers take), redrawn two frames
// after it starts and after every new tower, with its texture scrolling along the line.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine { class LineRenderer; }

namespace Dravik {

class Path;

class PathIndicator : public engine::Component {
public:
    // Sets the line's points to the way from `path` to the end.
    void Draw();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<Path> path;
    engine::Ref<engine::LineRenderer> rend;
    float scrollSpeed = 1;
    Path* nextPath = nullptr;

private:
    void DrawInTwoFrames();
    engine::EventToken newTowerToken;
};

}  // namespace Dravik
