#pragma once
#include "engine/core/Component.h"
#include "game/tutorial/TutorialData.h"

namespace engine {
class GameObject;
}

namespace Tarvel {

// Marks an interface element (or canvas) with its tutorial value and registers it with the runner when created.
class UITutorialElement : public engine::Component {
public:
    // Puts a marker on `go` (none when `go` is none) and registers it.
    static UITutorialElement* Mark(engine::GameObject* go, TutorialElementType element,
                                   TutorialGameCanvas canvas = TutorialGameCanvas::None);
    void Awake() override;
    void Visit(engine::FieldVisitor& v) override;

    TutorialElementType ElementType = TutorialElementType::None;
    TutorialGameCanvas  CanvasType = TutorialGameCanvas::None;

private:
    bool registered_ = false;
    void Register();
};

}  // namespace Tarvel
