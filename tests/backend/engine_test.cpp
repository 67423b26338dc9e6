// The HTTP engine of the real tamreen-server: pipelining, refusals of requests whose
// length is ambiguous or too large, the limits per address, trusted proxies.

#include "server_harness.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace harness;

namespace {

struct Answer {
    int status = 0;
    std::string body;
};

// Reads up to `count` answers from one connection, each framed by its Content-Length;
// fewer when the server closes or nothing comes for 20 s.
std::vector<Answer> readAnswers(int fd, size_t count)
{
    // The limit is for each recv, so it starts anew whenever some bytes arrive.
    timeval tv{20, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    std::vector<Answer> answers;
    std::string buffer;
    char chunk[8192];
    while (answers.size() < count) {
        // The buffer is examined before each read, because one recv may bring several pipelined
        // answers. Reading first would wait for bytes that are already here.
        const size_t end = buffer.find("\r\n\r\n");
        if (end != std::string::npos) {
            // A length found beyond the blank line would belong to the body or to the next answer,
            // so it does not count for this one.
            const size_t at = buffer.find("Content-Length: ");
            if (buffer.compare(0, 9, "HTTP/1.1 ") != 0 || at == std::string::npos || at > end)
                break; // every answer of this server has a length
            // 16 is the length of "Content-Length: ", and the number ends at the carriage return.
            const size_t length = std::stoul(buffer.substr(at + 16));
            // The 4 is the blank line's "\r\n\r\n". With headers ending at 80 and a length of 2,
            // the answer is complete at 86 bytes; whatever follows stays in the buffer for the
            // next round.
            if (buffer.size() >= end + 4 + length) {
                answers.push_back({std::stoi(buffer.substr(9, 3)), buffer.substr(end + 4, length)});
                buffer.erase(0, end + 4 + length);
                continue;
            }
        }
        const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0)
            break;
        buffer.append(chunk, static_cast<size_t>(n));
    }
    return answers;
}

// Has no Connection header, so under HTTP/1.1 the connection stays open for further requests.
std::string get(const std::string &target)
{
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = NewDatabase(dir);
        AddStudent(db, "ali", 1, "secret1");
    }
    TempDir dir;
    std::string db;
};

} // namespace

TEST_F(EngineTest, PipelinedRequestsAreAllAnsweredInOrder)
{
    ServerProcess server;
    ASSERT_TRUE(server.start(db, dir.path().string())) << server.error;
    // Uploads of 1 to 5 between unknown addresses, then the counts: the answers come in
    // the order sent, and the uploads ran in that order too (each is taken only as the
    // stored count plus one).
    std::string requests;
    for (int i = 0; i < 9; ++i)
        requests += i % 2 ? get("/nowhere" + std::to_string(i))
                          : get("/mx/up20.php?&username=ali&password=secret1&st_na=ali&co0=" + std::to_string(i / 2 + 1));
    requests += get("/aaxx/p.php?&st_na=ali&password=secret1");
    const int fd = Connect(server.port());
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(SendAll(fd, requests));
    const auto answers = readAnswers(fd, 10);
    close(fd);
    ASSERT_EQ(answers.size(), 10u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(answers[i].status, i % 2 ? 404 : 200) << i;
        if (i % 2 == 0) {
            EXPECT_EQ(answers[i].body, "OK") << i;
        }
    }
    const auto counts = Split(answers[9].body, "---");
    ASSERT_EQ(counts.size(), 101u) << answers[9].body;
    EXPECT_EQ(counts[20], "5");
}

TEST_F(EngineTest, AmbiguousOrOversizedRequestsAreRefusedBeforeTheirBodyIsRead)
{
    ServerProcess server;
    ASSERT_TRUE(server.start(db, dir.path().string())) << server.error;
    // What follows each refused request would be a second, smuggled request if the
    // server guessed the body's length; it must never be answered.
    const std::string smuggled = get("/aaxx/msg.php?&st_na=msg");
    const std::string post = "POST /mx/signup/ HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                             "Content-Type: application/x-www-form-urlencoded\r\n";
    struct Case {
        const char *name;
        std::string request;
        int status;
    };
    const Case cases[] = {
        {"Content-Length and Transfer-Encoding", post + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
         400},
        {"two Content-Lengths", post + "Content-Length: 5\r\nContent-Length: 40\r\n\r\nhalf=", 400},
        {"a Transfer-Encoding other than chunked", post + "Transfer-Encoding: gzip\r\n\r\nhalf=", 400},
        {"a Content-Length that is no number", post + "Content-Length: 5, 5\r\n\r\nhalf=", 400},
        // Only the headers are sent: the refusal comes without waiting for the body.
        {"a Content-Length over the limit", post + "Content-Length: 100000000\r\n\r\n", 413},
        {"a request line over the limit", get("/aaxx/msg.php?&st_na=" + std::string(8200, 'm')), 414},
        {"headers over the limit", "GET /aaxx/msg.php?&st_na=msg HTTP/1.1\r\nX-Fill: " + std::string(8200, 'x') +
                                       "\r\n\r\n", 413},
    };
    for (const auto &c : cases) {
        const int fd = Connect(server.port());
        ASSERT_GE(fd, 0);
        SendAll(fd, c.request + smuggled);
        const auto answers = readAnswers(fd, 2);
        close(fd);
        ASSERT_EQ(answers.size(), 1u) << c.name;
        EXPECT_EQ(answers[0].status, c.status) << c.name;
    }
    EXPECT_EQ(Get(server.port(), "/aaxx/msg.php?&st_na=msg").status, 200);
}

TEST_F(EngineTest, HeadAnswersTheLengthWithoutTheBody)
{
    ASSERT_EQ(RunCommand({"set-message", "--db", db, "مرحبا"}).exitCode, 0);
    ServerProcess server;
    ASSERT_TRUE(server.start(db, dir.path().string())) << server.error;
    const auto head = SendRaw(server.port(), "HEAD /aaxx/msg.php?&st_na=msg HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(head.status, 200);
    // The length counts UTF-8 bytes, not letters: five Arabic letters of two bytes each make 10.
    EXPECT_EQ(head.header("content-length"), std::to_string(std::string("مرحبا").size()));
    EXPECT_EQ(head.body, "");
}

TEST_F(EngineTest, ConnectionsPerAddressAreLimited)
{
    ServerProcess server;
    ASSERT_TRUE(server.start(db, dir.path().string(), {"--max-connections-per-address", "3"})) << server.error;
    // Three kept connections, each known to be held after its first answer.
    std::vector<int> held;
    for (int i = 0; i < 3; ++i) {
        const int fd = Connect(server.port());
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(SendAll(fd, get("/aaxx/msg.php?&st_na=msg")));
        ASSERT_EQ(readAnswers(fd, 1).size(), 1u) << i;
        held.push_back(fd);
    }
    const std::string request = "GET /aaxx/msg.php?&st_na=msg HTTP/1.1\r\nConnection: close\r\n\r\n";
    EXPECT_EQ(SendRaw(server.port(), request, "127.0.0.1").status, 0) << "a fourth from the same address";
    EXPECT_EQ(SendRaw(server.port(), request, "127.0.0.1", "127.0.0.2").status, 200) << "another address";
    close(held.back());
    held.pop_back();
    // The freed place is taken again once the server has seen the close.
    int status = 0;
    for (int i = 0; i < 200 && status != 200; ++i) {
        status = SendRaw(server.port(), request).status;
        if (status != 200)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(status, 200);
    for (int fd : held)
        close(fd);
}

TEST_F(EngineTest, ForwardedForIsTakenOnlyFromATrustedProxy)
{
    ServerProcess server;
    ASSERT_TRUE(server.start(db, dir.path().string(), {"--trusted-proxy", "127.0.0.1", "--trusted-proxy", "::1"}))
        << server.error;
    // Each request says in its address who sent it: the log's lines need not come in
    // the order the requests were answered.
    const auto request = [](const std::string &sender) {
        return "GET /aaxx/msg.php?&st_na=msg&from=" + sender +
            " HTTP/1.1\r\nX-Forwarded-For: 6.6.6.6, 203.0.113.9\r\nConnection: close\r\n\r\n";
    };
    ASSERT_EQ(SendRaw(server.port(), request("proxy")).status, 200);
    ASSERT_EQ(SendRaw(server.port(), request("stranger"), "127.0.0.1", "127.0.0.2").status, 200);
    const auto lineOf = [](const std::string &log, const std::string &sender) {
        for (const auto &line : Split(log, "\n"))
            if (line.find("from=" + sender + " ") != std::string::npos)
                return line;
        return std::string();
    };
    std::string log;
    for (int i = 0; i < 500 && (lineOf(log, "proxy").empty() || lineOf(log, "stranger").empty()); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        log = server.accessLog();
    }
    const std::string fromProxy = lineOf(log, "proxy"), fromStranger = lineOf(log, "stranger");
    ASSERT_FALSE(fromProxy.empty()) << log;
    ASSERT_FALSE(fromStranger.empty()) << log;
    // The proxy's request is counted under the rightmost address it forwards for; the
    // stranger's header is ignored.
    EXPECT_NE(fromProxy.find(" 203.0.113.9 GET /aaxx/msg.php"), std::string::npos) << fromProxy;
    EXPECT_NE(fromStranger.find(" 127.0.0.2 GET /aaxx/msg.php"), std::string::npos) << fromStranger;
    EXPECT_EQ(fromStranger.find("203.0.113.9"), std::string::npos) << fromStranger;
    EXPECT_EQ(log.find("6.6.6.6"), std::string::npos);
    EXPECT_EQ(Split(log, "\n").size(), 3u) << log; // two lines and the empty rest after the last
}

TEST_F(EngineTest, StoppingAnswersTheRequestsUnderWay)
{
    ServerProcess server;
    ASSERT_TRUE(server.start(db, dir.path().string())) << server.error;
    // Logins take a password hash each, four at a time: most are still running or
    // waiting when the signal comes.
    std::vector<int> clients;
    for (int i = 0; i < 24; ++i) {
        const int fd = Connect(server.port());
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(SendAll(fd, get("/mmxx/login.php?&username=ali&password=secret1")));
        clients.push_back(fd);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(server.stop(), 0);
    int answered = 0;
    for (int fd : clients) {
        const auto answers = readAnswers(fd, 1);
        answered += answers.size() == 1 && answers[0].status == 200;
        close(fd);
    }
    EXPECT_EQ(answered, 24);
}

namespace {

// True once the server has closed `fd` (an end or a reset), waiting at most `seconds`
// while `keepSending` is sent every half second as if the client were still at it.
bool closedByServer(int fd, const std::string &keepSending, int seconds)
{
    for (int i = 0; i < seconds * 2; ++i) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 500) > 0) {
            char buf[512];
            const ssize_t n = recv(fd, buf, sizeof buf, MSG_DONTWAIT);
            if (n <= 0)
                return true;
        }
        if (!SendAll(fd, keepSending))
            return true;
    }
    return false;
}

} // namespace

// Each byte renews the idle time-out (300 s here); only the deadline of the headers and
// the body's minimum rate end these, while a quick client on the same server is served.
TEST_F(EngineTest, TrickledHeadersAndBodiesAreCutAtTheirDeadline)
{
    ServerProcess server;
    ASSERT_TRUE(server.start(db, dir.path().string(),
                             {"--idle-seconds", "300", "--header-seconds", "2", "--min-body-rate", "200"}))
        << server.error;
    const int headers = Connect(server.port());
    const int body = Connect(server.port());
    ASSERT_GE(headers, 0);
    ASSERT_GE(body, 0);
    ASSERT_TRUE(SendAll(headers, "GET /aaxx/msg.php?&st_na=msg HTTP/1.1\r\n"));
    ASSERT_TRUE(SendAll(body, "POST /mx/signup/ HTTP/1.1\r\nHost: x\r\n"
                              "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 8000\r\n\r\n"));
    std::atomic<bool> bodyClosed{false};
    std::thread bodyClient([&] { bodyClosed = closedByServer(body, "h", 30); });
    EXPECT_TRUE(closedByServer(headers, "X-Slow: 1\r\n", 30)) << "trickled headers were kept";
    bodyClient.join();
    EXPECT_TRUE(bodyClosed) << "a body trickled below the rate was kept";
    close(headers);
    close(body);
    // A request that comes whole is answered, and so is the next on its connection.
    const int fd = Connect(server.port());
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(SendAll(fd, get("/aaxx/msg.php?&st_na=msg")));
    ASSERT_EQ(readAnswers(fd, 1).size(), 1u);
    ASSERT_TRUE(SendAll(fd, get("/aaxx/msg.php?&st_na=msg")));
    EXPECT_EQ(readAnswers(fd, 1).size(), 1u);
    close(fd);
}

// 50 addresses hold 100 connections each, every one sending a header line a second and
// reconnecting when closed: more than the server may hold. A student at another
// address still signs in, uploads and fetches, visit after visit.
TEST_F(EngineTest, SlowConnectionsFromFiftyAddressesLeaveAStudentAnswered)
{
    constexpr int kAddresses = 50, kPerAddress = 100;
    rlimit lim{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &lim), 0);
    lim.rlim_cur = lim.rlim_max;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lim), 0);
    ASSERT_GE(lim.rlim_cur, rlim_t(kAddresses * kPerAddress + 200)) << "the hard limit of open files is too low";
    ServerProcess server;
    ASSERT_TRUE(server.start(db, dir.path().string(), {"--max-connections", "2000", "--header-seconds", "3"}))
        << server.error;

    const std::string line = "GET /aaxx/msg.php?&st_na=msg HTTP/1.1\r\n";
    std::vector<std::string> sources;
    for (int a = 0; a < kAddresses; ++a)
        sources.push_back("127.0.0." + std::to_string(a + 1));
    std::vector<int> fds(kAddresses * kPerAddress, -1);
    const auto reconnect = [&](size_t i) {
        if (fds[i] >= 0)
            close(fds[i]);
        fds[i] = Connect(server.port(), sources[i / kPerAddress].c_str());
        if (fds[i] >= 0 && !SendAll(fds[i], line)) {
            close(fds[i]);
            fds[i] = -1;
        }
    };
    for (size_t i = 0; i < fds.size(); ++i)
        reconnect(i);
    std::atomic<bool> done{false};
    std::atomic<int> reconnects{0};
    std::thread flood([&] {
        while (!done) {
            for (size_t i = 0; i < fds.size() && !done; ++i)
                if (fds[i] < 0 || !SendAll(fds[i], "X-Slow: 1\r\n")) {
                    reconnect(i);
                    ++reconnects;
                }
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    });

    int answered = 0;
    constexpr int kVisits = 8;
    for (int visit = 0; visit < kVisits; ++visit) {
        const auto login = GetFrom("127.0.0.200", server.port(), "/mmxx/login.php?&username=ali&password=secret1");
        const auto up = GetFrom("127.0.0.200", server.port(),
                                "/mx/up19.php?&username=ali&password=secret1&st_na=ali&co0=" + std::to_string(visit));
        const auto counts = GetFrom("127.0.0.200", server.port(), "/aaxx/p.php?&st_na=ali&password=secret1");
        const auto list = Split(counts.body, "---");
        const bool right = login.body == "1" && up.body == "OK" && list.size() == 101 && list[19] == std::to_string(visit);
        answered += right;
        EXPECT_TRUE(right) << visit << ": " << login.status << " " << login.body << " / " << up.status << " "
                           << up.body << " / " << counts.status;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    done = true;
    flood.join();
    for (int fd : fds)
        if (fd >= 0)
            close(fd);
    EXPECT_EQ(answered, kVisits);
    EXPECT_GT(reconnects.load(), 0) << "the server never cut a trickling connection";
    EXPECT_TRUE(server.running());
}

TEST(EngineOptions, BadLimitsAreUsageErrors)
{
    TempDir dir;
    for (const std::vector<std::string> &bad :
         {std::vector<std::string>{"--workers", "0"}, {"--workers", "many"}, {"--max-header-bytes", "10"},
          {"--idle-seconds", "-1"}, {"--max-connections", ""}, {"--header-seconds", "0"},
          {"--min-body-rate", "fast"}, {"--trusted-proxy", "proxy.example"},
          {"--trusted-proxy"}}) {
        std::vector<std::string> args{"serve", "--db", dir.file("db"), "--listen", "127.0.0.1:0"};
        args.insert(args.end(), bad.begin(), bad.end());
        const auto r = RunCommand(args);
        EXPECT_EQ(r.exitCode, 2) << bad[0];
        EXPECT_NE(r.err.find("--" + bad[0].substr(2)), std::string::npos) << r.err;
    }
}
