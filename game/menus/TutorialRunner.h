#pragma once
// What the splash asks of the tutorial runner: whether a tutorial must be played, and playing the next one.
namespace Tarvel {

struct TutorialRunner {
    static constexpr const char* SeamName = "TutorialRunner";
    virtual ~TutorialRunner() = default;
    virtual bool mustPlayTutorial() = 0;
    virtual void playNextTutorial() = 0;
};

}  // namespace Tarvel
