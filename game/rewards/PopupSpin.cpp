#include "game/rewards/PopupSpin.h"

#include "engine/store/Settings.h"

namespace Tarvel {

// Reads the same settings key that LuckySpin counts under.
int32_t PopupSpin::adsSpinMenuToday() { return engine::Settings::GetInt(AdsSpinMenuTodayKey, 0); }

}  // namespace Tarvel
