/*
 * Runs the countdown as a small state machine on the fixed clock and animates its text on the
 * frame clock. StartCountdown arms the state, FixedUpdate counts the steps and chooses the text,
 * and SetTextCountdown resets the animation that Update then plays. The two clocks share only the
 * text and the animation fields, so the count, the sounds and the final action go on even without
 * a text object.
 */
#include "game/battle/UICountdown.h"

#include <algorithm>

#include "engine/core/Field.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/data/GameRoot.h"
#include "game/services/AudioManager.h"

namespace Dravik {

namespace {
// Back ease-in: pulls back a little before it moves on.
float BackIn(float t) {
    // As c3 - c1 is 1, the curve ends at exactly 1; on the way it dips to about -0.1 near t =
    // 0.42.
    constexpr float c1 = 1.70158f, c3 = c1 + 1;
    return c3 * t * t * t - c1 * t * t;
}
}  // namespace

engine::Event<>& UICountdown::OnStartCountdown() {
    struct Events {
        engine::Event<> OnStartCountdown;
    };
    return Tarvel::BattleScope().State<Events>().OnStartCountdown;
}

void UICountdown::StartCountdown(int count, std::function<void()> actionEnd, const std::string& end) {
    // Without an instance the listeners still hear of a start, but nothing is shown and
    // `actionEnd` is dropped uncalled.
    if (UICountdown* c = Instance()) c->StartCountdownImpl(count, std::move(actionEnd), end);
    else OnStartCountdown().Invoke();
}

void UICountdown::StartCountdownImpl(int count, std::function<void()> actionEnd, const std::string& end) {
    OnStartCountdown().Invoke();
    currentWait = 0;
    currentCount = count;
    act = std::move(actionEnd);
    canCountdown = true;
    // A count of 3 shows 3 at once, 2 after one Step, 1 after two and the end text after three; a
    // count of 0 shows nothing until the end text one Step later.
    if (count > 0) {
        SetTextCountdown(std::to_string(count), false);
        Play("Sfx_321");
    }
    messEnd = end;
}

void UICountdown::FixedUpdate() {
    if (!canCountdown) return;
    currentWait += engine::Time::fixedDeltaTime();
    if (currentWait < Step) return;
    if (currentCount > 0) currentCount -= 1;
    // The overshoot is dropped, so each number lasts Step rounded up to whole fixed updates.
    currentWait = 0;
    if (currentCount > 0) {
        SetTextCountdown(std::to_string(currentCount), false);
        Play("Sfx_321");
        return;
    }
    SetTextCountdown(messEnd, true);
    Play("Defend");
    canCountdown = false;
    // The action may start another countdown.
    std::function<void()> end = std::move(act);
    // A moved-from std::function has an unspecified value, hence the explicit reset; done after
    // the call, it would wipe the action of a countdown started by `end`.
    act = nullptr;
    if (end) end();
}

void UICountdown::SetTextCountdown(const std::string& text, bool isEnd) {
    engine::Text* t = txt_Countdown.get();
    if (!t) return;
    t->text = text;
    // A number is gone after 0.25 + 0.25 + 0.25 = 0.75 s, before the next Step; the end text takes
    // 0.25 + 0.75 + 1 = 2 s.
    scaleFrom_ = isEnd ? 1.5f : 2.25f;
    scaleTo_ = isEnd ? 1.0f : 1.5f;
    fadeDelay_ = isEnd ? 0.75f : 0.25f;
    fadeDuration_ = isEnd ? 1.0f : 0.25f;
    animTime_ = 0;
    animating_ = true;
    t->transform()->SetLocalScale({scaleFrom_, scaleFrom_, scaleFrom_});
    t->color.a = 1;
}

void UICountdown::Update() {
    engine::Text* t = txt_Countdown.get();
    if (!animating_ || !t) return;
    animTime_ += engine::Time::deltaTime();
    const float grow = std::clamp(animTime_ / 0.25f, 0.0f, 1.0f);
    const float s = scaleFrom_ + (scaleTo_ - scaleFrom_) * BackIn(grow);
    t->transform()->SetLocalScale({s, s, s});
    // The fade runs from the end of the pop-in plus its delay.
    const float fade = std::clamp((animTime_ - 0.25f - fadeDelay_) / fadeDuration_, 0.0f, 1.0f);
    // The dip of BackIn would lift the opacity to about 1.1, so the clamp holds it at 1 until the
    // curve turns positive.
    t->color.a = std::clamp(1 - BackIn(fade), 0.0f, 1.0f);
    if (fade >= 1) animating_ = false;
}

void UICountdown::Play(const std::string& clip) {
    if (auto* audio = Tarvel::AudioManager::Instance()) audio->PlaySound(clip);
}

void UICountdown::Visit(engine::FieldVisitor& v) { v.Field("txt_Countdown", txt_Countdown); }

void UICountdown::RegisterType() { engine::ComponentRegistry::Register<UICountdown>("UICountdown"); }

}  // namespace Dravik
