/*
 * Runs the server's binary as a separate process and talks to it through pipes, files and sockets,
 * so tests see what a user would: exit codes, output and HTTP answers. RunCommand waits for one
 * command to end, while ServerProcess keeps a server in the background, learns its port from a
 * file and reaps it when it ends. The HTTP helpers write their requests as text and pass them to
 * SendRaw, which connects through Connect, where a default client address shared by the tests may
 * apply. The environment decides once per process whether new databases are SQLite files or
 * PostgreSQL databases.
 */
#include "server_harness.h"

#include "storage.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#ifdef TAMREEN_WITH_POSTGRESQL
#include <libpq-fe.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <chrono>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace harness {
namespace fs = std::filesystem;

std::string ServerPath()
{
    return TAMREEN_SERVER_PATH;
}

TempDir::TempDir()
{
    std::random_device rd;
    for (;;) {
        auto candidate = fs::temp_directory_path() / ("tamreen-backend-" + std::to_string(rd()));
        // create_directory gives false when the directory is already there, and then another
        // number is tried. So m_path is always a directory that this object made, and the
        // destructor can't remove another's.
        if (fs::create_directory(candidate)) {
            m_path = candidate;
            return;
        }
    }
}

TempDir::~TempDir()
{
    // With an error code remove_all reports a failure instead of throwing it, which would end the
    // program from a destructor. A directory that can't be removed is left behind.
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

namespace {

// Declared ahead because adminUri needs it; the body comes further down.
std::string readFile(const std::string &file);

// The superuser's URI of the cluster under test, or "" on SQLite.
const std::string &adminUri()
{
    // Runs once, on the first call, so later changes to the environment have no effect. A URI
    // given directly wins over a cluster's directory, and a variable that is set but empty counts
    // as not set.
    static const std::string uri = [] {
        if (const char *direct = std::getenv("TAMREEN_TEST_PG_URI"); direct && *direct)
            return std::string(direct);
        const char *cluster = std::getenv("TAMREEN_TEST_PG_CLUSTER");
        if (!cluster || !*cluster)
            return std::string();
        std::string found = readFile(std::string(cluster) + "/uri");
        // The file may end in a newline, which must not become part of the URI.
        while (!found.empty() && (found.back() == '\n' || found.back() == ' '))
            found.pop_back();
        // A missing uri file reads as empty too. This ends the whole test program, not one test:
        // with 1 if TAMREEN_TEST_REQUIRE_PG is set to anything, else with 77, the code for a
        // skipped run.
        if (found.empty()) {
            const bool required = std::getenv("TAMREEN_TEST_REQUIRE_PG") != nullptr;
            std::cout << "PostgreSQL was asked for (TAMREEN_TEST_PG_CLUSTER=" << cluster
                      << ") but no cluster runs there: start one with tests/pg/cluster.sh start " << cluster
                      << (required ? "" : "; skipped") << std::endl;
            std::exit(required ? 1 : 77);
        }
#ifndef TAMREEN_WITH_POSTGRESQL
        std::cout << "PostgreSQL was asked for, but this build has no libpq (libpq-dev); skipped" << std::endl;
        std::exit(std::getenv("TAMREEN_TEST_REQUIRE_PG") ? 1 : 77);
#endif
        return found;
    }();
    return uri;
}

#ifdef TAMREEN_WITH_POSTGRESQL
// Lets unique_ptr close a connection. PQconnectdb gives an object even when connecting fails, and
// that one needs PQfinish as well.
struct PgConnDeleter {
    void operator()(PGconn *c) const { PQfinish(c); }
};
#endif

} // namespace

bool UsingPostgres()
{
    return !adminUri().empty();
}


#ifndef TAMREEN_WITH_POSTGRESQL
std::string PostgresUri(const std::string &)
{
    return {};
}
// Has the same "<error" form as a failed query in the build with libpq, so callers need no case of
// their own.
std::string PostgresScalar(const std::string &, const std::string &)
{
    return "<error: built without libpq>";
}
#else
std::string PostgresUri(const std::string &database)
{
    // The admin URI's host, port and user, with another database.
    std::string uri = "postgresql:///" + Enc(database) + "?";
    char *error = nullptr;
    PQconninfoOption *options = PQconninfoParse(adminUri().c_str(), &error);
    if (!options) {
        PQfreemem(error);
        return {};
    }
    for (const PQconninfoOption *o = options; o->keyword; ++o) {
        const std::string key = o->keyword;
        if (o->val && *o->val && key != "dbname")
            uri += key + "=" + Enc(o->val) + "&";
    }
    PQconninfoFree(options);
    // Takes off the last "&", or the "?" if no option was added.
    uri.pop_back();
    return uri;
}

std::string PostgresScalar(const std::string &uri, const std::string &sql)
{
    std::unique_ptr<PGconn, PgConnDeleter> c(PQconnectdb(uri.c_str()));
    if (PQstatus(c.get()) != CONNECTION_OK)
        return "<error: " + std::string(PQerrorMessage(c.get())) + ">";
    // Failures come back as text starting with "<error". An empty string stands for a command that
    // worked, no rows, a NULL or an empty value. The value belongs to the result, so it is copied
    // before PQclear.
    PGresult *r = PQexec(c.get(), sql.c_str());
    std::string out;
    const auto status = PQresultStatus(r);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        out = "<error: " + std::string(PQresultErrorMessage(r)) + ">";
    else if (status == PGRES_TUPLES_OK && PQntuples(r) > 0)
        out = PQgetvalue(r, 0, 0);
    PQclear(r);
    return out;
}
#endif

std::string NewDatabase(const TempDir &dir, const std::string &name)
{
    return NewDatabaseOn(UsingPostgres() ? Engine::Postgres : Engine::Sqlite, dir, name);
}

std::string NewDatabaseOn(Engine engine, const TempDir &dir, const std::string &name)
{
    // For SQLite this is only a path: the file appears when a program first opens it. For
    // PostgreSQL the database is created here at once.
    if (engine == Engine::Sqlite)
        return dir.file(name);
    if (!UsingPostgres()) {
        ADD_FAILURE() << "PostgreSQL was asked for, but no cluster is named (TAMREEN_TEST_PG_CLUSTER)";
        return {};
    }
    static std::atomic<int> serial{0};
    std::random_device rd;
    // The process id keeps parallel test programs apart, the serial keeps calls within one apart,
    // and the random number helps when a process id comes round again. The "t" is there because an
    // unquoted SQL name can't begin with a digit.
    std::string database = "t" + std::to_string(getpid()) + "_" + std::to_string(++serial) + "_" +
        std::to_string(rd() % 100000) + "_";
    // "School.db" becomes "school_db". Lower case matters: PostgreSQL folds the unquoted name in
    // CREATE DATABASE, but takes the name in the URI as it is written.
    for (const char c : name)
        database += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c)) : '_';
    // The name is made of digits, letters and "_" above, so it can stand in the SQL.
    const std::string made = PostgresScalar(adminUri(), "CREATE DATABASE " + database +
                                                            " ENCODING 'UTF8' TEMPLATE template0");
    // CREATE DATABASE returns no rows, so any text here is an error.
    if (!made.empty())
        ADD_FAILURE() << "CREATE DATABASE " << database << ": " << made;
    return PostgresUri(database);
}

namespace {

// Reads until every copy of the write end is closed. A read broken off by a signal is tried again;
// another error ends the reading with what has come so far.
std::string readAll(int fd)
{
    std::string out;
    char buf[4096];
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n > 0)
            out.append(buf, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    return out;
}

std::string readFile(const std::string &file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The pointers lead into the strings of args, which must therefore outlive the result and stay
// unchanged until execv. The closing null is what tells execv where the list ends.
std::vector<char *> argvOf(std::vector<std::string> &args)
{
    std::vector<char *> argv;
    for (auto &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}

} // namespace

// Returns when the command has ended, however long that takes. All three pipes are served at once,
// because a pipe holds only so much: a child stuck on a full stderr would never close its stdout,
// and both sides would wait for ever.
RunResult RunCommand(const std::vector<std::string> &args, const std::string &input)
{
    int in[2], out[2], err[2];
    if (pipe(in) || pipe(out) || pipe(err))
        return {};
    std::vector<std::string> all{ServerPath()};
    all.insert(all.end(), args.begin(), args.end());
    auto argv = argvOf(all);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        // The originals go once they are copied to 0, 1 and 2. If the child kept in[1], its own
        // stdin would never come to an end.
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
            close(fd);
        execv(argv[0], argv.data());
        // Reached only if execv fails. _exit leaves out the parent's exit handlers and buffered
        // output, which the fork has copied.
        _exit(127);
    }
    // The parent must give up the child's ends before it reads, or its own copy of out[1] would
    // keep readAll from seeing the end.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    std::thread writer([&] {
        size_t done = 0;
        while (done < input.size()) {
            const ssize_t n = write(in[1], input.data() + done, input.size() - done);
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        // Tells the command that its input is over; with empty input this happens straight away.
        close(in[1]);
    });
    RunResult r;
    std::thread errReader([&] { r.err = readAll(err[0]); });
    r.out = readAll(out[0]);
    errReader.join();
    writer.join();
    close(out[0]);
    close(err[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A command that was killed by a signal has no exit code and gives -1.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

void AddStudent(const std::string &db, const std::string &name, int half, const std::string &password)
{
    // The password goes in as a line on stdin, not as an argument. The ASSERT below leaves only
    // this helper, so the calling test carries on after a failure.
    const auto r = RunCommand({"add-student", "--db", db, "--name", name, "--half", std::to_string(half)}, password + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
}

void AddTeacher(const std::string &db, const std::string &name, const std::string &password)
{
    const auto r = RunCommand({"add-teacher", "--db", db, "--name", name}, password + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
}

std::string Enc(const std::string &value)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : value) {
        // Works on bytes, so a letter of two UTF-8 bytes becomes two groups: "ق" is D9 82 and
        // gives "%D9%82". Without the cast a byte from 80 up could be negative, and so would be
        // its index into hex.
        const auto b = static_cast<unsigned char>(c);
        if (std::isalnum(b) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 15];
        }
    }
    return out;
}

namespace {
// Guards g_source, the client address for connections that name none; empty leaves the choice to
// the system.
std::mutex g_sourceMutex;
std::string g_source;
} // namespace

void UseClientAddress(const std::string &source)
{
    std::lock_guard lock(g_sourceMutex);
    g_source = source;
}

std::string FreshClientAddress()
{
    static std::atomic<int> next{0};
    // The last part runs from 1 to 250 and then the third goes up: n = 249 gives 100 and 250, n =
    // 250 gives 101 and 1. The third part stays within 255 up to n = 38999.
    const int n = next++;
    return "127.0." + std::to_string(100 + n / 250) + "." + std::to_string(1 + n % 250);
}

// An explicit source wins over the one set by UseClientAddress. The shared string is copied under
// the lock, so the pointer stays good if another thread changes it. The caller must close the
// descriptor; -1 means failure, with nothing left open.
int Connect(int port, const char *source, const char *host)
{
    std::string fallback;
    if (!source) {
        std::lock_guard lock(g_sourceMutex);
        fallback = g_source;
    }
    if (!fallback.empty())
        source = fallback.c_str();
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (source) {
        // The port stays 0, so the system picks one. The bind has to come before connect, which
        // would otherwise fix the local address itself.
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, source, &local.sin_addr);
        if (bind(fd, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0) {
            close(fd);
            return -1;
        }
    }
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, host, &addr.sin_addr);
    if (connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

Response SendRaw(int port, const std::string &raw, const char *host, const char *source)
{
    Response r;
    const int fd = Connect(port, source, host);
    if (fd < 0)
        return r;
    // A server that stays silent for 20 seconds makes recv fail with something other than EINTR,
    // which ends the reading loop below.
    timeval tv{20, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    size_t done = 0;
    while (done < raw.size()) {
        const ssize_t n = send(fd, raw.data() + done, raw.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            break; // the server may refuse before it has read everything
        done += static_cast<size_t>(n);
    }
    // Read until the answer is whole: the server may keep the connection open
    // after an error of its own.
    std::string answer;
    char buf[4096];
    for (;;) {
        const size_t end = answer.find("\r\n\r\n");
        // The answer is whole at the headers, their 4 closing bytes and the stated length: with
        // end = 60 and a length of 2, at 66 bytes. The test at < end keeps a body that holds the
        // same words from being taken for the header. Without a length, reading goes on until the
        // server closes or the time runs out.
        if (end != std::string::npos) {
            const size_t at = answer.find("Content-Length: ");
            if (at != std::string::npos && at < end &&
                answer.size() >= end + 4 + std::stoul(answer.substr(at + 16)))
                break;
        }
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n > 0)
            answer.append(buf, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(fd);
    const size_t end = answer.find("\r\n\r\n");
    // Without a status line and complete headers the caller gets the untouched default Response.
    // The prefix is 9 characters long, so the status is the three digits from position 9.
    if (answer.compare(0, 9, "HTTP/1.1 ") != 0 || end == std::string::npos)
        return r;
    r.status = std::stoi(answer.substr(9, 3));
    std::istringstream lines(answer.substr(0, end));
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        // The cut at end took away the last header's "\r", so only the lines before it still have
        // one.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        // Header names ignore case, so they are kept in lower case and must be looked up that way.
        // A repeated header keeps its last value.
        std::string key = line.substr(0, colon);
        for (auto &c : key)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        r.headers[key] = line.substr(line.find_first_not_of(' ', colon + 1));
    }
    r.body = answer.substr(end + 4);
    // Drops whatever follows the stated length. The min keeps a body that was cut short from being
    // filled up with zero bytes.
    if (auto it = r.headers.find("content-length"); it != r.headers.end())
        r.body.resize(std::min<size_t>(r.body.size(), std::stoul(it->second)));
    return r;
}

Response Get(int port, const std::string &target, const std::string &extraHeaders)
{
    // Each line in extraHeaders must bring its own "\r\n", as the next header is joined directly
    // to it.
    return SendRaw(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders +
                             "Connection: close\r\n\r\n");
}

Response Post(int port, const std::string &target, const std::string &contentType, const std::string &body,
              const std::string &extraHeaders)
{
    return SendRaw(port, "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + contentType +
                             "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extraHeaders +
                             "Connection: close\r\n\r\n" + body);
}

Response GetFrom(const std::string &source, int port, const std::string &target, const std::string &extraHeaders)
{
    return SendRaw(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders + "Connection: close\r\n\r\n",
                   "127.0.0.1", source.c_str());
}

Response PostFrom(const std::string &source, int port, const std::string &target, const std::string &contentType,
                  const std::string &body)
{
    return SendRaw(port,
                   "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + contentType +
                       "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body,
                   "127.0.0.1", source.c_str());
}

ServerProcess::~ServerProcess()
{
    // m_pid is above 0 only while a child is still to be reaped, so a server that was already
    // stopped is left alone.
    if (m_pid > 0)
        stop();
}

bool ServerProcess::start(const std::string &db, const std::string &folder, const std::vector<std::string> &extra)
{
    m_folder = folder;
    const std::string portFile = folder + "/port";
    std::error_code ec;
    // A port file left by an earlier start in the same folder would be taken for the new server's
    // port.
    fs::remove(portFile, ec);
    std::vector<std::string> all{ServerPath(), "serve", "--db", db, "--port-file", portFile};
    // Port 0 lets the system pick a free port, unless the caller has named an address.
    if (std::find(extra.begin(), extra.end(), "--listen") == extra.end())
        all.insert(all.end(), {"--listen", "127.0.0.1:0"});
    all.insert(all.end(), extra.begin(), extra.end());
    auto argv = argvOf(all);
    const std::string out = folder + "/out.txt", log = folder + "/access.log";
    m_pid = fork();
    if (m_pid == 0) {
        // Appending keeps the output of earlier starts in the same folder, so a test can read
        // across a restart.
        const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        const int e = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        dup2(o, 1);
        dup2(e, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(portFile);
        int port = 0;
        // A file that is missing or still empty gives no number, and the loop tries again after 10
        // ms.
        if (in >> port && port > 0) {
            m_port = port;
            return true;
        }
        int status;
        // Notices a server that gave up early, without waiting out the 20 seconds. It has been
        // reaped here, so m_pid is cleared and no later signal can hit another process with the
        // same id.
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            error = "the server ended at start: " + readFile(log);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    error = "the server never wrote its port";
    kill();
    return false;
}

// This can reap the process as well; a stop after that returns -1, as the exit code has been used
// up here.
bool ServerProcess::running()
{
    if (m_pid <= 0)
        return false;
    int status;
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_pid = -1;
        return false;
    }
    return true;
}

// Asks with SIGTERM and returns the exit code. -1 stands for no process, an end by a signal, or a
// server still running after 20 seconds, which is then killed.
int ServerProcess::stop()
{
    if (m_pid <= 0)
        return -1;
    ::kill(m_pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill();
    return -1;
}

void ServerProcess::kill()
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGKILL);
    int status;
    // Can wait without a limit because SIGKILL can't be caught or ignored; the wait also clears
    // away the zombie.
    waitpid(m_pid, &status, 0);
    m_pid = -1;
}

std::string ServerProcess::accessLog() const
{
    // This is the server's whole stderr, which start sends to that file, startup errors included.
    return readFile(m_folder + "/access.log");
}

std::string ServerProcess::output() const
{
    return readFile(m_folder + "/out.txt");
}

// Gives one piece more than there are separators: "a---b---" gives "a", "b" and "", and an empty
// text gives one empty piece. The separator must not be empty, or start would never move on.
std::vector<std::string> Split(const std::string &text, const std::string &separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

bool SendAll(int fd, const std::string &data)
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

ProcessMemory MemoryOf(pid_t pid)
{
    ProcessMemory m;
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string key;
        long value;
        // Lines whose second field is no number, such as the process name, are passed over. If the
        // process is gone, nothing is read and m keeps its defaults.
        if (!(fields >> key >> value))
            continue;
        if (key == "VmRSS:")
            m.rssKiB = value;
        else if (key == "VmHWM:")
            m.hwmKiB = value;
    }
    return m;
}

size_t OpenFiles(pid_t pid)
{
    std::error_code ec;
    size_t n = 0;
    // With the error code a process that has ended gives 0 instead of an exception.
    for (auto it = fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec);
         !ec && it != fs::directory_iterator(); it.increment(ec))
        ++n;
    return n;
}

void SeedCount(const std::string &db, const std::string &student, char kind, int skill, int value)
{
    // Writes through the storage layer in the test's own process, with no server or verdict
    // involved. Kind 'u' means correct, and any other letter means wrong.
    auto storage = tamreen::backend::OpenStorage(db);
    const auto found = storage->findStudent(student);
    if (!found) {
        ADD_FAILURE() << "SeedCount: no student " << student;
        return;
    }
    storage->storeCount(found->id, kind == 'u' ? tamreen::backend::CountKind::Correct : tamreen::backend::CountKind::Wrong,
                        skill, value);
}

} // namespace harness
