#include "platform/message_box.h"

#include "platform/deliberate_keys.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QScreen>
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

const QColor MessageBoxMessages::kCorrectColour(0, 110, 0);
const QColor MessageBoxMessages::kWrongColour(176, 0, 0);

void MessageBoxMessages::show(const QString &text) { run(text, {}); }

void MessageBoxMessages::showVerdict(const QString &text, const MessageLook &look) { run(text, look); }

QPoint MessageBoxMessages::placeBeside(const QSize &size, const QRect &avoid, const QRect &screen)
{
    const auto inside = [&](QPoint p) {
        p.setX(qBound(screen.left(), p.x(), qMax(screen.left(), screen.right() + 1 - size.width())));
        p.setY(qBound(screen.top(), p.y(), qMax(screen.top(), screen.bottom() + 1 - size.height())));
        return p;
    };
    const int gap = 8;
    const int centreX = avoid.center().x() - size.width() / 2;
    const int centreY = avoid.center().y() - size.height() / 2;
    const QPoint tries[] = {
        {centreX, avoid.bottom() + 1 + gap},
        {centreX, avoid.top() - gap - size.height()},
        {avoid.left() - gap - size.width(), centreY},
        {avoid.right() + 1 + gap, centreY},
    };
    for (const QPoint &p : tries) {
        const QPoint placed = inside(p);
        if (!QRect(placed, size).intersects(avoid))
            return placed;
    }
    // No room clear of it: the corner farthest from its centre.
    const QPoint c = avoid.center();
    const int x = c.x() - screen.left() > screen.right() - c.x() ? screen.left() : screen.right() + 1 - size.width();
    const int y = c.y() - screen.top() > screen.bottom() - c.y() ? screen.top() : screen.bottom() + 1 - size.height();
    return inside(QPoint(x, y));
}

void MessageBoxMessages::run(const QString &text, const MessageLook &look)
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
    if (look.kind != MessageLook::Kind::Plain) {
        // Seen at a glance: large, bold and in the verdict's colour.
        if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
            QFont font = label->font();
            font.setPointSizeF(font.pointSizeF() * 2);
            font.setBold(true);
            label->setFont(font);
            QPalette p = label->palette();
            p.setColor(QPalette::WindowText, look.kind == MessageLook::Kind::Correct ? kCorrectColour : kWrongColour);
            label->setPalette(p);
        }
    }
    // Inside the screen it opens on, and clear of what it must not cover.
    box.adjustSize();
    QWidget *owner = box.parentWidget();
    QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect available = screen->availableGeometry();
        const QSize size = box.sizeHint().expandedTo(box.size());
        if (!look.avoid.isEmpty()) {
            box.move(placeBeside(size, look.avoid, available));
        } else if (owner) {
            // Centred on its window, as usual, but never past the screen's edge.
            QRect placed(QPoint(), size);
            placed.moveCenter(owner->frameGeometry().center());
            box.move(qBound(available.left(), placed.left(), qMax(available.left(), available.right() + 1 - size.width())),
                     qBound(available.top(), placed.top(), qMax(available.top(), available.bottom() + 1 - size.height())));
        }
    }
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
