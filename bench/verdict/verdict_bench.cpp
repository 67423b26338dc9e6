// The cost of one verdict on the first-half practice window: from the confirm
// button's click to both counters repainted. Against a real tamreen-server on
// loopback through libcurl (an upload and two fetches), and against answers that
// arrive at once, which leaves only the program's own work.
//
// Messages go to a counter instead of modal boxes: the time a child spends
// reading "خطأ" or the saved notice is the child's, not the program's.

#include "app/form1.h"
#include "files/data_files.h"
#include "platform/http_get.h"
#include "platform/messages.h"
#include "practice/view/look.h"
#include "practice/view/practice_window.h"
#include "practice/view/widgets.h"
#include "server/skills_client.h"
#include "skills/first_half/first_half_panels.h"
#include "skills/second_half/second_half_panels.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace tamreen;
using SteadyClock = std::chrono::steady_clock;

namespace {

// The same name is registered by add-student, used by setUp to sign in and written into both
// windows' labels, so all of these have to agree. kPassword is shared in the same way.
const char kStudent[] = "bench-student";
const char kPassword[] = "bench-pass-1";

// Answers every address of the skills server at once, as the real server would for
// a signed-in student.
class InstantHttp : public HttpGet {
public:
    // Builds one body of 101 numbers joined by "---". The multiplier spreads them over 0 to 199: i
    // = 0, 1, 5 and 6 give 0, 37, 185 and 22, the last because 222 wraps at 200.
    InstantHttp()
    {
        QStringList pieces;
        for (int i = 0; i <= 100; ++i)
            pieces << QString::number((i * 37) % 200);
        m_counts = pieces.join(QStringLiteral("---")).toUtf8();
    }
    // Picks the answer by a piece of the address, tested in order, and reports success in each
    // case. An upload changes nothing here: the counts are the same bytes on every fetch, so the
    // counters cannot grow with this transport.
    HttpResponse get(const QString &address) override
    {
        if (address.contains(QLatin1String("/aaxx/p.php")) || address.contains(QLatin1String("/aaxx/k.php")))
            return {true, m_counts, {}};
        if (address.contains(QLatin1String("/mx/")))
            return {true, QByteArrayLiteral("OK"), {}};
        if (address.contains(QLatin1String("/mmxx/")))
            return {true, QByteArrayLiteral("1"), {}};
        // An address that matches none of the above still succeeds, with an empty body, so it is
        // not counted as a failure.
        return {true, QByteArray(), {}};
    }

private:
    QByteArray m_counts;
};

// Forwards to the chosen transport and adds up the time spent inside requests.
class TimedHttp : public HttpGet {
public:
    // Not owned, and it must be set before the first get. The client keeps talking to this one
    // object, so changing the pointer moves it and both windows to another transport without
    // rebuilding them.
    HttpGet *target = nullptr;
    SteadyClock::duration inRequests{};
    int requests = 0;
    int failures = 0;

    HttpResponse get(const QString &address) override
    {
        const auto t0 = SteadyClock::now();
        HttpResponse r = target->get(address);
        // Added up rather than stored, because one verdict sends several requests. Whoever wants
        // the figures of a single verdict calls reset first.
        inRequests += SteadyClock::now() - t0;
        ++requests;
        failures += r.ok ? 0 : 1;
        return r;
    }
    void reset()
    {
        inRequests = {};
        requests = 0;
        failures = 0;
    }
};

class CountingMessages : public Messages {
public:
    void show(const QString &) override { ++shown; }
    int shown = 0;
};

// A tamreen-server of its own, on a free loopback port, with one first-half student.
class LocalServer {
public:
    // Runs the server program twice: once to add the student to a new database, waiting for it to
    // end, then as a process that stays up. Returns true only when the port is known and base is
    // filled in.
    bool start(const QString &folder)
    {
        const QString server = qEnvironmentVariableIsSet("TAMREEN_SERVER")
                                   ? qEnvironmentVariable("TAMREEN_SERVER")
                                   : QCoreApplication::applicationDirPath() + QStringLiteral("/tamreen-server");
        const QString db = folder + QStringLiteral("/skills.db");
        const QString portFile = folder + QStringLiteral("/port");
        QProcess add;
        add.start(server, {QStringLiteral("add-student"), QStringLiteral("--db"), db, QStringLiteral("--name"),
                           QString::fromUtf8(kStudent), QStringLiteral("--half"), QStringLiteral("1")});
        // The password goes in through standard input as one line. Closing the channel afterwards
        // gives the child its end of input, so it cannot wait for more.
        add.write(QByteArray(kPassword) + "\n");
        add.closeWriteChannel();
        if (!add.waitForFinished(30000) || add.exitCode() != 0) {
            std::fprintf(stderr, "verdict_bench: add-student failed: %s\n", add.readAllStandardError().constData());
            return false;
        }
        m_process.setProgram(server);
        // Port 0 lets the system choose a free port, so runs side by side do not collide. The
        // chosen number comes back through the port file.
        m_process.setArguments({QStringLiteral("serve"), QStringLiteral("--db"), db, QStringLiteral("--listen"),
                                QStringLiteral("127.0.0.1:0"), QStringLiteral("--port-file"), portFile,
                                QStringLiteral("--access-log"), folder + QStringLiteral("/access.log")});
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        if (!m_process.waitForStarted(10000))
            return false;
        // Waits for the port file for up to 200 rounds of 50 ms, about 10 seconds. A missing file,
        // or one still empty (toInt gives 0), just means another round.
        for (int i = 0; i < 200; ++i) {
            QFile f(portFile);
            if (f.open(QIODevice::ReadOnly)) {
                const int port = f.readAll().trimmed().toInt();
                if (port > 0) {
                    base = QStringLiteral("http://127.0.0.1:%1/").arg(port);
                    return true;
                }
            }
            QThread::msleep(50);
        }
        return false;
    }
    // Asks the server to end, gives it 5 seconds, then kills it. The last wait collects a killed
    // process, so that QProcess is not destroyed while its child still runs.
    ~LocalServer()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(5000))
                m_process.kill();
            m_process.waitForFinished(2000);
        }
    }
    QString base;

private:
    QProcess m_process;
};

// One practice window of one half, signed in as the bench student.
struct Screen {
    std::unique_ptr<PracticeWindow> window;
    int wrongPosition = -1; // a panel where a confirm with nothing entered is a wrong verdict

    // Sets the combo box and then calls SelectSkill itself, so the panel is chosen by an explicit
    // call even when the index was already p.
    void choose(int p)
    {
        window->Co()->setCurrentIndex(p);
        window->session().SelectSkill();
    }
};

// The order of the members matters, since they are destroyed from the last to the first: the
// windows go before the client and the transports they use, and the server stops before its
// temporary folder is removed.
struct Rig {
    QTemporaryDir folder;
    LocalServer server;
    CurlHttpGet curl{15, 5};
    InstantHttp instant;
    TimedHttp http;
    CountingMessages messages;
    ClockRandomSource random;
    DataFiles files;
    std::unique_ptr<SkillsClient> client;
    Screen first, second;

    // Each step needs the one before: the skill files must be in the folder before OpenDataFiles,
    // and the server must be up before the client gets its address. False ends the program, after
    // a message for most failures.
    bool setUp()
    {
        const QDir bin(QCoreApplication::applicationDirPath());
        for (const char *name : {kFirstHalfSkillFileName, kSecondHalfSkillFileName}) {
            const QString file = QString::fromUtf8(name);
            if (!QFile::copy(bin.filePath(file), QDir(folder.path()).filePath(file))) {
                std::fprintf(stderr, "verdict_bench: %s is missing beside the program\n", name);
                return false;
            }
        }
        if (!server.start(folder.path())) {
            std::fprintf(stderr, "verdict_bench: the skills server did not start\n");
            return false;
        }
        files = OpenDataFiles(folder.path());
        http.target = &curl;
        // Built here and not as a plain member because server.base is known only after start has
        // read the port.
        client = std::make_unique<SkillsClient>(http, server.base);
        // "1" is the answer for a first-half student, which matches the --half 1 given to
        // add-student. Any other text, or none, stops the set-up.
        if (client->SendLogin(QString::fromUtf8(kStudent), QString::fromUtf8(kPassword)).text != QLatin1String("1")) {
            std::fprintf(stderr, "verdict_bench: the student cannot sign in\n");
            return false;
        }
        return open(first, form3Layout(), files.firstHalfSkills, createFirstHalfPanels) &&
               open(second, form5Layout(), files.secondHalfSkills, createSecondHalfPanels);
    }

    // Loads a window from the real server, signs it in by filling its two labels, then looks for
    // the panel that the wrong-click benchmarks will use. The window is left hidden, with curl as
    // the transport again.
    bool open(Screen &screen, const PracticeWindowLayout &layout, DataFile &names,
              const PracticeWindow::PanelFactory &panels)
    {
        http.target = &curl;
        screen.window = std::make_unique<PracticeWindow>(layout, *client, messages, random, names, panels);
        PracticeWindow &w = *screen.window;
        // The labels are filled between the two setHandingOver calls, the same order in which
        // Form1 hands a student over to a practice window.
        w.session().setHandingOver(true);
        if (!w.load())
            return false;
        w.l()->setText(QString::fromUtf8(kStudent));
        w.l1()->setText(QString::fromUtf8(kPassword));
        w.session().setHandingOver(false);
        w.show();
        QCoreApplication::processEvents();

        // The search clicks confirm on panel after panel. With the instant answers none of these
        // clicks reaches the server, so its stored counts stay as they were.
        http.target = &instant;
        for (int p = 0; p < w.panels().size() && screen.wrongPosition < 0; ++p) {
            screen.choose(p);
            // Cleared after choose, so that requests made by selecting the skill are not taken for
            // those of the click.
            http.reset();
            w.panels()[p]->confirmButton()->click();
            QCoreApplication::processEvents();
            // Three requests, an upload and two fetches, are the mark of a verdict. A panel that
            // sends another number is passed over, and if none fits, wrongPosition stays -1 for
            // main to report.
            if (http.requests == 3)
                screen.wrongPosition = p;
        }
        http.target = &curl;
        w.hide();
        return true;
    }
};

Rig *rig = nullptr;

double percentile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5));
    return v[i];
}

// WrongByClick goes through the confirm button. Correct calls ApplyVerdict directly, so no right
// answer has to be entered for each kind of panel.
enum class Verdict { WrongByClick, Correct };

// Times verdicts on one panel of one screen. `logic` ends when the click (or the
// verdict) returns with both counters' texts set; `whole` also includes the
// synchronous repaint of both counters, which paints every region the verdict
// left dirty (a new exercise included).
void runVerdicts(benchmark::State &state, Screen &screen, int position, bool loopback, Verdict verdict)
{
    Rig &r = *rig;
    PracticeWindow &w = *screen.window;
    if (position < 0 || position >= w.panels().size()) {
        state.SkipWithError("no such panel");
        return;
    }
    // Has to come before the counters are fetched below, or they would start from the other
    // transport's numbers.
    r.http.target = loopback ? static_cast<HttpGet *>(&r.curl) : &r.instant;
    w.show();
    // The screen starts from what this transport says is stored.
    w.session().ur1();
    w.session().ur2();
    screen.choose(position);
    QCoreApplication::processEvents();
    QPushButton *confirm = w.panels()[position]->confirmButton();
    QLabel *ls = w.ls();
    QLabel *lk = w.lk();
    // Read anew on each call, because the library may call this function several times with
    // different iteration counts and the server keeps what earlier calls stored.
    const int wrongBefore = lk->text().toInt();
    const int correctBefore = ls->text().toInt();

    std::vector<double> whole, outside, logic;
    int requests = 0, failures = 0;
    for (auto _ : state) {
        r.http.reset();
        const auto t0 = SteadyClock::now();
        if (verdict == Verdict::WrongByClick)
            confirm->click();
        else
            w.ApplyVerdict(true);
        const auto tLogic = SteadyClock::now();
        // repaint paints at once, unlike update, which would leave the work to the event loop and
        // so outside the measured time.
        ls->repaint();
        lk->repaint();
        const auto t1 = SteadyClock::now();
        const double total = std::chrono::duration<double>(t1 - t0).count();
        const double inRequests = std::chrono::duration<double>(r.http.inRequests).count();
        state.SetIterationTime(total);
        whole.push_back(total * 1e3);
        // The program's own share in microseconds: a verdict of 12 ms with 11.2 ms inside requests
        // gives 800 here and 12 in whole.
        outside.push_back((total - inRequests) * 1e6);
        logic.push_back((std::chrono::duration<double>(tLogic - t0).count() - inRequests) * 1e6);
        // Added before processEvents, so requests sent by work that runs between verdicts are not
        // counted; the reset at the top of the loop drops them.
        requests += r.http.requests;
        failures += r.http.failures;
        // Whatever else the verdict scheduled runs between verdicts, as it would
        // while the child reads the next exercise.
        QCoreApplication::processEvents();
    }
    w.hide();
    QCoreApplication::processEvents();

    const auto n = double(state.iterations());
    // Checked first, since a failed request would also upset the counter check below and hide the
    // real cause.
    if (failures > 0) {
        state.SkipWithError("a request brought no answer");
        return;
    }
    // Compares the total over the run: 40 verdicts must have sent 120 requests.
    if (requests != 3 * int(n)) {
        state.SkipWithError("a verdict did not send its three requests");
        return;
    }
    if (loopback) {
        // The counters show what the server stored, so they prove every upload
        // arrived; both stop at 32767.
        const int wrongAfter = lk->text().toInt();
        const int correctAfter = ls->text().toInt();
        // Only the counter of the verdict being timed is compared. From 32760, ten more verdicts
        // are expected to show 32767, not 32770.
        const bool counted = verdict == Verdict::WrongByClick
                                 ? wrongAfter == std::min(32767, wrongBefore + int(n))
                                 : correctAfter == std::min(32767, correctBefore + int(n));
        if (!counted) {
            state.SkipWithError("the counter does not show every verdict the server stored");
            return;
        }
    }
    state.counters["whole_p50_ms"] = percentile(whole, 0.5);
    state.counters["whole_p99_ms"] = percentile(whole, 0.99);
    state.counters["outside_p50_us"] = percentile(outside, 0.5);
    state.counters["outside_p99_us"] = percentile(outside, 0.99);
    state.counters["logic_p50_us"] = percentile(logic, 0.5);
    double sum = 0;
    for (double o : outside)
        sum += o;
    state.counters["outside_mean_us"] = sum / n;
}

// Must follow a successful setUp, because the panels and wrongPosition are read here. The lambdas
// keep plain pointers to the screens, so the rig has to outlive the benchmark run.
void registerAll(Rig &r)
{
    // Manual time makes the library use the value given to SetIterationTime, which leaves out the
    // event processing between verdicts.
    const auto add = [](const std::string &name, auto fn) {
        return benchmark::RegisterBenchmark(name.c_str(), fn)->UseManualTime();
    };
    Screen *first = &r.first;
    const int wrong = first->wrongPosition;
    // The headline: the first-half window, against the server and against instant answers.
    add("verdict/wrong_click/loopback", [=](benchmark::State &s) { runVerdicts(s, *first, wrong, true, Verdict::WrongByClick); })
        ->Unit(benchmark::kMillisecond)->MinTime(3.0);
    add("verdict/wrong_click/instant", [=](benchmark::State &s) { runVerdicts(s, *first, wrong, false, Verdict::WrongByClick); })
        ->Unit(benchmark::kMicrosecond)->MinTime(2.0);
    add("verdict/correct/loopback", [=](benchmark::State &s) { runVerdicts(s, *first, wrong, true, Verdict::Correct); })
        ->Unit(benchmark::kMillisecond)->MinTime(3.0);
    add("verdict/correct/instant", [=](benchmark::State &s) { runVerdicts(s, *first, wrong, false, Verdict::Correct); })
        ->Unit(benchmark::kMicrosecond)->MinTime(2.0);
    // Every panel: a correct verdict draws a new exercise, the costliest part.
    for (auto [half, screen] : {std::pair{1, &r.first}, std::pair{2, &r.second}})
        for (int p = 0; p < screen->window->panels().size(); ++p) {
            const std::string name = "verdict/correct_by_panel/instant/half" + std::to_string(half) + "/pos" +
                                     std::to_string(p) + "/" + screen->window->panels()[p]->metaObject()->className();
            add(name, [=](benchmark::State &s) { runVerdicts(s, *screen, p, false, Verdict::Correct); })
                ->Unit(benchmark::kMicrosecond)->MinTime(0.5);
        }
}

} // namespace

int main(int argc, char **argv)
{
    // Qt reads this variable when QApplication is built, so it must be set earlier. A platform
    // chosen by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    applyArabicLook(app);
    // QApplication has already taken its own switches out of argv and Initialize removes the
    // library's. Whatever is left is unknown and ends the program before a server is started.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    auto r = std::make_unique<Rig>();
    if (!r->setUp())
        return 1;
    // runVerdicts reaches the rig through this global, which does not own it. It is cleared again
    // before the rig is destroyed.
    rig = r.get();
    if (r->first.wrongPosition < 0) {
        std::fprintf(stderr, "verdict_bench: no first-half panel gives a wrong verdict on an empty confirm\n");
        return 1;
    }
    benchmark::AddCustomContext("wrong_click_panel",
                                r->first.window->panels()[r->first.wrongPosition]->metaObject()->className());
    registerAll(*r);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rig = nullptr;
    // Destroys the windows and stops the server while the QApplication still exists, as widgets
    // require.
    r.reset();
    return 0;
}
