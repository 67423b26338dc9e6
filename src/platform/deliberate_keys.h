#pragma once

#include <QHash>
#include <QObject>

class QCoreApplication;

namespace tamreen {

// A verdict is one deliberate press. Installed on the application, this drops the
// auto-repeated presses of the keys that press buttons (Return, Enter, and Space
// outside text boxes), so a held key confirms once and never closes the message box
// that the confirmation opens.
class DeliberateKeys : public QObject {
public:
    using QObject::QObject;
    static void install(QCoreApplication &app);

    // Delivers and drops the input already waiting: keys pressed and clicks made
    // while a request blocked the screen must not answer the message box that comes
    // next, nor reach the window under it.
    static void dropWaitingInput();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QHash<int, ulong> m_lastRelease; // key -> time of its last release
};

} // namespace tamreen
