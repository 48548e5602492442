#pragma once
// The debug page of a debug build: the Tab key opens it over any scene and closes it again. It lists the debug
// options (DebugOptions) as switches and buttons, and the design tools: the recorder (GdAgent), the damage labels
// (DebugUI) and the table exports (PlaygroundTest). A switch's button shows its state and is written again after
// every press. Its widgets are made the first time it opens, so a scene without the page open has none of them.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace Tarvel {

class DebugPage : public engine::Component {
public:
    static constexpr int SortingOrder = 40;  // over every other layer

    // One entry of the page: its button's name, its label now, and what a press does.
    struct Entry {
        std::string                  name;
        std::function<std::string()> label;
        std::function<void()>        press;
    };

    // Adds the page to `scene`.
    static void Build(engine::Scene& scene);
    // The page's entries, in the order they are laid out.
    static std::vector<Entry> Entries();

    void Open();
    void Close();
    bool IsOpen() const;
    void Refresh();
    void Update() override;

private:
    std::string nextScene_;  // loaded at the next update
    void MakeWidgets();
    engine::Ref<engine::GameObject>       page_;
    std::vector<Entry>                    entries_;
    std::vector<engine::Ref<engine::Text>> labels_;
};

}  // namespace Tarvel
