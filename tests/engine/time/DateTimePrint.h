#pragma once
// Readable test failures: gtest prints a DateTime as its round-trip text.
#include <ostream>

#include "engine/time/DateTime.h"

namespace engine {
inline void PrintTo(const DateTime& t, std::ostream* os) {
    *os << t.ToRoundTripString() << " (kind " << int(t.kind) << ", ticks " << t.ticks << ")";
}
}  // namespace engine
