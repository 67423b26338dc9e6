#pragma once

#include <QString>

namespace tamreen {

// Shows one modal message with an OK button only, no icon, and the program's title
// as caption. Tests record the texts in order.
class Messages {
public:
    virtual ~Messages() = default;
    virtual void show(const QString &text) = 0;
};

} // namespace tamreen
