/*
 * Sets the application-wide layout direction, default locale and font, taking the first preferred
 * Arabic font that is installed.
 */
#include "practice/view/look.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLocale>

namespace tamreen {

void applyArabicLook(QApplication &app)
{
    app.setLayoutDirection(Qt::RightToLeft);
    // Digits stay European (0-9) as the exercises are written, whatever the system says.
    QLocale::setDefault(QLocale::c());
    static const char *candidates[] = {"Noto Sans Arabic UI", "Noto Sans Arabic", "Noto Naskh Arabic UI",
                                       "Noto Naskh Arabic", "DejaVu Sans"};
    const QStringList families = QFontDatabase::families(QFontDatabase::Arabic);
    const char *family = "Sans Serif";
    // The candidates stand in order of preference, so the loop stops at the first match; with none
    // installed the family stays "Sans Serif".
    for (const char *name : candidates) {
        if (families.contains(QString::fromLatin1(name))) {
            family = name;
            break;
        }
    }
    QFont font(QString::fromLatin1(family));
    font.setPointSize(11);
    app.setFont(font);
}

} // namespace tamreen
