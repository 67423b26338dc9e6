#pragma once

#include "platform/messages.h"

class QWidget;

namespace tamreen {

// The program's title, the caption of every message box.
extern const char kProgramTitle[];

class MessageBoxMessages : public Messages {
public:
    explicit MessageBoxMessages(QWidget *owner = nullptr) : m_owner(owner) {}
    void setOwner(QWidget *owner) { m_owner = owner; }
    void show(const QString &text) override;

private:
    QWidget *m_owner;
};

} // namespace tamreen
