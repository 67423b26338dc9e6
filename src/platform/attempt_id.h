#pragma once

#include <QString>

namespace tamreen {

// A fresh id for one verdict: 128 bits from the system's random source (libsodium),
// as 32 lowercase hexadecimal digits. Never drawn from the exercises' random source,
// which a test may seed: two verdicts must never share an id.
QString NewAttemptId();

} // namespace tamreen
