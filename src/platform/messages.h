#pragma once

#include <QRect>
#include <QString>

namespace tamreen {

// How a practice screen means a message, so a box can show a verdict at a glance.
struct MessageLook {
    enum class Kind { Plain, Correct, Wrong };
    Kind kind = Kind::Plain;
    // On the screen, in global coordinates: what the box must not cover (the answer
    // fields of the exercise); empty when it may stand anywhere.
    QRect avoid;
};

// Shows one modal message with an OK button only, no icon, and the program's title
// as caption. Tests record the texts in order.
class Messages {
public:
    virtual ~Messages() = default;
    virtual void show(const QString &text) = 0;
    // The verdict's message; a box that knows no look shows it as any other.
    virtual void showVerdict(const QString &text, const MessageLook &look)
    {
        (void)look;
        show(text);
    }
    // The message that a verdict was saved on the server.
    virtual void showSaved(const QString &text) { show(text); }
};

} // namespace tamreen
