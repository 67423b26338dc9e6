/*
 * Builds the fixed-size contact dialog entirely in its constructor: a centred heading, captions on
 * the right with the name and phone from the settings to their left, and a read-only field for the
 * e-mail address. The dialog keeps no members of its own; each widget is its child and is deleted
 * with it.
 */
#include "app/form2.h"

#include "app/texts.h"
#include "practice/view/practice_window.h"

#include <QLabel>
#include <QLineEdit>

namespace tamreen {

Form2::Form2(const Settings &settings, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Form2"));
    setFixedSize(twips(4020), twips(3330));

    // Positions are in twips. The font is set before adjustSize() because the label's size depends
    // on it, and the loop further down works with that width.
    auto place = [this](const char *name, const QString &text, int left, int top) {
        auto *l = new QLabel(text, this);
        l->setTextFormat(Qt::PlainText); // the contact details come from the settings file
        l->setObjectName(QString::fromLatin1(name));
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 192));
        l->setPalette(p);
        QFont f = l->font();
        f.setPointSizeF(13.5);
        l->setFont(f);
        l->adjustSize();
        l->move(twips(left), twips(top));
        return l;
    };
    auto *heading = new QLabel(QString::fromUtf8(texts::kContactHeading), this);
    heading->setObjectName(QStringLiteral("Label11"));
    QPalette p = heading->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 192));
    heading->setPalette(p);
    heading->setGeometry(twipsRect(1320, 120, 1215, 255));
    heading->setAlignment(Qt::AlignCenter);
    // The text's own size replaces the width and height set above, so the label has to be centred
    // again.
    heading->adjustSize();
    heading->move((width() - heading->width()) / 2, twips(120));

    place("Label6", QString::fromUtf8(texts::kProgrammedBy), 2520, 480);
    auto *name = place("Label8", settings.ContactName, 720, 480);
    place("Label1", QString::fromUtf8(texts::kMobile), 2520, 1080);
    auto *phone = place("Label13", settings.ContactPhone, 600, 1080);
    place("Label2", QString::fromUtf8(texts::kEmail), 2520, 1680);
    // The values sit to the left of their captions; keep a long value inside the window.
    for (QLabel *value : {name, phone}) {
        // Values end 6 pixels short of 2400 twips, before the captions at 2520. If right is 154, a
        // label 50 wide starts at 104, while one 300 wide starts at 4 and is cut to 150.
        const int right = twips(2400) - 6;
        value->setGeometry(std::max(4, right - value->width()), value->y(), std::min(value->width(), right - 4),
                           value->height());
    }

    auto *email = new QLineEdit(settings.ContactEmail, this);
    email->setObjectName(QStringLiteral("Text1"));
    email->setReadOnly(true);
    email->setGeometry(twipsRect(360, 1680, 1815, 375));
    email->setLayoutDirection(Qt::LeftToRight);
    email->setAccessibleName(QString::fromUtf8(texts::kEmail));
    QFont small = email->font();
    small.setPointSize(9);
    email->setFont(small);
    email->setCursorPosition(0); // an address reads from its start
}

} // namespace tamreen
