#pragma once

// Starts the real tamreen-server in a temporary folder and speaks plain HTTP to it,
// byte for byte, so the tests see exactly what a client would.

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace harness {

std::string ServerPath();

// A fresh folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path &path() const { return m_path; }
    std::string file(const std::string &name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

// The database engine under test. With TAMREEN_TEST_PG_URI (a superuser's URI) or
// TAMREEN_TEST_PG_CLUSTER (a folder made by tests/pg/cluster.sh, holding `uri`) in the
// environment, every test runs on PostgreSQL, each on a database of its own; without,
// on SQLite files. When PostgreSQL is asked for but is not there, the test program
// ends with 77 (skipped), or fails when TAMREEN_TEST_REQUIRE_PG is set (./test.sh).
bool UsingPostgres();
// A fresh, empty database for `serve --db`: the file `name` in `dir`, or a new
// PostgreSQL database (CREATE DATABASE) named after it.
std::string NewDatabase(const TempDir &dir, const std::string &name = "school.db");

// The same on an engine named by the test: the storage contract runs on both in one
// program. PostgreSQL needs the cluster of the environment (UsingPostgres).
enum class Engine { Sqlite, Postgres };
std::string NewDatabaseOn(Engine engine, const TempDir &dir, const std::string &name = "school.db");
// PostgreSQL only: the URI of the cluster's database `name`, and an SQL statement
// run there whose first value comes back ("" without rows, "<error: ...>" on error).
std::string PostgresUri(const std::string &database);
std::string PostgresScalar(const std::string &uri, const std::string &sql);

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs tamreen-server with `args`, feeding `input` on standard input.
RunResult RunCommand(const std::vector<std::string> &args, const std::string &input = {});

// add-student through the command line, as a school would; fails the test on error.
void AddStudent(const std::string &db, const std::string &name, int half, const std::string &password);
void AddTeacher(const std::string &db, const std::string &name, const std::string &password);
// Sets a stored count as it stands, through the server's storage (uploads only ever
// raise a count by one): kind 'u' correct, 'k' wrong.
void SeedCount(const std::string &db, const std::string &student, char kind, int skill, int value);

// Every byte outside the unreserved characters of RFC 3986 as %XX.
std::string Enc(const std::string &value);

struct Response {
    int status = 0; // 0: no answer at all
    std::map<std::string, std::string> headers; // names in lower case
    std::string body;
    std::string header(const std::string &lowerCaseName) const
    {
        auto it = headers.find(lowerCaseName);
        return it == headers.end() ? std::string() : it->second;
    }
};

// The local address that connections come from when a call names none (127.0.0.2,
// say); "" for the system's choice (127.0.0.1). The server counts failed passwords and
// queues hashes per client address, so tests that share a server each take their own.
void UseClientAddress(const std::string &source);
// A loopback address that no earlier call in this process has given (127.0.100.1 on).
std::string FreshClientAddress();

// Sends `raw` as it stands and reads the answer until the server closes. `source`,
// when given, is the local address the connection comes from (127.0.0.2, say).
Response SendRaw(int port, const std::string &raw, const char *host = "127.0.0.1", const char *source = nullptr);
// A TCP connection to 127.0.0.1:port from `source` (or any local address); -1 on failure.
int Connect(int port, const char *source = nullptr, const char *host = "127.0.0.1");
// GET of a target ("/aaxx/msg.php?&st_na=msg") with Connection: close.
Response Get(int port, const std::string &target, const std::string &extraHeaders = {});
Response Post(int port, const std::string &target, const std::string &contentType, const std::string &body,
              const std::string &extraHeaders = {});
// The same from the client address `source`.
Response GetFrom(const std::string &source, int port, const std::string &target, const std::string &extraHeaders = {});
Response PostFrom(const std::string &source, int port, const std::string &target, const std::string &contentType,
                  const std::string &body);

class ServerProcess {
public:
    ServerProcess() = default;
    ~ServerProcess();
    ServerProcess(const ServerProcess &) = delete;
    ServerProcess &operator=(const ServerProcess &) = delete;

    // serve --db DB --listen 127.0.0.1:0 --port-file ... plus `extra`; logs go to
    // files in `folder`. Returns false (with the reason in `error`) if it never came up.
    bool start(const std::string &db, const std::string &folder, const std::vector<std::string> &extra = {});
    int port() const { return m_port; }
    pid_t pid() const { return m_pid; }
    bool running();
    // SIGTERM and wait: the exit status, or -1 if it had to be killed.
    int stop();
    void kill();

    std::string accessLog() const;
    std::string output() const;
    std::string error;

private:
    pid_t m_pid = -1;
    int m_port = 0;
    std::string m_folder;
};

std::vector<std::string> Split(const std::string &text, const std::string &separator);

// Writes all of `data` to a socket; false once the peer stops taking it.
bool SendAll(int fd, const std::string &data);

// A process's resident memory and its peak (from /proc), -1 when unknown.
struct ProcessMemory {
    long rssKiB = -1, hwmKiB = -1;
};
ProcessMemory MemoryOf(pid_t pid);
// The descriptors a process holds open (its connections among them).
size_t OpenFiles(pid_t pid);

} // namespace harness
