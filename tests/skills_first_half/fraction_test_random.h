#pragma once

// The scripted random source, and the name these tests give to the value of a draw.

#include "support/scripted_random_source.h"

namespace tamreen::testing {

// The NextRandom value that makes RandomInt(count, first) give `wanted`.
inline double drawing(int wanted, int count, int first) { return drawFor(wanted, count, first); }

} // namespace tamreen::testing
