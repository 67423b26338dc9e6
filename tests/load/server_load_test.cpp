// Load tests of tamreen-server on loopback: many students at once, each doing what the
// program does, through the program's own client code (SkillsClient over libcurl and
// PracticeSession, which runs a verdict's upload and both fetches carrying the password).
//
// One simulated student: sign-in (the login request; pressed again after "no connection"
// or the server's "busy", as a child would), the hand-over of the practice window (its fetches, in the window's
// order), a number of verdicts on skills of its half, and sign-out, which is the exit
// button: it ends the program and sends nothing.
//
// The sizes follow the processors this test may run on, and the environment overrides
// them, so a longer run needs no rebuild (tests/load/README.md). The test judges what
// matters: no count lost, no wrong answer, memory bounded. A request that gets no answer
// within the program's time-out on a busy machine is pressed again, as a child would, and
// counted; how long anything took is only printed.

#include "server_harness.h"
#include "texts.h" // the server's own answers

#include "practice/drawing.h"
#include "practice/practice_session.h"
#include "practice/texts.h"
#include "server/skills_client.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <sched.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <barrier>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

using namespace tamreen;
using namespace std::chrono_literals;

namespace {

int envInt(const char *name, int fallback)
{
    const char *value = std::getenv(name);
    if (!value || !*value)
        return fallback;
    return std::max(1, std::atoi(value));
}

// The processors this process may run on (taskset and cgroups narrow them; nproc counts
// the same), not the machine's.
int usableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return int(std::max(1u, std::thread::hardware_concurrency()));
    return std::max(1, CPU_COUNT(&set));
}

// 25 students a processor, 50 to 200: a class of 200 on a school's server, 50 on two
// cores. Each round holds about 10,000 verdicts either way, so a leak of a few hundred
// bytes a request still shows in the memory bound.
struct Plan {
    int students = envInt("TAMREEN_LOAD_STUDENTS", std::clamp(25 * usableProcessors(), 50, 200));
    int verdicts = envInt("TAMREEN_LOAD_VERDICTS", std::max(50, 10'000 / students));
    int rounds = envInt("TAMREEN_LOAD_ROUNDS", 2);          // the first is the warm-up
    int killRounds = envInt("TAMREEN_LOAD_KILL_ROUNDS", 1); // each with a SIGKILL in its middle
    // A safety net only: a student still not through by then is reported, not waited for.
    std::chrono::seconds deadline{envInt("TAMREEN_LOAD_DEADLINE", 420)};
};

// The program's own defaults (settings.ini): 15 s per request, 5 s to connect.
constexpr int kRequestTimeout = 15;
constexpr int kConnectTimeout = 5;

QString text(const char *utf8) { return QString::fromUtf8(utf8); }

struct Student {
    std::string name;
    std::string password;
    int half;
    int offset() const { return half == 1 ? 18 : 17; }
    int skills() const { return half == 1 ? 9 : 12; }
};

std::vector<Student> makeStudents(int count)
{
    std::vector<Student> students;
    for (int i = 0; i < count; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "%03d", i);
        // Arabic names with a space, passwords with characters that would split a query.
        students.push_back({std::string("طالب ") + number, std::string("كلمة&") + number + "+=#", 1 + i % 2});
    }
    return students;
}

harness::RunResult addStudent(const std::string &db, const Student &s)
{
    return harness::RunCommand({"add-student", "--db", db, "--name", s.name, "--half", std::to_string(s.half)},
                               s.password + "\n");
}

// Creates the students through add-student, as a school would, several at a time
// (each one runs Argon2id). The first alone: several commands creating a new
// database at once lose students (StudentsAddedAtOnceToANewDatabaseAreAllThere).
void addStudents(const std::string &db, const std::vector<Student> &students)
{
    const auto first = addStudent(db, students.front());
    ASSERT_EQ(first.exitCode, 0) << first.err;
    std::atomic<size_t> next{1};
    std::atomic<int> failures{0};
    std::mutex errorLock;
    std::string firstError;
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 2u, 16u);
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w)
        pool.emplace_back([&] {
            for (size_t i; (i = next++) < students.size();) {
                const auto r = addStudent(db, students[i]);
                if (r.exitCode != 0) {
                    ++failures;
                    std::lock_guard lock(errorLock);
                    if (firstError.empty())
                        firstError = r.err;
                }
            }
        });
    for (auto &t : pool)
        t.join();
    ASSERT_EQ(failures.load(), 0) << firstError;
}

class RecordedMessages : public Messages {
public:
    void show(const QString &t) override { shown << t; }
    QStringList shown;
};

// The practice window as the session sees it, without widgets.
class ScreenStandIn : public PracticeScreenView {
public:
    int listPosition() const override { return position; }
    QString userName() const override { return l; }
    QString password() const override { return l1; }
    void setCorrectCounter(const QString &t) override { ls = t; }
    void setWrongCounter(const QString &t) override { lk = t; }
    void hideAllPanels() override {}
    bool showPanelAndGenerate(int) override { return true; }

    int position = 0;
    QString l, l1, ls, lk;
};

// What one student saw: per kind and skill, the last count the server acknowledged and
// the highest it was sent; and whatever went wrong.
struct Ledger {
    std::array<int, kSkillCount> acknowledged[2];
    std::array<int, kSkillCount> sent[2];
    int uploads = 0, saved = 0, noConnection = 0, loginRetries = 0, loginBusy = 0, uploadBusy = 0;
    int refused = 0;              // the server's own "not stored" (its database away), which the child sees
    int handOverRetries = 0;      // sign-ins pressed again after a fetch of the hand-over got no answer
    int failedWhileUp = 0;        // "no connection" for a verdict begun with the server running
    double longestFailure = 0;    // seconds, of those verdicts
    double longestVerdict = 0;    // seconds, of all verdicts
    std::vector<std::string> problems;

    Ledger()
    {
        for (int k = 0; k < 2; ++k) {
            acknowledged[k].fill(-1);
            sent[k].fill(-1);
        }
    }
    void problem(const std::string &what)
    {
        if (problems.size() < 5)
            problems.push_back(what);
    }
};

using Clock = std::chrono::steady_clock;

struct Totals {
    explicit Totals(size_t students) : practising(std::ptrdiff_t(students)) {}
    std::atomic<int> saved{0};
    std::atomic<int> signedIn{0};
    // The class signs in, then practises together.
    std::barrier<> practising;
    // Set around a kill: down from just before it until the new server listens.
    std::atomic<bool> down{false};
    std::atomic<Clock::rep> upSince{0};
    // The database itself goes away for a moment: its refusals are counted, not faults.
    bool refusalsExpected = false;
    bool up(Clock::time_point begun) const
    {
        return !down && begun.time_since_epoch().count() > upSince.load();
    }
};

std::string utf8(const QString &s) { return s.toStdString(); }

// One student's session from sign-in to sign-out.
void practise(const Student &s, const std::string &base, int verdicts, uint64_t seed, Ledger &ledger, Totals &totals,
              std::chrono::steady_clock::time_point deadline)
{
    CurlHttpGet http(kRequestTimeout, kConnectTimeout);
    SkillsClient client(http, QString::fromStdString(base));
    const QString name = QString::fromStdString(s.name), password = QString::fromStdString(s.password);
    const QString half = QString::number(s.half);

    RecordedMessages messages;
    ScreenStandIn screen;
    SeededRandomSource source(seed);
    Drawing drawing(source);
    PracticeSession session(client, messages, screen, drawing, s.offset());

    // Sign-in and hand-over as the login does it: Form3 fetches at its load (with the
    // labels still empty), Form5 when `l` is written; both when `l1` is written. A fetch
    // without an answer makes the login say "no connection"; the child presses it again,
    // and the window, already made, fetches both counts again.
    std::mt19937_64 child(seed ^ 0x5eed);
    const auto giveUp = [&](const std::string &why) {
        ledger.problem(why);
        totals.practising.arrive_and_drop();
    };
    for (bool windowMade = false;;) {
        for (;;) {
            const ServerAnswer answer = client.SendLogin(name, password);
            if (answer.ok && answer.text == half)
                break;
            // nginx's page for a server that did not answer in time: shown like a refusal,
            // and the child presses the button again (counted with the busy answers).
            const bool frontPage =
                totals.refusalsExpected && answer.ok && answer.text.startsWith(QLatin1String("<html>"));
            if (answer.ok && !frontPage && answer.text != text(backend::texts::kServerBusy))
                return giveUp("login answered " + utf8(answer.text));
            ++(answer.ok ? ledger.loginBusy : ledger.loginRetries);
            if (std::chrono::steady_clock::now() > deadline)
                return giveUp("no login before the deadline");
            // The child reads the message, closes it and presses the button again.
            std::this_thread::sleep_for(std::chrono::milliseconds(200 + child() % 800));
        }
        session.setHandingOver(true);
        if (!windowMade) {
            if (s.half == 1) {
                session.ur1();
                session.ur2();
            }
            session.SelectSkill();
            screen.l = name;
            if (s.half == 2)
                session.identityChanged();
            screen.l1 = password;
            windowMade = true;
        }
        session.identityChanged();
        if (!session.requestFailed())
            break;
        ++ledger.handOverRetries;
        if (std::chrono::steady_clock::now() > deadline)
            return giveUp("no hand-over answered before the deadline");
        std::this_thread::sleep_for(std::chrono::milliseconds(200 + child() % 800));
    }
    session.setHandingOver(false);
    ++totals.signedIn;
    totals.practising.arrive_and_wait();

    std::mt19937_64 choices(seed);
    const QString kSavedText = text(texts::kSaved), kNoConnection = text(texts::kNoConnection);
    const QString kStoreFailed = text(backend::texts::kStoreFailed);
    for (int v = 0; v < verdicts; ++v) {
        screen.position = int(choices() % uint64_t(s.skills()));
        session.SelectSkill(); // choosing the skill in Co
        const int skill = s.offset() + screen.position;
        const bool correct = choices() % 2 == 0;
        const int k = correct ? 0 : 1;
        // After "no connection" the child answers the next exercise of the same skill
        // alike, until one is saved: each try is a verdict of its own, counted on.
        for (bool saved = false; !saved;) {
            if (std::chrono::steady_clock::now() > deadline)
                return ledger.problem("a verdict still not saved at the deadline");
            Counts &mine = correct ? session.CorrectCounts : session.WrongCounts;
            const int other = (correct ? session.WrongCounts : session.CorrectCounts)[size_t(skill)];
            const int count = std::min(32767, mine[size_t(skill)] + 1);

            messages.shown.clear();
            const auto begun = Clock::now();
            const bool serverUp = totals.up(begun);
            session.ApplyVerdict(correct);
            ++ledger.uploads;

            // A count sent at or below one the server already acknowledged would overwrite it.
            if (count <= ledger.acknowledged[k][size_t(skill)])
                ledger.problem("sent " + std::to_string(count) + " for skill " + std::to_string(skill) +
                               " after the server had acknowledged " +
                               std::to_string(ledger.acknowledged[k][size_t(skill)]));
            ledger.sent[k][size_t(skill)] = std::max(ledger.sent[k][size_t(skill)], count);

            const QString verdictText = text(correct ? texts::kCorrect : texts::kWrong);
            if (messages.shown.value(0) != verdictText)
                ledger.problem("first message " + utf8(messages.shown.value(0)));
            const QString outcome = messages.shown.value(1);
            if (outcome == kSavedText) {
                ++ledger.saved;
                ++totals.saved;
                saved = true;
                // The server counts the verdicts it received: one more than it held, which
                // is below the screen's count when a verdict of a "no connection" never
                // reached it. Fetched back, the screen shows that; when the fetch got no
                // answer, the screen keeps its own count and the server holds at least one more.
                const int before = std::max(0, ledger.acknowledged[k][size_t(skill)]);
                const bool fetched = messages.shown.value(2) != kNoConnection;
                if (fetched && (mine[size_t(skill)] <= before || mine[size_t(skill)] > count))
                    ledger.problem("after saving " + std::to_string(count) + " the screen holds " +
                                   std::to_string(mine[size_t(skill)]) + ", the server had acknowledged " +
                                   std::to_string(before));
                ledger.acknowledged[k][size_t(skill)] = fetched ? mine[size_t(skill)] : before + 1;
                // The other count comes back as the server holds it: never below what it
                // acknowledged. (A raise the server never stored, its upload cut off by a
                // kill, is replaced by the stored value: the child was told "no connection".)
                const int o = 1 - k;
                const int otherNow = (correct ? session.WrongCounts : session.CorrectCounts)[size_t(skill)];
                const int otherAcked = std::max(0, ledger.acknowledged[o][size_t(skill)]);
                if (otherNow < otherAcked || otherNow > std::max({otherAcked, ledger.sent[o][size_t(skill)], other}))
                    ledger.problem("the other count of skill " + std::to_string(skill) + " went from " +
                                   std::to_string(other) + " to " + std::to_string(otherNow) + ", acknowledged " +
                                   std::to_string(otherAcked));
            } else if (outcome == kNoConnection) {
                ++ledger.noConnection;
            } else if (outcome == text(backend::texts::kServerBusy)) {
                // More full password checks at once from one address than its share of the
                // hashing queue (after a restart every student needs one): refused at once,
                // nothing stored, and the child answers the next exercise of the skill.
                ++ledger.uploadBusy;
                std::this_thread::sleep_for(100ms); // the child reads the message
            } else if (totals.refusalsExpected &&
                       (outcome == kStoreFailed || outcome == QLatin1String("internal error"))) {
                ++ledger.refused;
                std::this_thread::sleep_for(100ms);
            } else {
                ledger.problem("upload answered " + utf8(outcome));
            }
            if (messages.shown.size() > 2 && messages.shown.value(2) != kNoConnection)
                ledger.problem("third message " + utf8(messages.shown.value(2)));
            if (messages.shown.count(kNoConnection) > 1)
                ledger.problem("\"no connection\" shown twice in one verdict");
            ledger.longestVerdict =
                std::max(ledger.longestVerdict, std::chrono::duration<double>(Clock::now() - begun).count());
            if (messages.shown.contains(kNoConnection)) {
                // Begun and ended with the server running: a request that timed out.
                if (serverUp && totals.up(begun)) {
                    ++ledger.failedWhileUp;
                    ledger.longestFailure =
                        std::max(ledger.longestFailure, std::chrono::duration<double>(Clock::now() - begun).count());
                }
                std::this_thread::sleep_for(100ms); // the child reads the message
            }
        }
    }
    // Sign-out: the exit button ends the program; nothing is sent.
}

// Every student at once; returns their ledgers. `during` runs beside them.
std::vector<Ledger> round(const std::vector<Student> &students, const std::string &base, const Plan &plan, int number,
                          Totals &totals, const std::function<void()> &during = {})
{
    std::vector<Ledger> ledgers(students.size());
    const int verdicts = plan.verdicts;
    const auto deadline = std::chrono::steady_clock::now() + plan.deadline;
    std::barrier start(std::ptrdiff_t(students.size()) + 1);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < students.size(); ++i)
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            practise(students[i], base, verdicts, uint64_t(number) * 1000003u + i, ledgers[i], totals, deadline);
        });
    start.arrive_and_wait();
    std::thread beside;
    if (during)
        beside = std::thread(during);
    for (auto &t : threads)
        t.join();
    if (beside.joinable())
        beside.join();
    return ledgers;
}

// Merges a round's ledgers into the running ones (counts go on across rounds).
void merge(std::vector<Ledger> &all, const std::vector<Ledger> &round)
{
    for (size_t i = 0; i < all.size(); ++i) {
        for (int k = 0; k < 2; ++k)
            for (int s = 0; s < kSkillCount; ++s) {
                if (round[i].acknowledged[k][s] >= 0)
                    all[i].acknowledged[k][s] = round[i].acknowledged[k][s];
                all[i].sent[k][s] = std::max(all[i].sent[k][s], round[i].sent[k][s]);
            }
        all[i].uploads += round[i].uploads;
        all[i].saved += round[i].saved;
        all[i].noConnection += round[i].noConnection;
        all[i].loginRetries += round[i].loginRetries;
        all[i].loginBusy += round[i].loginBusy;
        all[i].handOverRetries += round[i].handOverRetries;
        all[i].failedWhileUp += round[i].failedWhileUp;
        for (const auto &p : round[i].problems)
            all[i].problem(p);
    }
}

// One CSV line into cells (quotes as RFC 4180 writes them).
std::vector<std::string> csvCells(const std::string &line)
{
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"')
                cells.back() += line[++i];
            else if (c == '"')
                quoted = false;
            else
                cells.back() += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            cells.emplace_back();
        } else if (c != '\r') {
            cells.back() += c;
        }
    }
    return cells;
}

// The database's counts, read by `report --csv` from the file itself: name -> skill ->
// (correct, wrong).
std::map<std::string, std::map<int, std::pair<int, int>>> databaseCounts(const std::string &db)
{
    std::map<std::string, std::map<int, std::pair<int, int>>> counts;
    const auto r = harness::RunCommand({"report", "--db", db, "--csv"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::istringstream lines(r.out);
    std::string line;
    std::getline(lines, line); // header
    while (std::getline(lines, line)) {
        const auto cells = csvCells(line);
        if (cells.size() < 7)
            continue;
        counts[cells[0]][std::stoi(cells[2])] = {std::stoi(cells[4]), std::stoi(cells[5])};
    }
    return counts;
}

// Every acknowledged count is in the database: exactly it when nothing later was sent,
// else between it and the highest sent (an upload cut off by a kill may or may not
// have been stored).
void expectAcknowledgedCountsStored(const std::string &db, const std::vector<Student> &students,
                                    const std::vector<Ledger> &ledgers)
{
    const auto stored = databaseCounts(db);
    int checked = 0, mismatches = 0;
    for (size_t i = 0; i < students.size(); ++i) {
        const auto it = stored.find(students[i].name);
        ASSERT_NE(it, stored.end()) << students[i].name << " is not in the report";
        for (int k = 0; k < 2; ++k)
            for (int s = 0; s < kSkillCount; ++s) {
                const int acked = ledgers[i].acknowledged[k][s];
                if (acked < 0)
                    continue;
                ++checked;
                const auto row = it->second.find(s);
                const int held = row == it->second.end() ? 0 : (k == 0 ? row->second.first : row->second.second);
                const int highest = ledgers[i].sent[k][s];
                if (held < acked || held > highest) {
                    if (++mismatches <= 10)
                        ADD_FAILURE() << students[i].name << " skill " << s << (k == 0 ? " correct" : " wrong")
                                      << ": the database holds " << held << ", acknowledged " << acked
                                      << ", highest sent " << highest;
                }
            }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(checked, 0);
    std::printf("checked %d acknowledged counts against the database\n", checked);
}

int sum(const std::vector<Ledger> &ledgers, int Ledger::*field)
{
    int n = 0;
    for (const auto &l : ledgers)
        n += l.*field;
    return n;
}

void expectNoProblems(const std::vector<Student> &students, const std::vector<Ledger> &ledgers)
{
    int shown = 0;
    for (size_t i = 0; i < students.size(); ++i)
        for (const auto &p : ledgers[i].problems)
            if (shown++ < 20)
                ADD_FAILURE() << students[i].name << ": " << p;
    EXPECT_EQ(shown, 0);
}

struct Timer {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    double seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }
};

// A school adds its students with several add-student commands at once, the first of
// them creating the database. Every command must succeed and every student be in the
// file: making a new file from several processes at once once failed with "database
// is locked", or took a half-made schema for another program's.
TEST(ServerLoad, StudentsAddedAtOnceToANewDatabaseAreAllThere)
{
    const auto students = makeStudents(16);
    int lost = 0, refused = 0;
    std::string refusal;
    for (int run = 0; run < 10; ++run) {
        harness::TempDir dir;
        const std::string db = harness::NewDatabase(dir);
        std::vector<harness::RunResult> results(students.size());
        std::vector<std::thread> commands;
        for (size_t i = 0; i < students.size(); ++i)
            commands.emplace_back([&, i] { results[i] = addStudent(db, students[i]); });
        for (auto &c : commands)
            c.join();
        const auto stored = databaseCounts(db);
        for (size_t i = 0; i < students.size(); ++i) {
            if (results[i].exitCode != 0) {
                ++refused;
                refusal = results[i].err;
            } else if (!stored.count(students[i].name)) {
                ++lost;
            }
        }
    }
    EXPECT_EQ(lost, 0) << "in 10 runs of 16 add-student at once on a new database, " << lost
                       << " said \"added student\" and exited 0, and their student is not in the file";
    EXPECT_EQ(refused, 0) << "in 10 runs of 16 add-student at once on a new database, " << refused
                          << " failed: " << refusal;
}

TEST(ServerLoad, ManyStudentsAtOnceEveryCountStoredMemoryBounded)
{
    const Plan plan;
    harness::TempDir dir;
    const std::string db = harness::NewDatabase(dir);
    const auto students = makeStudents(plan.students);
    Timer setup;
    addStudents(db, students);
    std::printf("%d students added in %.1f s\n", plan.students, setup.seconds());

    harness::ServerProcess server;
    ASSERT_TRUE(server.start(db, dir.path().string())) << server.error;
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port()) + "/";

    std::vector<Ledger> all(students.size());
    std::vector<harness::ProcessMemory> memory;
    for (int r = 0; r < plan.rounds; ++r) {
        Timer t;
        Totals totals(students.size());
        const auto ledgers = round(students, base, plan, r, totals);
        merge(all, ledgers);
        ASSERT_TRUE(server.running()) << "the server ended in round " << r;
        memory.push_back(harness::MemoryOf(server.pid()));
        std::printf("round %d%s: %d students, %d verdicts in %.1f s, %d saved, %d logins answered \"busy\" and "
                    "pressed again; got no answer within the time-out: %d logins, %d hand-overs, %d verdicts "
                    "(each pressed again); server VmRSS %ld KiB, VmHWM %ld KiB\n",
                    r, r == 0 ? " (warm-up)" : "", plan.students, sum(ledgers, &Ledger::uploads), t.seconds(),
                    sum(ledgers, &Ledger::saved), sum(ledgers, &Ledger::loginBusy), sum(ledgers, &Ledger::loginRetries),
                    sum(ledgers, &Ledger::handOverRetries), sum(ledgers, &Ledger::noConnection), memory.back().rssKiB,
                    memory.back().hwmKiB);
        std::fflush(stdout);
        // Every verdict the students set out to give is stored in the end; one that got no
        // answer on a busy machine was given again and is counted above.
        EXPECT_EQ(sum(ledgers, &Ledger::saved), plan.students * plan.verdicts) << "round " << r;
    }
    expectNoProblems(students, all);

    // No growth without bound: the last round ends where the warm-up ended, give or take
    // what the allocator keeps of its arenas (a leak of even 100 bytes a request shows as
    // 3 MB a round of 200 x 50 verdicts).
    // Under AddressSanitizer freed memory waits in a quarantine of hundreds of MB, so
    // the peak says nothing about the server itself there; the plain build checks it.
#if defined(__SANITIZE_ADDRESS__)
    const bool measurable = false;
#else
    const bool measurable = true;
#endif
    if (plan.rounds >= 2 && measurable) {
        const harness::ProcessMemory warm = memory.front(), last = memory.back();
        ASSERT_GT(warm.rssKiB, 0);
        const long allowed = warm.rssKiB / 10 + 8 * 1024;
        EXPECT_LE(last.rssKiB - warm.rssKiB, allowed)
            << "VmRSS after the warm-up " << warm.rssKiB << " KiB, after round " << plan.rounds - 1 << " "
            << last.rssKiB << " KiB";
        // The peak is mostly the password checks' buffers (64 MiB each, a few at once): a
        // buffer being freed and the next one made can meet for an instant, one more than
        // the warm-up happened to see. Growth beyond that is the server's own.
        constexpr long kOneHashKiB = 64 * 1024;
        EXPECT_LE(last.hwmKiB - warm.hwmKiB, allowed + kOneHashKiB)
            << "VmHWM after the warm-up " << warm.hwmKiB << " KiB, at the end " << last.hwmKiB << " KiB";
    }

    EXPECT_EQ(server.stop(), 0) << "the server did not stop cleanly";
    expectAcknowledgedCountsStored(db, students, all);
}

TEST(ServerLoad, SigkillInTheMiddleLosesNoAcknowledgedCount)
{
    const Plan plan;
    harness::TempDir dir;
    const std::string db = harness::NewDatabase(dir);
    const auto students = makeStudents(plan.students);
    addStudents(db, students);

    harness::ServerProcess server;
    ASSERT_TRUE(server.start(db, dir.path().string())) << server.error;
    // The same port after each restart, so the students' program needs no new address.
    const int port = server.port();
    const std::string base = "http://127.0.0.1:" + std::to_string(port) + "/";
    const std::vector<std::string> samePort{"--listen", "127.0.0.1:" + std::to_string(port)};

    std::vector<Ledger> all(students.size());
    for (int r = 0; r < plan.killRounds; ++r) {
        Timer t;
        Totals totals(students.size());
        std::atomic<bool> killed{false};
        Clock::time_point restartedAt;
        std::string restartError;
        const int expected = plan.students * plan.verdicts;
        // Killed once every student is practising and a third of the verdicts are saved;
        // back after half a second, on the same port.
        const auto killer = [&] {
            const auto end = std::chrono::steady_clock::now() + 90s;
            while ((totals.signedIn < plan.students || totals.saved < expected / 3) &&
                   std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(2ms);
            totals.down = true;
            server.kill();
            killed = true;
            std::printf("round %d: SIGKILL after %d saved verdicts (%.1f s)\n", r, totals.saved.load(), t.seconds());
            std::this_thread::sleep_for(500ms);
            if (!server.start(db, dir.path().string(), samePort))
                restartError = server.error;
            restartedAt = Clock::now();
            totals.upSince = restartedAt.time_since_epoch().count();
            totals.down = false;
        };
        const auto ledgers = round(students, base, plan, 100 + r, totals, killer);
        merge(all, ledgers);
        ASSERT_TRUE(killed);
        ASSERT_TRUE(restartError.empty()) << "restart: " << restartError;
        double longest = 0;
        for (const auto &l : ledgers)
            longest = std::max(longest, l.longestFailure);
        std::printf("round %d: %d students, %d verdicts in %.1f s, %d saved, %d uploads without an answer, %d answered \"busy\", %d logins "
                    "and %d hand-overs pressed again; with the restarted server running %d verdicts got "
                    "\"no connection\" (the longest took %.1f s)\n",
                    r, plan.students, sum(ledgers, &Ledger::uploads), t.seconds(), sum(ledgers, &Ledger::saved),
                    sum(ledgers, &Ledger::noConnection), sum(ledgers, &Ledger::uploadBusy),
                    sum(ledgers, &Ledger::loginRetries) + sum(ledgers, &Ledger::loginBusy),
                    sum(ledgers, &Ledger::handOverRetries), sum(ledgers, &Ledger::failedWhileUp), longest);
        std::fflush(stdout);
        // The kill cut some verdicts off; given again, every one was stored in the end.
        EXPECT_GT(sum(ledgers, &Ledger::noConnection), 0) << "the kill was not felt";
        EXPECT_EQ(sum(ledgers, &Ledger::saved), expected);
    }
    expectNoProblems(students, all);

    // The last word is a kill too: what was acknowledged is on disk without a clean stop.
    server.kill();
    expectAcknowledgedCountsStored(db, students, all);
}

// nginx in front of several servers on a free loopback port, running deploy/nginx.conf
// itself: only its ports and nginx's own files are changed (tools/nginx_district.sh).
class Nginx {
public:
    bool start(const std::string &folder, const std::vector<int> &upstreams)
    {
        m_folder = folder;
        port = freePort();
        std::string command = std::string(TAMREEN_NGINX_SCRIPT) + " " + folder + " " + std::to_string(port);
        for (int p : upstreams)
            command += " " + std::to_string(p);
        if (std::system(command.c_str()) != 0)
            return false;
        m_pid = fork();
        if (m_pid == 0) {
            const std::string config = folder + "/nginx.conf", err = folder + "/nginx-error.log";
            execl("/usr/sbin/nginx", "nginx", "-e", err.c_str(), "-p", folder.c_str(), "-c", config.c_str(),
                  static_cast<char *>(nullptr));
            _exit(127);
        }
        // Up once it answers.
        for (int i = 0; i < 200; ++i) {
            if (harness::Get(port, "/aaxx/msg.php?&st_na=msg").status == 200)
                return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }
    ~Nginx()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGQUIT);
            int status;
            waitpid(m_pid, &status, 0);
        }
    }
    int port = 0;

private:
    static int freePort()
    {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
        socklen_t length = sizeof addr;
        getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &length);
        close(fd);
        return ntohs(addr.sin_port);
    }
    std::string m_folder;
    pid_t m_pid = -1;
};

// A PostgreSQL cluster of the test's own, since it is restarted in the middle.
struct PrivateCluster {
    explicit PrivateCluster(std::string folder) : folder(std::move(folder))
    {
        started = std::system((script() + " start " + this->folder + " >/dev/null").c_str()) == 0;
        std::ifstream in(this->folder + "/uri");
        std::getline(in, uri);
    }
    ~PrivateCluster() { std::system((script() + " stop " + folder).c_str()); }
    bool restart() const { return std::system((script() + " restart " + folder).c_str()) == 0; }
    static std::string script() { return TAMREEN_PG_CLUSTER_SCRIPT; }
    std::string folder, uri;
    bool started = false;
};

// A district: three servers on one PostgreSQL behind nginx, the class practising
// through it. One server is SIGKILLed in the middle, later PostgreSQL itself is
// restarted; every count answered "OK" is in the database afterwards, and none is
// there beyond what was sent.
TEST(ServerLoad, DistrictThreeServersBehindNginxLoseNoAcknowledgedCount)
{
    if (access("/usr/sbin/nginx", X_OK) != 0 || access("/usr/lib/postgresql/15/bin/initdb", X_OK) != 0)
        GTEST_SKIP() << "needs nginx (nginx-light) and PostgreSQL 15 (postgresql)";
    Plan plan;
    // Sized from the machine: a busy two-core machine gets fewer verdicts per student.
    plan.verdicts = envInt("TAMREEN_LOAD_VERDICTS", usableProcessors() >= 8 ? 40 : 15);
    harness::TempDir dir;
    PrivateCluster pg(dir.file("pg"));
    ASSERT_TRUE(pg.started) << "cannot start PostgreSQL (tests/pg/cluster.sh)";
    const std::string db = pg.uri;
    const auto students = makeStudents(plan.students);
    addStudents(db, students);

    std::vector<std::unique_ptr<harness::ServerProcess>> servers;
    std::vector<int> ports;
    for (int i = 0; i < 3; ++i) {
        const std::string folder = dir.file("server" + std::to_string(i));
        std::filesystem::create_directory(folder);
        servers.push_back(std::make_unique<harness::ServerProcess>());
        // As the deployment guide starts them behind nginx.
        ASSERT_TRUE(servers.back()->start(db, folder, {"--trusted-proxy", "127.0.0.1", "--max-connections-per-address", "0"}))
            << servers.back()->error;
        ports.push_back(servers.back()->port());
    }
    Nginx nginx;
    ASSERT_TRUE(nginx.start(dir.path().string(), ports)) << "nginx did not start; see nginx-error.log";
    const std::string base = "http://127.0.0.1:" + std::to_string(nginx.port) + "/";

    // What the shipped configuration promises besides passing requests on: the health
    // check reads the message of the day, and each server sees the child's own address.
    ASSERT_EQ(harness::RunCommand({"set-message", "--db", db, "district"}).exitCode, 0);
    const auto health = harness::Get(nginx.port, "/health");
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(health.body, "district");
    ASSERT_EQ(harness::GetFrom("127.0.0.7", nginx.port, "/mmxx/login.php?&username=nobody7&password=x").status, 200);
    // The line is written once the answer is on its way: look again for a while.
    bool forwarded = false;
    for (int i = 0; i < 100 && !forwarded; ++i) {
        for (const auto &server : servers)
            forwarded = forwarded || server->accessLog().find(" 127.0.0.7 ") != std::string::npos;
        if (!forwarded)
            std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(forwarded) << "no server logged the address nginx forwarded for";

    Timer t;
    Totals totals(students.size());
    totals.refusalsExpected = true;
    const int expected = plan.students * plan.verdicts;
    bool restarted = false;
    const auto faults = [&] {
        const auto waitSaved = [&](int n) {
            const auto end = std::chrono::steady_clock::now() + 120s;
            while (totals.saved < n && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(2ms);
        };
        waitSaved(expected / 3);
        servers[1]->kill();
        std::printf("SIGKILL of one server after %d saved verdicts (%.1f s)\n", totals.saved.load(), t.seconds());
        waitSaved(2 * expected / 3);
        std::printf("PostgreSQL restart after %d saved verdicts (%.1f s)\n", totals.saved.load(), t.seconds());
        restarted = pg.restart();
    };
    const auto ledgers = round(students, base, plan, 7, totals, faults);
    ASSERT_TRUE(restarted) << "PostgreSQL did not come back";
    std::printf("%d verdicts in %.1f s: %d saved, %d refused by a server (database away), %d without an answer "
                "(the student went on, as a child would); logins pressed again: %d after no answer, %d after "
                "\"busy\" or an error page of nginx, %d after a hand-over without an answer\n",
                sum(ledgers, &Ledger::uploads), t.seconds(), sum(ledgers, &Ledger::saved),
                sum(ledgers, &Ledger::refused), sum(ledgers, &Ledger::noConnection),
                sum(ledgers, &Ledger::loginRetries), sum(ledgers, &Ledger::loginBusy),
                sum(ledgers, &Ledger::handOverRetries));
    // What nginx saw go wrong, for the record (a killed server's refused connections).
    {
        std::ifstream log(dir.file("nginx-error.log"));
        std::map<std::string, int> kinds;
        for (std::string line; std::getline(log, line);) {
            // "... [error] 12#12: *345 connect() failed (111: ...) while ..., client: ..."
            const size_t star = line.find(": *");
            const size_t at = star == std::string::npos ? std::string::npos : line.find(' ', star + 3);
            if (at == std::string::npos)
                continue;
            const size_t comma = line.find(", client", at);
            ++kinds[line.substr(at + 1, std::min<size_t>(comma == std::string::npos ? 100 : comma - at - 1, 100))];
        }
        for (const auto &[kind, n] : kinds)
            std::printf("nginx: %d x %s\n", n, kind.c_str());
    }
    // Every verdict saved in the end; the tries that were refused or unanswered came on top.
    EXPECT_GE(sum(ledgers, &Ledger::uploads), expected);
    EXPECT_EQ(sum(ledgers, &Ledger::saved), expected);
    EXPECT_TRUE(servers[0]->running() && servers[2]->running());
    expectNoProblems(students, ledgers);
    expectAcknowledgedCountsStored(db, students, ledgers);
}

} // namespace
