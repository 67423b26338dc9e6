// tamreen: the login window, and from it the practice window of the student's half.
#include "app/form1.h"
#include "app/texts.h"
#include "platform/http_get.h"
#include "platform/message_box.h"
#include "platform/password_protector.h"
#include "platform/shell.h"
#include "platform/single_instance.h"
#include "practice/drawing.h"
#include "practice/view/look.h"
#include "server/skills_client.h"
#include "skills/first_half/first_half_panels.h"
#include "skills/second_half/second_half_panels.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tamreen::applyArabicLook(app);
    QApplication::setApplicationName(QStringLiteral("tamreen"));

    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption serverBase(QStringLiteral("server-base"), QStringLiteral("Skills server address for this run."),
                                  QStringLiteral("URL"));
    parser.addOption(serverBase);
    QCommandLineOption open(QStringLiteral("open"),
                            QStringLiteral("Open the practice window of HALF (1 or 2) at list position POSITION, "
                                           "without signing in, to look at an exercise."),
                            QStringLiteral("HALF:POSITION"));
    parser.addOption(open);
    parser.process(app);

    const QString folder = QCoreApplication::applicationDirPath();
    tamreen::MessageBoxMessages messages;

    // A second copy of this installation ends here, before any file or request.
    tamreen::SingleInstance single(folder);
    if (single.anotherCopyRuns()) {
        messages.show(QString::fromUtf8(tamreen::texts::kAlreadyRunning));
        return 0;
    }

    tamreen::Settings settings = tamreen::Settings::load(folder);
    if (parser.isSet(serverBase)) {
        settings.ServerBase = parser.value(serverBase);
        if (!settings.ServerBase.endsWith(QLatin1Char('/')))
            settings.ServerBase += QLatin1Char('/');
    }

    tamreen::CurlHttpGet http(settings.RequestTimeoutSeconds, std::min(5, settings.RequestTimeoutSeconds));
    tamreen::SkillsClient client(http, settings.ServerBase, settings.ServerEncoding);
    tamreen::SodiumPasswordProtector protector;
    tamreen::DesktopShell shell;
    tamreen::ClockRandomSource random;

    tamreen::Form1Services services;
    services.programFolder = folder;
    services.settings = settings;
    services.client = &client;
    services.messages = &messages;
    services.protector = &protector;
    services.shell = &shell;
    services.random = &random;
    services.firstHalfPanels = tamreen::createFirstHalfPanels;
    services.secondHalfPanels = tamreen::createSecondHalfPanels;

    tamreen::Form1 form1(services);
    messages.setOwner(&form1);
    QObject::connect(&form1, &tamreen::Form1::exitRequested, &app, [] { QCoreApplication::exit(0); });
    form1.show();
    // The load step runs as soon as the window is up, so the student sees the screen
    // (with the wait cursor) while the message of the day is fetched.
    QTimer::singleShot(0, &form1, [&] {
        form1.load();
        if (parser.isSet(open)) {
            const QStringList parts = parser.value(open).split(QLatin1Char(':'));
            const bool firstHalf = parts.value(0) != QLatin1String("2");
            form1.preview(firstHalf, parts.value(1).toInt());
        }
    });
    return app.exec();
}
