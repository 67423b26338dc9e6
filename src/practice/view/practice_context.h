#pragma once

#include "platform/messages.h"
#include "practice/drawing.h"

namespace tamreen {

// What an exercise panel may use of its practice screen: the screen's drawing state,
// its messages, and the verdict protocol that counts, redraws and records.
class PracticeContext {
public:
    virtual ~PracticeContext() = default;
    virtual Drawing &drawing() = 0;
    virtual Messages &messages() = 0;
    // The common end of every checker; after a correct verdict it draws a new
    // exercise on the same panel (through the screen's skill selection).
    virtual void ApplyVerdict(bool correct) = 0;
};

} // namespace tamreen
