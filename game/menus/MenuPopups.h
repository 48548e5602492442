#pragma once
// The popups built in code that the menu opens by id, one line each in MenuPopups.cpp: the id and the builder of
// its template, registered under "Popups/<id name>". The menu opens a listed popup through the popup manager and a
// visible stand-in for any other.
#include <vector>

#include "game/menus/PopupID.h"

namespace engine {
class GameObject;
class Scene;
}

namespace Tarvel {

class MenuPopups {
public:
    using Builder = engine::GameObject* (*)(engine::Scene&);
    struct Entry {
        PopupID id;
        Builder build;
    };

    static const std::vector<Entry>& Table();
    static void Register();
    static bool Has(PopupID id);
    // Opens a listed popup through the popup manager, or the stand-in of one not built.
    static void Open(PopupID id);
};

}  // namespace Tarvel
