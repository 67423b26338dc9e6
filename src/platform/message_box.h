#pragma once

#include "platform/messages.h"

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

private:
    QWidget *m_owner;
};

} // namespace tamreen
