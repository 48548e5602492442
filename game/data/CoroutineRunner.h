#pragma once
// The host of routines started by code that has no scene object of its own. It always exists once asked for
// and survives scene loads.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/data/GameRoot.h"

namespace Tarvel {

class CoroutineRunner : public engine::Component {
public:
    // The registered runner, else the first active one among the loaded objects, else a new one on a new
    // persistent object "===COROUTINE RUNNER===".
    static CoroutineRunner* Instance();
    // Starts `routine` on the runner.
    static engine::RoutineHandle Run(engine::Routine routine);

private:
    // The running game's one, held in its root.
    struct Registration {
        engine::Ref<CoroutineRunner> instance;
    };
    static engine::Ref<CoroutineRunner>& Registered() { return GameScope().State<Registration>().instance; }
};

}  // namespace Tarvel
