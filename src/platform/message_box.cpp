#include "platform/message_box.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

namespace tamreen {

const char kProgramTitle[] = "تمرين رياضيات الصف الرابع";

void MessageBoxMessages::show(const QString &text)
{
    // A server can answer anything: show a readable amount of it, never megabytes.
    QString shown = text.left(2000);
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kProgramTitle), shown, QMessageBox::Ok,
                    m_owner ? m_owner : QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("موافق"));
    box.setWindowIcon(QIcon());
    box.setAccessibleName(shown);
    // A message waits for the student even while a request's wait cursor is up.
    const bool waiting = QGuiApplication::overrideCursor() != nullptr;
    if (waiting)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (waiting)
        QGuiApplication::restoreOverrideCursor();
}

} // namespace tamreen
