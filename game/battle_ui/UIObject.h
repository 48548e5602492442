#pragma once
// A plain wrapper of a template widget object, bound to it by the names of its direct children: the image of
// "Image" and the text of "Text". Widget rows are built by cloning one wrapped template.
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle_ui/UIItemCallback.h"

namespace Dravik {

class UIObject {
public:
    UIObject() = default;
    explicit UIObject(engine::GameObject* root);
    virtual ~UIObject() = default;
    UIObject(const UIObject&) = default;
    UIObject& operator=(const UIObject&) = default;

    virtual void Init();
    virtual void SetCallback(Callback enter, Callback exit, CallbackInputDependent down, CallbackInputDependent up);
    virtual void SetActive(bool on);

    UIObject Clone(std::string_view name, engine::Vector3 offset = {}) const;
    void SetSound(std::string enterClip, std::string downClip);
    void DisableSound(bool enter, bool down);

    engine::Ref<engine::GameObject> rootObj;
    engine::Ref<engine::Transform> rootT;
    engine::Ref<engine::RectTransform> rectT;
    engine::Ref<engine::CanvasGroup> canvasG;
    engine::Ref<engine::Image> imgMain;
    engine::Ref<engine::Text> lbMain;
    engine::Ref<UIItemCallback> itemCallback;

protected:
    // Finds the relay on the root, adding one when there is none.
    UIItemCallback* EnsureItemCallback();
};

}  // namespace Dravik
