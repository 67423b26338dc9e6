#pragma once

#include "service.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

struct MHD_Daemon;
struct MHD_Connection;

namespace tamreen::backend {

// The limits a school's server runs with; every one is a `serve` option.
struct WebServerOptions {
    unsigned workers = 64;                   // threads running Service::handle
    unsigned maxConnections = 4096;          // open connections in all (main sets it from the open-file limit)
    unsigned maxConnectionsPerAddress = 1024; // from one peer address (IPv6: its /64); 0: no limit
    size_t maxHeaderBytes = 8 * 1024;        // request line and headers
    size_t maxBodyBytes = 8 * 1024;          // the sign-up form is far smaller
    unsigned idleSeconds = 10;               // a connection that sends nothing for this long is closed
    // A request's line and headers must be in within this time from the connection's
    // start (or the end of the request before on it), however it trickles them.
    unsigned headerSeconds = 10;
    // After its headers, a body gets headerSeconds of grace, then must keep this rate.
    unsigned minBodyBytesPerSecond = 1024;
    std::vector<std::string> trustedProxies; // peers whose X-Forwarded-For is believed
};

// The address of the client a request is for. `peer` is the socket's peer. Only when
// it is one of `trustedProxies` is `forwardedFor` (X-Forwarded-For, all its headers
// joined by ",") read: the rightmost address in it that is not a trusted proxy. An
// address that does not parse there ends the search at the last trusted hop.
std::string ResolveClientAddress(const std::string &peer, const std::string &forwardedFor,
                                 const std::vector<std::string> &trustedProxies);

// The canonical text of an IPv4 or IPv6 address ("::ffff:1.2.3.4" is "1.2.3.4"),
// or empty when `text` is no address.
std::string CanonicalAddress(const std::string &text);

// Raises this process's soft limit of open files to its hard limit; returns the new
// soft limit.
unsigned long RaiseOpenFileLimit();

// Files kept for everything but connections (database, logs, the engine's own).
constexpr unsigned long kFilesKeptFree = 128;

// The key connections are counted under: an IPv4 address, or an IPv6 address's /64
// (one household or school network holds a whole /64).
std::string ConnectionGroup(const std::string &canonicalAddress);

// Serves a Service over HTTP on one address with libmicrohttpd: its own threads do
// the connections (epoll), ours run the handlers, so a slow hash or a commit never
// holds a connection thread. Writes one access-log line per request (password
// values masked).
class WebServer {
public:
    WebServer(Service &service, std::FILE *accessLog, WebServerOptions options = {});
    ~WebServer();
    WebServer(const WebServer &) = delete;
    WebServer &operator=(const WebServer &) = delete;

    // Binds the address (an IPv4 or IPv6 literal or a host name); port 0 picks a free
    // port. Returns the bound port, or -1.
    int bind(const std::string &host, int port);
    // Serves until stop() is called from another thread, then finishes the requests
    // under way. False if the server could not start.
    bool run();
    void stop();

    struct Request;    // one request's state, from its request line to its answer
    struct Connection; // one connection's place in the admission and its deadlines

private:
    friend struct Callbacks;
    // Admission of a new connection from `group`: false refuses it. Near the limit an
    // incomplete connection of the group holding the most is closed to make room.
    bool admit(const std::string &group, bool trusted);
    void sweepLoop();
    void stopSweeper();
    void closeLocked(Connection &c);
    void enqueue(Request *request);
    Request *nextJob();
    void workerLoop();
    void log(const std::string &line);
    bool waitForOpenRequests(std::chrono::steady_clock::duration limit);

    Service &m_service;
    std::FILE *m_log;
    WebServerOptions m_options;
    std::vector<std::string> m_trusted; // canonical forms
    std::mutex m_logMutex;
    int m_listenSocket = -1;
    MHD_Daemon *m_daemon = nullptr;

    std::mutex m_mutex;
    std::condition_variable m_wake;     // the workers: a job, or the end
    std::condition_variable m_changed;  // run(): stop asked
    std::deque<Request *> m_jobs;
    bool m_stopAsked = false;
    std::atomic<bool> m_stopping{false}; // answers then ask the client to close
    bool m_workersEnd = false;
    std::atomic<bool> m_workersEndFlag{false}; // the same, read while looking for work
    std::atomic<size_t> m_queued{0};           // m_jobs.size(), read while looking for work
    size_t m_looking = 0;                      // workers looking for work before they sleep
    std::atomic<size_t> m_open{0}; // requests begun and not yet completed
    std::vector<std::thread> m_workers;

    // Connections by group, each list oldest first; guarded by m_connMutex. An entry
    // leaves before the library closes its socket, so a socket found here is open.
    std::mutex m_connMutex;
    std::unordered_map<std::string, std::list<Connection *>> m_groups;
    size_t m_connections = 0;
    size_t m_closing = 0; // shut down, not yet closed by the library
    unsigned m_room = 0; // places only groups holding less than the rest may take
    std::condition_variable m_sweepWake;
    bool m_sweepEnd = false;
    std::thread m_sweeper;
};

} // namespace tamreen::backend
