// tamreen: the login window, and from it the practice window of the student's half.
#include "app/command_line.h"
#include "app/feedback_settings.h"
#include "app/form1.h"
#include "app/texts.h"
#include "platform/deliberate_keys.h"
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
#include <QFileInfo>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// Keeps the parser and its options together, so the early help pass and the normal start in main()
// accept the same switches. main() later asks the parser about these same option objects.
struct CommandLine {
    QCommandLineParser parser;
    QCommandLineOption serverBase{QStringLiteral("server-base"),
                                  QStringLiteral("Use the skills server at URL for this run, instead of the "
                                                 "ServerBase setting (a missing final / is added)."),
                                  QStringLiteral("URL")};
    QCommandLineOption open{QStringLiteral("open"),
                            QStringLiteral("Open the practice window of HALF (1: first half of the year, "
                                           "2: second half) at skill POSITION of its list, counted from 1, "
                                           "without signing in (nothing is counted), to look at an exercise."),
                            QStringLiteral("HALF:POSITION")};

    CommandLine()
    {
        parser.setApplicationDescription(QStringLiteral(
            "tamreen: mathematics practice for the fourth grade, in Arabic.\n"
            "Sign in with a name and a password; the skills server names your half of the year."));
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addOption(serverBase);
        parser.addOption(open);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("tamreen"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAMREEN_VERSION));
    // --help and --version answer without a screen (a terminal, a package check).
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "-h" || arg == "--help" || arg == "-?" || arg == "--help-all" || arg == "-v" ||
            arg == "--version") {
            QCoreApplication core(argc, argv);
            CommandLine early;
            early.parser.process(core);
            break;
        }
    }

    // Qt takes the zoom only before the application object exists, so the settings are
    // read before it, from the places found by the executable's own path.
    const QFileInfo executable(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
    const tamreen::ProgramPlaces places = tamreen::findProgramPlaces(executable.absolutePath());
    tamreen::Settings settings = tamreen::Settings::loadFiles(places.settingsFiles);
    const bool scaleSet = qEnvironmentVariableIsSet("QT_SCALE_FACTOR");
    const QByteArray scaleAsSet = qgetenv("QT_SCALE_FACTOR");
    const double scale = tamreen::environmentScale();
    tamreen::applyZoom(settings.Zoom);
    auto application = std::make_unique<QApplication>(argc, argv);

    // Every window must fit the screen it opens on, whatever the zoom: the answer boxes
    // and the confirm button out of reach would end the lesson. The zoom is only known
    // to fit once the screen is known, and Qt takes it only at the start, so a zoom too
    // large for this screen starts the application again with the largest that fits.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QSize largest = tamreen::PracticeWindow::windowSize(tamreen::form3Layout())
                                  .expandedTo(tamreen::PracticeWindow::windowSize(tamreen::form5Layout()))
                                  .expandedTo(QSize(tamreen::twips(8265), tamreen::twips(8970)));
        const QSize available = (QSizeF(screen->availableGeometry().size()) * screen->devicePixelRatio()).toSize();
        const double fitted = tamreen::fittedZoom(settings.Zoom, scale, largest, available);
        if (fitted < settings.Zoom) {
            std::fprintf(stderr,
                         "tamreen: at Zoom %g the practice window (%d x %d pixels) does not fit this screen "
                         "(%d x %d available); Zoom %g is used instead\n",
                         settings.Zoom, int(largest.width() * scale * settings.Zoom),
                         int(largest.height() * scale * settings.Zoom), available.width(), available.height(),
                         fitted);
            application.reset();
            if (scaleSet)
                qputenv("QT_SCALE_FACTOR", scaleAsSet);
            else
                qunsetenv("QT_SCALE_FACTOR");
            settings.Zoom = fitted;
            tamreen::applyZoom(fitted);
            application = std::make_unique<QApplication>(argc, argv);
        }
    }
    QApplication &app = *application;
    tamreen::applyArabicLook(app);
    tamreen::DeliberateKeys::install(app);

    CommandLine commandLine;
    QCommandLineParser &parser = commandLine.parser;
    const QCommandLineOption &serverBase = commandLine.serverBase;
    const QCommandLineOption &open = commandLine.open;
    parser.process(app);

    std::optional<tamreen::OpenSwitch> openAt;
    if (parser.isSet(open)) {
        openAt = tamreen::parseOpenSwitch(parser.value(open));
        if (!openAt) {
            std::fputs(tamreen::kOpenUsage, stderr);
            return 2;
        }
    }

    const QString folder = QCoreApplication::applicationDirPath();
    tamreen::MessageBoxMessages messages;

    // A second copy of this installation ends here, before any file or request.
    tamreen::SingleInstance single(folder);
    if (single.anotherCopyRuns()) {
        messages.show(QString::fromUtf8(tamreen::texts::kAlreadyRunning));
        return 0;
    }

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
    services.programFolder = places.userFolder;
    services.skillFolder = places.skillFolder;
    services.settings = settings;
    services.client = &client;
    services.messages = &messages;
    services.protector = &protector;
    services.shell = &shell;
    services.random = &random;
    services.showAnswerAfter = tamreen::readShowAnswerAfter(places.settingsFiles);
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
        if (openAt && !form1.preview(openAt->firstHalf, openAt->listIndex)) {
            std::fputs(tamreen::kOpenUsage, stderr);
            QCoreApplication::exit(2);
        }
    });
    return app.exec();
}
