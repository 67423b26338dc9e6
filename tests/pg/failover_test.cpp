// A district's failover: two servers on a primary with a synchronous standby, through
// libpq's multi-host URI. The primary is killed in the middle of a class uploading and
// the standby promoted: every count a child was told "OK" about must be on the new
// primary, none invented, and the gap answered with the Arabic refusal only.

#include "server_harness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using namespace harness;
using Clock = std::chrono::steady_clock;

namespace {

std::string readLine(const std::string &file)
{
    std::ifstream in(file);
    std::string value;
    std::getline(in, value);
    return value;
}

// The primary and its standby of tests/pg/replica.sh, stopped and removed at the end.
class Replicas {
public:
    explicit Replicas(std::string folder) : m_folder(std::move(folder)) {}
    ~Replicas() { run("stop"); }
    bool run(const std::string &command) const
    {
        const std::string line =
            std::string(TAMREEN_PG_REPLICA_SCRIPT) + " " + command + " " + m_folder + " >>" + m_folder + "/replica.log 2>&1";
        return std::system(line.c_str()) == 0;
    }
    std::string file(const std::string &name) const { return readLine(m_folder + "/" + name); }
    std::string log() const
    {
        std::ifstream in(m_folder + "/replica.log");
        return {std::istreambuf_iterator<char>(in), {}};
    }

private:
    std::string m_folder;
};

bool postgresInstalled() { return std::filesystem::exists("/usr/lib/postgresql/15/bin/initdb"); }

// What one child's program saw: the last count the server said "OK" to, and the
// highest count it ever sent.
struct Child {
    std::string name, password;
    int acknowledged = 0;
    int sent = 0;
};

constexpr int kSkill = 19;

std::string uploadTarget(const Child &c, int value)
{
    return "/mx/up" + std::to_string(kSkill) + ".php?&username=" + Enc(c.name) + "&password=" + Enc(c.password) +
           "&st_na=" + Enc(c.name) + "&co0=" + std::to_string(value);
}

bool looksArabic(const std::string &body)
{
    // Arabic letters are U+0600..U+06FF: lead bytes 0xD8..0xDB in UTF-8.
    for (unsigned char c : body)
        if (c >= 0xD8 && c <= 0xDB)
            return true;
    return false;
}

} // namespace

TEST(Failover, AcknowledgedCountsSurviveTheLossOfThePrimary)
{
    if (!postgresInstalled())
        GTEST_SKIP() << "PostgreSQL 15 is not installed (apt-get install postgresql)";
    TempDir dir;
    Replicas pg(dir.path().string());
    ASSERT_TRUE(pg.run("start")) << pg.log();
    const std::string primary = "postgresql://tamreen@127.0.0.1:" + pg.file("primary_port") + "/postgres";
    ASSERT_EQ(PostgresScalar(primary, "CREATE DATABASE district ENCODING 'UTF8' TEMPLATE template0"), "");
    // The URI as a district writes it: both hosts, the one that takes writes wins.
    const std::string uri = "postgresql://tamreen@127.0.0.1:" + pg.file("primary_port") + ",127.0.0.1:" +
                            pg.file("standby_port") + "/district?target_session_attrs=read-write&connect_timeout=2";

    std::vector<Child> children(24);
    {
        // Side by side: each add-student hashes its password on its own.
        std::vector<std::thread> adding;
        for (size_t i = 0; i < children.size(); ++i) {
            children[i].name = "تلميذ" + std::to_string(i);
            children[i].password = "kalima-" + std::to_string(i);
            adding.emplace_back([&, i] { AddStudent(uri, children[i].name, 1, children[i].password); });
        }
        for (auto &t : adding)
            t.join();
    }

    ServerProcess servers[2];
    for (int s = 0; s < 2; ++s) {
        const std::string folder = dir.file("server" + std::to_string(s));
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(servers[s].start(uri, folder)) << servers[s].error;
    }

    // Each child's program uploads the next count and, when the answer is not "OK",
    // sends the same count again (a repeat is taken as it stands), as the program's
    // next verdict would after it reads the counts back.
    std::atomic<bool> stop{false};
    std::mutex seenMutex;
    std::set<std::string> refusals;
    std::vector<std::string> strayAnswers;
    std::atomic<long long> firstRefusalMs{-1}, lastRefusalMs{-1}, firstOkAfterKillMs{-1};
    std::atomic<long long> killedAtMs{-1};
    std::atomic<int> refusalCount{0}, unanswered{0};
    std::atomic<int> acknowledgedAfterPromotion{0};
    std::atomic<bool> promoted{false};
    const auto start = Clock::now();
    const auto sinceStart = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    };
    std::vector<std::thread> threads;
    for (size_t i = 0; i < children.size(); ++i) {
        threads.emplace_back([&, i] {
            Child &c = children[i];
            ServerProcess &server = servers[i % 2];
            int next = 1;
            while (!stop) {
                c.sent = std::max(c.sent, next);
                const Response r = Get(server.port(), uploadTarget(c, next));
                if (r.status == 200 && r.body == "OK") {
                    c.acknowledged = next++;
                    if (long long none = -1; killedAtMs >= 0)
                        firstOkAfterKillMs.compare_exchange_strong(none, sinceStart());
                    if (promoted)
                        ++acknowledgedAfterPromotion;
                    continue;
                }
                long long now = sinceStart(), none = -1;
                firstRefusalMs.compare_exchange_strong(none, now);
                lastRefusalMs = now;
                ++(r.status == 0 ? unanswered : refusalCount);
                std::lock_guard lock(seenMutex);
                if (r.status == 0 || r.status >= 500 ? looksArabic(r.body) || r.status == 0 : looksArabic(r.body))
                    refusals.insert(std::to_string(r.status) + " " + r.body);
                else
                    strayAnswers.push_back(std::to_string(r.status) + " " + r.body);
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
    }

    std::this_thread::sleep_for(std::chrono::seconds(4));
    ASSERT_TRUE(pg.run("kill-primary")) << pg.log();
    killedAtMs = sinceStart();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ASSERT_TRUE(pg.run("promote")) << pg.log();
    promoted = true;
    // Until every child has been told "OK" again after the promotion, at most 60 s.
    for (int waited = 0; waited < 600 && acknowledgedAfterPromotion < int(children.size()) * 3; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::this_thread::sleep_for(std::chrono::seconds(2));
    stop = true;
    for (auto &t : threads)
        t.join();

    EXPECT_GE(acknowledgedAfterPromotion.load(), int(children.size()) * 3)
        << "the servers did not come back on the promoted standby";
    // Nothing but "OK" and the Arabic refusal (or no answer while a server waited).
    EXPECT_TRUE(strayAnswers.empty()) << strayAnswers.size() << " answers neither OK nor Arabic, first: "
                                      << (strayAnswers.empty() ? "" : strayAnswers.front());

    // The record on the new primary: what was acknowledged is there, nothing beyond
    // what was sent.
    const std::string promotedUri = "postgresql://tamreen@127.0.0.1:" + pg.file("standby_port") + "/district";
    int acknowledgedTotal = 0;
    for (const Child &c : children) {
        acknowledgedTotal += c.acknowledged;
        const std::string stored = PostgresScalar(
            promotedUri, "SELECT coalesce((SELECT c.value FROM counts c JOIN students s ON s.id = c.student_id "
                         "WHERE s.name = '" + c.name + "' AND c.kind = 0 AND c.skill = " + std::to_string(kSkill) +
                             "), 0)");
        const int value = std::atoi(stored.c_str());
        EXPECT_GE(value, c.acknowledged) << c.name << ": an acknowledged count was lost (" << stored << ")";
        EXPECT_LE(value, c.sent) << c.name << ": a count nobody sent was stored (" << stored << ")";
    }
    // The backup of the new primary, restored as a district tries it, read with `report`:
    // every acknowledged count is in it.
    std::printf("uploads stopped %.1f s after the start\n", double(sinceStart()) / 1000.0);
    ASSERT_TRUE(pg.run("restore")) << pg.log();
    const RunResult report =
        RunCommand({"report", "--db", "postgresql://tamreen@127.0.0.1:" + pg.file("restore_port") + "/district",
                    "--csv"});
    ASSERT_EQ(report.exitCode, 0) << report.err;
    for (const Child &c : children) {
        // CSV rows: student,half,skill,skill_name,correct,wrong,updated_at
        const std::string row = "\n\"" + c.name + "\",1," + std::to_string(kSkill) + ",";
        size_t at = report.out.find(row);
        ASSERT_NE(at, std::string::npos) << c.name << " is missing from the restored copy:\n" << report.out.substr(0, 400);
        at += row.size();
        at = report.out[at] == '"' ? report.out.find("\",", at + 1) + 2 : report.out.find(',', at) + 1;
        EXPECT_GE(std::atoi(report.out.c_str() + at), c.acknowledged) << c.name << " in the restored copy";
    }

    // Between the kill and the first "OK" after it, no count could be stored.
    const double gapSeconds = double(firstOkAfterKillMs - killedAtMs) / 1000.0;
    std::printf("failover: %d uploads acknowledged by %zu children; no upload acknowledged for %.1f s after the "
                "kill (the standby was promoted 2 s after it); %d refusals, %d uploads without an answer, last "
                "refusal %.1f s after the kill\n",
                acknowledgedTotal, children.size(), gapSeconds, refusalCount.load(), unanswered.load(),
                double(lastRefusalMs - killedAtMs) / 1000.0);
    for (const std::string &r : refusals)
        std::printf("  refusal: %s\n", r.c_str());
    RecordProperty("gap_seconds", std::to_string(gapSeconds));
    RecordProperty("acknowledged", acknowledgedTotal);
}
