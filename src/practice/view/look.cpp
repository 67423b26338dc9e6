#include "practice/view/look.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLocale>

namespace tamreen {
namespace {
const char *g_family = "Sans Serif";
}

void applyArabicLook(QApplication &app)
{
    app.setLayoutDirection(Qt::RightToLeft);
    // Digits stay European (0-9) as the exercises are written, whatever the system says.
    QLocale::setDefault(QLocale::c());
    static const char *candidates[] = {"Noto Sans Arabic UI", "Noto Sans Arabic", "Noto Naskh Arabic UI",
                                       "Noto Naskh Arabic", "DejaVu Sans"};
    const QStringList families = QFontDatabase::families(QFontDatabase::Arabic);
    for (const char *name : candidates) {
        if (families.contains(QString::fromLatin1(name))) {
            g_family = name;
            break;
        }
    }
    QFont font(QString::fromLatin1(g_family));
    font.setPointSize(11);
    app.setFont(font);
}

const char *arabicFontFamily() { return g_family; }

} // namespace tamreen
