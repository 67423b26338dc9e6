// Floods against the real tamreen-server: thousands of connections that never finish
// their request, and requests whose headers or body never end. The students' own
// requests must still be answered, and the server's memory must stay bounded.

#include "server_harness.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using namespace harness;

namespace {

constexpr size_t kMiB = 1024 * 1024;

// Sends `head`, then `piece` over and over until `total` bytes have gone or the server
// stops taking them; the bytes sent.
size_t flood(int port, const std::string &head, const std::string &piece, size_t total)
{
    const int fd = Connect(port);
    if (fd < 0)
        return 0;
    size_t sent = 0;
    if (SendAll(fd, head)) {
        sent = head.size();
        while (sent < total && SendAll(fd, piece))
            sent += piece.size();
    }
    close(fd);
    return sent;
}

std::string request(const std::string &target)
{
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
}

} // namespace

// 2,000 connections each send half a request line and wait. They come from 127.0.0.1
// with the per-address limit lifted, so that the server really holds all of them (the
// limit would otherwise turn most away, which is another test's matter); the student
// comes from 127.0.0.2, as a child's computer is not the flooding one.
TEST(ServerFlood, HalfOpenConnectionsLeaveTheStudentsServed)
{
    constexpr size_t kIdle = 2000;
    rlimit lim{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &lim), 0);
    lim.rlim_cur = lim.rlim_max;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lim), 0);
    ASSERT_GE(lim.rlim_cur, kIdle + 200) << "the hard limit of open files is too low for this test";

    TempDir dir;
    const std::string db = dir.file("school.db");
    AddStudent(db, "ali", 1, "secret1");
    ServerProcess server;
    ASSERT_TRUE(server.start(db, dir.path().string(), {"--max-connections-per-address", "0", "--idle-seconds", "300"}))
        << server.error;
    const size_t filesBefore = OpenFiles(server.pid());

    std::vector<int> idle;
    for (size_t i = 0; i < kIdle; ++i) {
        const int fd = Connect(server.port());
        ASSERT_GE(fd, 0) << "connection " << i;
        ASSERT_TRUE(SendAll(fd, "GET /aaxx/msg.php?&st_na=ms"));
        idle.push_back(fd);
    }
    // Every one of them is held by the server before the student comes.
    for (int i = 0; i < 3000 && OpenFiles(server.pid()) < filesBefore + kIdle; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_GE(OpenFiles(server.pid()), filesBefore + kIdle);
    std::printf("server VmRSS with %zu idle connections: %ld KiB\n", kIdle, MemoryOf(server.pid()).rssKiB);

    const char *student = "127.0.0.2";
    const auto login = SendRaw(server.port(), request("/mmxx/login.php?&username=ali&password=secret1"), "127.0.0.1",
                               student);
    EXPECT_EQ(login.status, 200);
    EXPECT_EQ(login.body, "1");
    const auto upload = SendRaw(server.port(),
                                request("/mx/up20.php?&username=ali&password=secret1&st_na=ali&co0=1"), "127.0.0.1",
                                student);
    EXPECT_EQ(upload.body, "OK");
    const auto upload2 = SendRaw(server.port(),
                                 request("/mx/kp21.php?&username=ali&password=secret1&st_na=ali&co0=1"), "127.0.0.1",
                                 student);
    EXPECT_EQ(upload2.body, "OK");
    const auto correct = Split(SendRaw(server.port(), request("/aaxx/p.php?&st_na=ali&password=secret1"), "127.0.0.1",
                                       student).body, "---");
    const auto wrong = Split(SendRaw(server.port(), request("/aaxx/k.php?&st_na=ali&password=secret1"), "127.0.0.1",
                                     student).body, "---");
    ASSERT_EQ(correct.size(), 101u);
    ASSERT_EQ(wrong.size(), 101u);
    EXPECT_EQ(correct[20], "1");
    EXPECT_EQ(wrong[21], "1");

    // The waiting connections were kept, not dropped: a few finish their request now.
    for (size_t i = 0; i < 10; ++i) {
        const int fd = idle[i * (kIdle / 10)];
        ASSERT_TRUE(SendAll(fd, "g HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"));
        timeval tv{20, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        char buf[16] = {};
        ASSERT_GT(recv(fd, buf, sizeof buf - 1, MSG_WAITALL), 12) << i;
        EXPECT_EQ(std::string(buf, 12), "HTTP/1.1 200") << i;
    }
    for (int fd : idle)
        close(fd);
}

// Headers that never end, and bodies of 100 MB (chunked and with a Content-Length) to
// the sign-up page: each is cut off early, nothing of it is kept, and the server goes on.
TEST(ServerFlood, EndlessHeadersAndBodiesKeepMemoryBounded)
{
    TempDir dir;
    const std::string db = dir.file("school.db");
    AddStudent(db, "ali", 1, "secret1");
    ServerProcess server;
    ASSERT_TRUE(server.start(db, dir.path().string())) << server.error;
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(Get(server.port(), "/mx/signup/").status, 200);
    const ProcessMemory idle = MemoryOf(server.pid());
    ASSERT_GT(idle.rssKiB, 0);

    constexpr size_t kTotal = 100 * kMiB;
    const std::string line = "X-Fill: " + std::string(1014, 'h') + "\r\n"; // 1 KB
    const std::string form = "POST /mx/signup/ HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                             "Content-Type: application/x-www-form-urlencoded\r\n";
    const std::string chunk = "10000\r\n" + std::string(0x10000, 'b') + "\r\n";
    const std::string plain(0x10000, 'c');
    struct Flood {
        std::string head, piece;
    };
    const Flood kinds[] = {
        {"GET /aaxx/msg.php?&st_na=msg HTTP/1.1\r\nHost: 127.0.0.1\r\n", line},
        {form + "Transfer-Encoding: chunked\r\n\r\n", chunk},
        {form + "Content-Length: " + std::to_string(kTotal) + "\r\n\r\n", plain},
    };

    std::atomic<bool> done{false};
    std::atomic<long> peakKiB{0};
    std::thread sampler([&] {
        while (!done) {
            peakKiB = std::max(peakKiB.load(), MemoryOf(server.pid()).rssKiB);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    std::vector<size_t> sent(24);
    std::vector<std::thread> clients;
    for (size_t i = 0; i < sent.size(); ++i)
        clients.emplace_back([&, i] { sent[i] = flood(server.port(), kinds[i / 8].head, kinds[i / 8].piece, kTotal); });
    for (auto &t : clients)
        t.join();
    done = true;
    sampler.join();

    // Each was refused long before its end (what the kernel's buffers took counts too).
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_GT(sent[i], 0u) << i;
        EXPECT_LT(sent[i], 32 * kMiB) << "flood " << i << " was read to its end";
    }
    const ProcessMemory after = MemoryOf(server.pid());
    std::printf("server VmRSS idle %ld KiB, peak during the floods %ld KiB, VmHWM %ld KiB\n", idle.rssKiB,
                peakKiB.load(), after.hwmKiB);
#if !defined(__SANITIZE_ADDRESS__)
    // Under AddressSanitizer freed memory waits in a quarantine; the bound is the plain build's.
    EXPECT_LT(after.hwmKiB, idle.rssKiB + 64 * 1024);
    EXPECT_LT(peakKiB.load(), idle.rssKiB + 64 * 1024);
#endif
    EXPECT_EQ(Get(server.port(), "/mmxx/login.php?&username=ali&password=secret1").body, "1");
    EXPECT_EQ(Get(server.port(), "/mx/signup/").status, 200);
}

// 64 teachers' browsers ask for the report of a school of 1,000 at once: the pages are
// made a few at a time (the rest wait their turn or are told "busy"), so the memory
// stays bounded and a student's uploads go on being answered.
TEST(ServerFlood, SixtyFourReportsAtOnceKeepMemoryBoundedAndUploadsAnswered)
{
    TempDir dir;
    const std::string db = dir.file("school.db");
    ASSERT_EQ(std::system((std::string(TAMREEN_REPORT_SEED_PATH) + " --db " + db +
                           " --students 1000 --password seed-pass-1 >/dev/null").c_str()),
              0);
    AddTeacher(db, "teacher", "teacher-pass");
    AddStudent(db, "ali", 1, "secret1");
    ServerProcess server;
    ASSERT_TRUE(server.start(db, dir.path().string(), {"--max-connections-per-address", "0"})) << server.error;
    const std::string auth = "Authorization: Basic dGVhY2hlcjp0ZWFjaGVyLXBhc3M=\r\n"; // teacher:teacher-pass
    const std::string upload = "/mx/up19.php?&username=ali&password=secret1&st_na=ali&co0=";
    // One of each first: the pairs are remembered, and one report's memory is in the baseline.
    ASSERT_EQ(Get(server.port(), "/report/", auth).status, 200);
    ASSERT_EQ(GetFrom("127.0.0.2", server.port(), upload + "0").body, "OK");
    const long before = MemoryOf(server.pid()).hwmKiB;

    std::atomic<int> pages{0}, busy{0}, other{0};
    std::vector<std::thread> teachers;
    for (int i = 0; i < 64; ++i)
        teachers.emplace_back([&, i] {
            const auto r = Get(server.port(), i % 2 ? "/report/" : "/report/report.csv", auth);
            if (r.status == 200 && r.body.size() > 100000)
                ++pages;
            else if (r.status == 503 && r.body == "الخادم مشغول الآن، حاول مرة أخرى بعد قليل")
                ++busy;
            else
                ++other;
        });
    int stored = 0;
    for (int i = 1; i <= 20; ++i)
        stored += GetFrom("127.0.0.2", server.port(), upload + std::to_string(i)).body == "OK";
    for (auto &t : teachers)
        t.join();
    const long after = MemoryOf(server.pid()).hwmKiB;

    EXPECT_EQ(stored, 20);
    EXPECT_EQ(other.load(), 0);
    EXPECT_EQ(pages + busy, 64);
    EXPECT_GE(pages.load(), 2);
    EXPECT_LT(after - before, long(256 * kMiB / 1024)) << "KiB more at the peak: " << after - before;
    EXPECT_TRUE(server.running());
}
