// The floor for start-up: a Qt 6 Widgets program that shows one window with an
// Arabic label, right to left, and quits a moment later.
#include <QApplication>
#include <QLabel>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QLabel label(QString::fromUtf8("مرحبا يا أطفال"));
    QFont font = label.font();
    font.setPointSize(14);
    label.setFont(font);
    label.resize(320, 120);
    label.setAlignment(Qt::AlignCenter);
    label.show();
    QTimer::singleShot(2000, &app, &QCoreApplication::quit);
    return app.exec();
}
