#include "platform/deliberate_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace tamreen {
namespace {

bool pressesButtons(const QKeyEvent *key, const QObject *receiver)
{
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    case Qt::Key_Space:
        // A held space in a text box types spaces, as everywhere else.
        return !qobject_cast<const QLineEdit *>(receiver);
    default:
        return false;
    }
}

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

class InputSink : public QObject {
protected:
    bool eventFilter(QObject *, QEvent *event) override { return isInput(event->type()); }
};

} // namespace

void DeliberateKeys::install(QCoreApplication &app)
{
    app.installEventFilter(new DeliberateKeys(&app));
}

void DeliberateKeys::dropWaitingInput()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    InputSink sink;
    app->installEventFilter(&sink);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    app->removeEventFilter(&sink);
}

bool DeliberateKeys::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (!pressesButtons(key, watched))
        return false;
    if (key->isAutoRepeat())
        return true;
    // Without detectable auto-repeat, X sends each repeat as a release and a press
    // of the same moment, and Qt marks only those it finds queued together. No hand
    // lifts and presses a key within the same millisecond.
    const ulong time = key->timestamp();
    if (type == QEvent::KeyRelease) {
        m_lastRelease[key->key()] = time;
        return false;
    }
    const auto last = m_lastRelease.constFind(key->key());
    return time != 0 && last != m_lastRelease.constEnd() && last.value() == time;
}

} // namespace tamreen
