// Every text the program shows stands out from its background by at least 4.5:1, the
// contrast a young reader needs (WCAG's relative luminance).
#include "app_fixture.h"
#include "support/contrast.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <cmath>
#include <gtest/gtest.h>

using namespace tamreen;
using namespace tamreen::testing;

namespace {

// What a label is drawn on: its own fill, or that of the nearest filled parent, or the window.
QColor background(const QWidget *w)
{
    for (const QWidget *p = w; p; p = p->parentWidget())
        if (p->autoFillBackground() || p->isWindow())
            return p->palette().color(p->backgroundRole());
    return w->palette().color(QPalette::Window);
}

// Labels below 4.5:1, as "name: colour on colour (ratio)".
QStringList weakTexts(QWidget &window)
{
    QStringList weak;
    for (QLabel *label : window.findChildren<QLabel *>()) {
        label->ensurePolished();
        const QColor text = label->palette().color(label->foregroundRole());
        const QColor under = background(label);
        const double ratio = contrast(text, under);
        if (ratio < 4.5)
            weak << QStringLiteral("%1 %2: %3 on %4 (%5)")
                        .arg(window.objectName(), label->objectName(), text.name(), under.name())
                        .arg(ratio, 0, 'f', 2);
    }
    return weak;
}

} // namespace

TEST(Contrast, EveryTextOfTheLoginAndBothPracticeWindowsReachesFourAndAHalf)
{
    QStringList weak;
    for (const char *half : {"1", "2"}) {
        LoginFixture fx;
        fx.http.answers[QStringLiteral("mmxx/")] = half;
        fx.http.answers[QStringLiteral("aaxx/")] = "";
        Form1 &form = fx.start();
        if (QByteArray(half) == "1")
            weak << weakTexts(form);
        form.Text4()->setText(QStringLiteral("ali"));
        form.Text5()->setText(QStringLiteral("pw"));
        form.Command3()->click();
        ASSERT_TRUE(fx.shown) << half;
        // Every panel with an exercise drawn, so the colours of its drawn state count.
        auto *co = fx.shown->findChild<QComboBox *>(QStringLiteral("Co"));
        ASSERT_TRUE(co);
        for (int i = 0; i < co->count(); ++i) {
            co->setCurrentIndex(i);
            emit co->activated(i);
            weak << weakTexts(*fx.shown);
        }
    }
    weak.removeDuplicates();
    EXPECT_TRUE(weak.isEmpty()) << weak.join(QLatin1Char('\n')).toStdString();
}
