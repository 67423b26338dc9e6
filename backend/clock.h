#pragma once

#include <chrono>
#include <functional>

namespace tamreen::backend {

// Where the limits read the time; tests hand in a clock they move by hand.
using Clock = std::function<std::chrono::steady_clock::time_point()>;

} // namespace tamreen::backend
