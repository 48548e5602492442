#pragma once
// The tutorial runner, as far as other subsystems ask of it: whether a tutorial is being played.
namespace Tarvel {

class TutorialManager {
public:
    // True while a tutorial manager exists and has a current tutorial. No tutorial runner exists yet, so no
    // tutorial is ever playing.
    static bool IsPlaying();
};

}  // namespace Tarvel
