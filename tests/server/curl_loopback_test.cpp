// The real libcurl client against a real HTTP server on a loopback port.
#include "server/skills_client.h"

#include <httplib.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

using namespace tamreen;

namespace {
// Runs an httplib server on its own thread and answers each GET with the text in answer, whatever
// the path. The path and the decoded parameters are stored before the answer goes out, so a test
// finds them in paths and params, at matching indices, once the client's call has come back with
// an answer. Set answer before making the request.
class LoopbackServer {
public:
    LoopbackServer()
    {
        server.Get(R"(/(.*))", [this](const httplib::Request &req, httplib::Response &res) {
            // Handlers run on the server's worker threads, so two requests could otherwise push
            // into the vectors at once.
            std::lock_guard<std::mutex> lock(mutex);
            paths.push_back(req.path);
            params.push_back(req.params);
            if (req.path == "/slow") {
                // Outlasts the limit of 1 that the time-out test gives its client. The lock is
                // held meanwhile, so a second request would wait as well.
                std::this_thread::sleep_for(std::chrono::seconds(3));
            }
            res.set_content(answer, "text/plain; charset=utf-8");
        });
        // The system picks a free port, so tests running side by side do not collide. Binding
        // comes before the thread starts, so the port is already known when base() is called.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Waits until the server is really listening, so that neither a first request nor the
        // stop() in the destructor can come too early.
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ~LoopbackServer()
    {
        // stop() makes listen_after_bind() return, which ends the thread. Joining first would wait
        // forever.
        server.stop();
        thread.join();
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(port); }

    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::string answer = "OK";
    std::vector<std::string> paths;
    std::vector<httplib::Params> params;
};

// Answers every connection with the same bytes, written as they are: an answer whose
// body stops short of its Content-Length is what a server dying mid-answer leaves.
class RawLoopbackServer {
public:
    // If any socket call fails, the constructor returns early with port still 0 and no thread
    // started. Tests can check port to learn whether the server is up.
    explicit RawLoopbackServer(std::string reply) : m_reply(std::move(reply))
    {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        // The port is left at zero, which asks the system for a free one; getsockname() then
        // writes the chosen port back into addr.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof addr;
        if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 ||
            listen(m_listener, 8) != 0 || getsockname(m_listener, reinterpret_cast<sockaddr *>(&addr), &length) != 0)
            return;
        port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~RawLoopbackServer()
    {
        // The thread notices the flag within one poll of 50 ms. It is joined before the listener
        // is closed, so it never polls a descriptor that is already closed.
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_listener >= 0)
            close(m_listener);
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(port); }
    int port = 0;

private:
    // Serves one connection at a time: read the request, write the fixed reply, close.
    void serve()
    {
        while (!m_stop) {
            pollfd p{m_listener, POLLIN, 0};
            // accept() alone would block until a client came and keep the destructor waiting. The
            // short poll lets the loop look at m_stop again.
            if (poll(&p, 1, 50) <= 0)
                continue;
            const int fd = accept(m_listener, nullptr, nullptr);
            if (fd < 0)
                continue;
            std::string request;
            char chunk[1024];
            // The headers may arrive in several pieces, so reading goes on to the blank line that
            // ends them; a GET has no body after it. Closing with unread bytes could reset the
            // connection and lose the reply.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
                if (n <= 0)
                    break;
                request.append(chunk, size_t(n));
            }
            for (size_t done = 0; done < m_reply.size();) {
                // send() may take just part of the bytes, so done marks where to go on.
                // MSG_NOSIGNAL turns a client that has hung up into an error return, where the
                // default SIGPIPE would end the test process.
                const ssize_t n = send(fd, m_reply.data() + done, m_reply.size() - done, MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                done += size_t(n);
            }
            // Closing is also what marks the end of the body in a reply that announces no length.
            close(fd);
        }
    }

    std::string m_reply;
    int m_listener = -1;
    // Written by the thread that destroys the server and read by the serving thread, hence atomic.
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The announced length is passed apart from the body so that the two can disagree, such as 401
// announced and 40 bytes sent.
std::string answerWith(const std::string &body, size_t announcedLength)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
           std::to_string(announcedLength) + "\r\nConnection: close\r\n\r\n" + body;
}

// The piece's separator stays at the end: "3---" twice gives "3---3---".
std::string repeated(const std::string &piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// A missing parameter gives a marker text, so a failure tells it apart from one that was sent
// empty.
std::string param(const httplib::Params &params, const std::string &key)
{
    const auto it = params.find(key);
    return it == params.end() ? std::string("<missing>") : it->second;
}
} // namespace

TEST(CurlLoopback, ValuesArriveWholeAndInUtf8)
{
    LoopbackServer server;
    CurlHttpGet http(5, 2);
    SkillsClient client(http, server.base());
    const QString name = QStringLiteral("علي أحمد");
    // Characters with a meaning of their own in an address. Sent raw, the & would start a new
    // parameter and the # would end the query, so the password would arrive cut.
    const QString password = QStringLiteral("a&b=c#d+e%f ?");
    ASSERT_TRUE(client.SendLogin(name, password).ok);
    ASSERT_TRUE(client.UploadCount(CountKind::Wrong, 19, name, password, 4).ok);
    ASSERT_EQ(server.paths.size(), 2u);
    EXPECT_EQ(server.paths[0], "/mmxx/login.php");
    // The server has already undone the percent-encoding, so comparing with the plain UTF-8 text
    // covers the whole way there and back.
    EXPECT_EQ(param(server.params[0], "username"), name.toStdString());
    EXPECT_EQ(param(server.params[0], "password"), password.toStdString());
    EXPECT_EQ(server.paths[1], "/mx/kp19.php");
    EXPECT_EQ(param(server.params[1], "st_na"), name.toStdString());
    EXPECT_EQ(param(server.params[1], "co0"), "4");
}

TEST(CurlLoopback, ReadsTheBodyWhateverTheStatus)
{
    LoopbackServer server;
    server.server.set_error_handler([](const httplib::Request &, httplib::Response &res) {
        res.set_content("<html>500</html>", "text/html");
    });
    server.answer = "5---3";
    CurlHttpGet http(5, 2);
    SkillsClient client(http, server.base());
    const auto counts = client.FetchCounts(CountKind::Correct, QStringLiteral("x"), QStringLiteral("y"));
    ASSERT_TRUE(counts.has_value());
    EXPECT_EQ((*counts)[0], 5);
    EXPECT_EQ((*counts)[1], 3);
}

TEST(CurlLoopback, NoServerMeansNoAnswer)
{
    int port;
    {
        // Lives just long enough to be given a free port. At the closing brace it stops, which
        // leaves a port where nothing is expected to listen.
        LoopbackServer gone;
        port = gone.port;
    }
    CurlHttpGet http(2, 1);
    SkillsClient client(http, QStringLiteral("http://127.0.0.1:%1/").arg(port));
    EXPECT_FALSE(client.FetchMessageOfDay().ok);
}

TEST(CurlLoopback, TheTimeOutHolds)
{
    LoopbackServer server;
    CurlHttpGet http(1, 1);
    const HttpResponse r = http.get(server.base() + QStringLiteral("slow"));
    EXPECT_FALSE(r.ok);
}

TEST(CurlLoopback, AHugeAnswerIsCutNotKept)
{
    LoopbackServer server;
    // Ten MiB against a client built without a limit of its own, whose default may keep at most 1
    // << 20 bytes, 1,048,576.
    server.answer = std::string(10 * 1024 * 1024, '7');
    CurlHttpGet http(5, 2);
    const HttpResponse r = http.get(server.base() + QStringLiteral("big"));
    // A cut answer still counts as ok, so callers must look at truncated as well before they trust
    // the body.
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.truncated);
    EXPECT_LE(r.body.size(), 1 << 20);
    // Digits all the way, but cut off: never taken for counts.
    SkillsClient client(http, server.base());
    EXPECT_FALSE(client.FetchCounts(CountKind::Correct, QStringLiteral("x"), QStringLiteral("y")).has_value());
}

// Cut at the body limit or cut short by the server, a list of counts still reads as
// counts ("3---3---...---"): taking it would zero the skills past the cut, and the next
// upload would write those zeros over the student's record.
TEST(CurlLoopback, ACountsAnswerCutOffOrTooLongIsNeverTakenForTheCounts)
{
    constexpr int kLimit = 64; // sixteen "3---"
    const std::string list = repeated("3---", 100) + "3"; // what the server sends, 401 bytes
    struct Case { const char *what; std::string reply; };
    // The last case sends 40 bytes, ten whole "3---" pieces. That is below the limit and looks
    // like a proper list, so the announced length of 401 is the one sign that something is
    // missing.
    const Case cases[] = {
        {"longer than the limit", answerWith(list, list.size())},
        {"longer than the limit, no length announced",
         "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n" + list},
        {"shorter than announced", answerWith(list.substr(0, 40), list.size())},
    };
    for (const Case &c : cases) {
        RawLoopbackServer server(c.reply);
        // Without a running server FetchCounts would give no value either, and the test would pass
        // for the wrong reason.
        ASSERT_NE(server.port, 0);
        CurlHttpGet http(5, 2, kLimit);
        SkillsClient client(http, server.base());
        EXPECT_FALSE(client.FetchCounts(CountKind::Correct, QStringLiteral("x"), QStringLiteral("y")).has_value())
            << c.what;
    }

    // An answer of exactly the limit is whole, and is the counts.
    RawLoopbackServer whole(answerWith(repeated("3---", 16), kLimit));
    // The body is 16 x 4 = 64 bytes, the same as the limit: reaching the limit is allowed, going
    // past it is not.
    CurlHttpGet http(5, 2, kLimit);
    const HttpResponse r = http.get(whole.base());
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.truncated);
    SkillsClient client(http, whole.base());
    const auto counts = client.FetchCounts(CountKind::Correct, QStringLiteral("x"), QStringLiteral("y"));
    ASSERT_TRUE(counts.has_value());
    // Index 15 is the sixteenth and last "3". The empty piece after the final separator falls on
    // index 16 and reads as 0.
    EXPECT_EQ((*counts)[15], 3);
    EXPECT_EQ((*counts)[16], 0);
}
