#pragma once

#include "platform/messages.h"

#include <QColor>
#include <QPoint>
#include <QSize>
#include <QString>

class QWidget;

namespace tamreen {

// The program's title, the caption of every message box.
extern const char kProgramTitle[];

// What a box shows of a text: a few short lines, non-text bytes as a visible mark, so
// a box always fits the screen. Short texts pass unchanged.
QString readableMessage(const QString &text);

class MessageBoxMessages : public Messages {
public:
    explicit MessageBoxMessages(QWidget *owner = nullptr) : m_owner(owner) {}
    void setOwner(QWidget *owner) { m_owner = owner; }
    void show(const QString &text) override;
    // Large and green or red, placed beside what it must not cover.
    void showVerdict(const QString &text, const MessageLook &look) override;

    // Where a box of `size` stands inside `screen` without covering `avoid`: below it,
    // above it, then beside it; where none has room, the screen's corner farthest from
    // it. Always inside the screen when the box fits it.
    static QPoint placeBeside(const QSize &size, const QRect &avoid, const QRect &screen);

    // The verdicts' colours on a box's face: 4.5:1 at least on the light greys of the
    // styles in use.
    static const QColor kCorrectColour;
    static const QColor kWrongColour;

private:
    void run(const QString &text, const MessageLook &look);

    QWidget *m_owner;
};

} // namespace tamreen
