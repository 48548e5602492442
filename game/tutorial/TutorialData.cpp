/*
 * Lists the fields of a tutorial and its steps for a field visitor, and builds the progress record
 * in which all tutorials count as finished. The tutorial manager visits its list of tutorials the
 * same way and stores the finished record when the player skips.
 */
#include "game/tutorial/TutorialData.h"

namespace Tarvel {

TutorialData TutorialData::GetFinishData() {
    TutorialData data;
    // Goes through the declared names, so a type added to the enumeration and its name list is
    // covered without a change here. None is in that list too, which gives four entries at
    // present.
    for (auto [name, value] : engine::EnumInfo<TutorialType>::Names())
        data.FinishedTutorialIdx.push_back(TutorialType(value));
    return data;
}

// The visitor knows each field by the string given here, so a renamed member should keep its
// string if existing data is still to match.
void TutorialStep::Visit(engine::FieldVisitor& v) {
    v.Field("Order", Order);
    v.Field("TriggerIn", TriggerIn);
    v.Field("TriggerOut", TriggerOut);
    v.Field("IsStartCondition", IsStartCondition);
    v.Field("Conditions", Conditions);
    v.Field("ConfirmOut", ConfirmOut);
    v.Field("TriggerOutFail", TriggerOutFail);
    v.Field("DialogueToShowIfFail", DialogueToShowIfFail);
    v.Field("DelayAction", DelayAction);
    v.Field("IsPauseGame", IsPauseGame);
    v.Field("IsDrag", IsDrag);
    v.Field("ElementToFocus", ElementToFocus);
    v.Field("HideBlockerWhenStart", HideBlockerWhenStart);
    v.Field("FocusHasAnimation", FocusHasAnimation);
    v.Field("FocusForceUseButton", FocusForceUseButton);
    v.Field("FocusMargin", FocusMargin);
    v.Field("FocusOffset", FocusOffset);
    v.Field("HandOffset", HandOffset);
    v.Field("ElementEndDrag", ElementEndDrag);
    v.Field("DragTime", DragTime);
    v.Field("DragEase", DragEase);
    v.Field("DialogueToShow", DialogueToShow);
    v.Field("NpcOffset", NpcOffset);
    v.Field("ElementToShow", ElementToShow);
    v.Field("ElementToHide", ElementToHide);
    v.Field("CanvasToShow", CanvasToShow);
    v.Field("CanvasToHide", CanvasToHide);
    v.Field("EventFireWhenStart", EventFireWhenStart);
    v.Field("EventFireWhenFinish", EventFireWhenFinish);
}

void TutorialObject::Visit(engine::FieldVisitor& v) {
    v.Field("DoNotSkip", DoNotSkip);
    v.Field("TutType", TutType);
    v.Field("Description", Description);
    v.Field("PlayFromSceneName", PlayFromSceneName);
    v.Field("LevelIdxToPlay", LevelIdxToPlay);
    v.Field("FakeLevelHp", FakeLevelHp);
    v.Field("Rewards", Rewards);
    // Steps are visited as a list, and its order is the order in which the manager plays them.
    v.Field("Steps", Steps);
}

}  // namespace Tarvel
