#include "platform/message_box.h"

#include "platform/deliberate_keys.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QStringList>
#include <QMessageBox>
#include <QPushButton>

namespace tamreen {

const char kProgramTitle[] = "تمرين رياضيات الصف الرابع";

QString readableMessage(const QString &text)
{
    // A server can answer anything: a box must still fit the screen with its OK
    // button, so only a few short lines are shown, and bytes that are no text
    // become a visible mark instead of boxes or control codes.
    constexpr int kMaxLines = 8;
    constexpr int kMaxLineLength = 80;
    constexpr int kMaxLength = 400;
    QStringList lines;
    bool cut = false;
    const QStringList all = text.split(QLatin1Char('\n'));
    for (const QString &raw : all) {
        if (lines.size() == kMaxLines) {
            cut = true;
            break;
        }
        QString line;
        for (QChar c : raw) {
            if (c == QLatin1Char('\r'))
                continue;
            line += (c.isPrint() || c == QLatin1Char('\t')) ? c : QChar(0xFFFD);
        }
        if (line.size() > kMaxLineLength) {
            line = line.left(kMaxLineLength);
            cut = true;
        }
        lines << line;
    }
    QString shown = lines.join(QLatin1Char('\n'));
    if (shown.size() > kMaxLength) {
        shown = shown.left(kMaxLength);
        cut = true;
    }
    if (cut)
        shown += QStringLiteral(" …");
    return shown;
}

void MessageBoxMessages::show(const QString &text)
{
    QString shown = readableMessage(text);
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kProgramTitle), shown, QMessageBox::Ok,
                    m_owner ? m_owner : QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    // Selectable, so an address shown to be typed can be copied as well.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("موافق"));
    box.setWindowIcon(QIcon());
    box.setAccessibleName(shown);
    // A message waits for the student even while a request's wait cursor is up.
    const bool waiting = QGuiApplication::overrideCursor() != nullptr;
    if (waiting)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    // Only a key pressed (or a click made) after the box appeared answers it.
    DeliberateKeys::dropWaitingInput();
    box.exec();
    if (waiting)
        QGuiApplication::restoreOverrideCursor();
}

} // namespace tamreen
