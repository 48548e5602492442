#include "game/tutorial/TutorialData.h"

namespace Tarvel {

TutorialData TutorialData::GetFinishData() {
    TutorialData data;
    for (auto [name, value] : engine::EnumInfo<TutorialType>::Names()) data.FinishedTutorialIdx.push_back(TutorialType(value));
    return data;
}

}  // namespace Tarvel
