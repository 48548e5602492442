#pragma once
// The big animated numbers before the first wave (3, 2, 1, then a battle cry) and the single taunt at the start
// of the last wave. Numbers follow each other every 1.1 seconds of game time; each pops in from a larger scale
// and fades out. Every start raises OnStartCountdown, which the tutorial and the tips follow.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/data/Singleton.h"

namespace Dravik {

class UICountdown : public Tarvel::Singleton<UICountdown> {
public:
    static constexpr float Step = 1.1f;

    static void StartCountdown(int count, std::function<void()> actionEnd, const std::string& messEnd);
    void StartCountdownImpl(int count, std::function<void()> actionEnd, const std::string& messEnd);
    // Sets the text and starts its pop-in and fade-out: the number style, or the end style.
    void SetTextCountdown(const std::string& text, bool isEnd);

    void FixedUpdate() override;
    void Update() override;
    void Visit(engine::FieldVisitor& v) override;
    static void RegisterType();

    // Raised by every start of a countdown of the battle.
    static engine::Event<>& OnStartCountdown();

    engine::Ref<engine::Text> txt_Countdown;
    float currentWait = 0;
    int currentCount = 0;
    std::function<void()> act;
    bool canCountdown = false;
    std::string messEnd;

private:
    void Play(const std::string& clip);
    // The running text animation: scale from `scaleFrom` to `scaleTo` in 0.25 s, then a fade after `fadeDelay`.
    bool animating_ = false;
    float animTime_ = 0;
    float scaleFrom_ = 1, scaleTo_ = 1, fadeDelay_ = 0, fadeDuration_ = 0;
};

}  // namespace Dravik
