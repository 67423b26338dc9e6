// The HTTP engine of the real tamreen-server: pipelining, refusals of requests whose
// length is ambiguous or too large, the limits per address, trusted proxies.

#include "server_harness.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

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
    timeval tv{20, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    std::vector<Answer> answers;
    std::string buffer;
    char chunk[8192];
    while (answers.size() < count) {
        const size_t end = buffer.find("\r\n\r\n");
        if (end != std::string::npos) {
            const size_t at = buffer.find("Content-Length: ");
            if (buffer.compare(0, 9, "HTTP/1.1 ") != 0 || at == std::string::npos || at > end)
                break; // every answer of this server has a length
            const size_t length = std::stoul(buffer.substr(at + 16));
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

bool sendAll(int fd, const std::string &data)
{
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string get(const std::string &target)
{
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = dir.file("school.db");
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
    ASSERT_TRUE(sendAll(fd, requests));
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
        sendAll(fd, c.request + smuggled);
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
        ASSERT_TRUE(sendAll(fd, get("/aaxx/msg.php?&st_na=msg")));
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
    const std::string request = "GET /aaxx/msg.php?&st_na=msg HTTP/1.1\r\nX-Forwarded-For: 6.6.6.6, 203.0.113.9\r\n"
                                "Connection: close\r\n\r\n";
    ASSERT_EQ(SendRaw(server.port(), request).status, 200);
    ASSERT_EQ(SendRaw(server.port(), request, "127.0.0.1", "127.0.0.2").status, 200);
    std::string log;
    for (int i = 0; i < 200 && Split(log, "\n").size() < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        log = server.accessLog();
    }
    const auto lines = Split(log, "\n");
    ASSERT_GE(lines.size(), 3u) << log;
    EXPECT_NE(lines[0].find(" 203.0.113.9 GET /aaxx/msg.php"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(" 127.0.0.2 GET /aaxx/msg.php"), std::string::npos) << lines[1];
    EXPECT_EQ(log.find("6.6.6.6"), std::string::npos);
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
        ASSERT_TRUE(sendAll(fd, get("/mmxx/login.php?&username=ali&password=secret1")));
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

TEST(EngineOptions, BadLimitsAreUsageErrors)
{
    TempDir dir;
    for (const std::vector<std::string> &bad :
         {std::vector<std::string>{"--workers", "0"}, {"--workers", "many"}, {"--max-header-bytes", "10"},
          {"--idle-seconds", "-1"}, {"--max-connections", ""}, {"--trusted-proxy", "proxy.example"},
          {"--trusted-proxy"}}) {
        std::vector<std::string> args{"serve", "--db", dir.file("db"), "--listen", "127.0.0.1:0"};
        args.insert(args.end(), bad.begin(), bad.end());
        const auto r = RunCommand(args);
        EXPECT_EQ(r.exitCode, 2) << bad[0];
        EXPECT_NE(r.err.find("--" + bad[0].substr(2)), std::string::npos) << r.err;
    }
}
