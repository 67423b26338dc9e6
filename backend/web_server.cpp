#include "web_server.h"

#include "texts.h"
#include "web_text.h"

#include <microhttpd.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace tamreen::backend {

struct WebServer::Connection {
    enum Phase { Headers = 0, Body = 1, Busy = 2 };
    int fd = -1;
    std::string group;
    std::list<Connection *>::iterator place;
    bool closing = false;             // shut down by us; under the server's m_connMutex
    std::atomic<int> phase{Headers};  // Busy: with a worker, or its answer going out
    std::atomic<int64_t> since{0};    // when the phase began, steady_clock nanoseconds
    std::atomic<uint64_t> bodyBytes{0};
};

struct WebServer::Request {
    std::string target; // raw, as sent
    std::string method;
    std::string peer;   // the socket's peer
    std::string client; // the peer, or whom a trusted proxy forwards for
    std::string contentType;
    std::string authorization;
    std::string body;
    SteadyTime deadline{}; // set when the whole request is in
    MHD_Connection *connection = nullptr;
    WebServer::Connection *place = nullptr; // the connection's entry, if it has one
    bool headersSeen = false;
    bool tooLarge = false;  // the body passed the limit: answered 413, the rest dropped
    bool handed = false;    // with a worker
    bool replied = false;   // the worker's reply is in `reply`
    bool queued = false;    // an answer has been queued
    WebReply reply;
    int status = 0;         // what went out; 0: the library ended the request itself
    size_t bytes = 0;
};

namespace {

using Request = WebServer::Request;
using Connection = WebServer::Connection;

int64_t steadyNanos()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void enterPhase(Connection *c, Connection::Phase phase)
{
    if (!c)
        return;
    c->since.store(steadyNanos(), std::memory_order_relaxed);
    c->phase.store(phase, std::memory_order_relaxed);
}

std::string utcNow()
{
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

void spinPause()
{
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

const char *reason(int status)
{
    switch (status) {
    case 400: return "bad request";
    case 404: return "not found";
    case 405: return "method not allowed";
    case 413: return "request too large";
    case 414: return "request too large";
    case 431: return "request too large";
    case 500: return "internal error";
    default: return "error";
    }
}

std::string addressText(const sockaddr *sa)
{
    if (!sa)
        return {};
    char buf[INET6_ADDRSTRLEN] = {};
    if (sa->sa_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in *>(sa)->sin_addr, buf, sizeof buf);
    else if (sa->sa_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6 *>(sa)->sin6_addr, buf, sizeof buf);
    return CanonicalAddress(buf);
}

std::string trimmed(std::string_view s)
{
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos)
        return {};
    const size_t e = s.find_last_not_of(" \t");
    return std::string(s.substr(b, e - b + 1));
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// What the headers say, gathered in one pass.
struct HeaderScan {
    size_t bytes = 0;
    int contentLengths = 0;
    bool transferEncoding = false;
    std::string forwardedFor; // every X-Forwarded-For, joined by ","
};

MHD_Result scanHeader(void *cls, MHD_ValueKind, const char *key, size_t keySize, const char *value,
                      size_t valueSize)
{
    auto &scan = *static_cast<HeaderScan *>(cls);
    // The 4 stands for ": " and the line's CR LF: "Host: a" counts 4 + 1 + 4 = 9 bytes, as on the
    // wire.
    scan.bytes += keySize + valueSize + 4;
    const std::string_view k(key, keySize);
    if (equalsIgnoringCase(k, MHD_HTTP_HEADER_CONTENT_LENGTH))
        ++scan.contentLengths;
    else if (equalsIgnoringCase(k, MHD_HTTP_HEADER_TRANSFER_ENCODING))
        scan.transferEncoding = true;
    else if (equalsIgnoringCase(k, "X-Forwarded-For")) {
        // Order is kept across repeated headers: "a" and then "b, c" become "a,b, c", so the
        // nearest proxy's entry stays rightmost, where ResolveClientAddress() starts.
        if (!scan.forwardedFor.empty())
            scan.forwardedFor += ',';
        scan.forwardedFor.append(value ? value : "", valueSize);
    }
    return MHD_YES;
}

std::string header(MHD_Connection *c, const char *name)
{
    const char *v = MHD_lookup_connection_value(c, MHD_HEADER_KIND, name);
    return v ? v : "";
}

// The request target stays as sent: the handlers decode it themselves, strictly.
size_t keepEscaped(void *, MHD_Connection *, char *s)
{
    return std::strlen(s);
}

} // namespace

// Brings a numeric address to one spelling so that addresses can be compared as strings. Enclosing
// square brackets are dropped; a host name or an address with a port gives an empty string.
std::string CanonicalAddress(const std::string &text)
{
    std::string s = text;
    if (s.size() >= 2 && s.front() == '[' && s.back() == ']')
        s = s.substr(1, s.size() - 2);
    char buf[INET6_ADDRSTRLEN] = {};
    in_addr v4{};
    if (inet_pton(AF_INET, s.c_str(), &v4) == 1)
        return inet_ntop(AF_INET, &v4, buf, sizeof buf) ? buf : "";
    in6_addr v6{};
    if (inet_pton(AF_INET6, s.c_str(), &v6) != 1)
        return {};
    if (IN6_IS_ADDR_V4MAPPED(&v6)) {
        // A mapped address keeps the IPv4 one in the last 4 of its 16 bytes, so bytes 12 to 15 are
        // copied and both forms compare equal.
        std::memcpy(&v4, v6.s6_addr + 12, 4);
        return inet_ntop(AF_INET, &v4, buf, sizeof buf) ? buf : "";
    }
    return inet_ntop(AF_INET6, &v6, buf, sizeof buf) ? buf : "";
}

// Finds who sent the request when proxies stand in between. The header counts only if the socket's
// peer is a trusted proxy, as anyone can write it. With trusted peer P, trusted proxy Q and the
// header "X, C, Q", the walk goes from P to Q to C and stops there, since C is not trusted; X is
// merely what C claimed. If every hop is trusted, the leftmost is the answer; an unreadable hop
// ends the walk at the address before it.
std::string ResolveClientAddress(const std::string &peer, const std::string &forwardedFor,
                                 const std::vector<std::string> &trustedProxies)
{
    const auto trusted = [&](const std::string &address) {
        const std::string canonical = CanonicalAddress(address);
        for (const auto &t : trustedProxies)
            if (!canonical.empty() && CanonicalAddress(t) == canonical)
                return true;
        return false;
    };
    std::string client = CanonicalAddress(peer);
    if (client.empty())
        client = peer;
    if (forwardedFor.empty() || !trusted(peer))
        return client;
    std::vector<std::string> hops;
    size_t start = 0;
    for (;;) {
        const size_t comma = forwardedFor.find(',', start);
        // For the last entry comma is npos, and the huge length that results is cut by substr to
        // the end of the text.
        hops.push_back(trimmed(std::string_view(forwardedFor).substr(start, comma - start)));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    // From the right: each trusted hop vouches for the address to its left.
    for (auto hop = hops.rbegin(); hop != hops.rend(); ++hop) {
        const std::string address = CanonicalAddress(*hop);
        if (address.empty())
            return client;
        client = address;
        if (!trusted(address))
            return client;
    }
    return client;
}

std::string ConnectionGroup(const std::string &canonicalAddress)
{
    in6_addr v6{};
    if (canonicalAddress.find(':') == std::string::npos || inet_pton(AF_INET6, canonicalAddress.c_str(), &v6) != 1)
        return canonicalAddress;
    std::memset(v6.s6_addr + 8, 0, 8);
    char buf[INET6_ADDRSTRLEN] = {};
    return std::string(inet_ntop(AF_INET6, &v6, buf, sizeof buf) ? buf : canonicalAddress.c_str()) + "/64";
}

// Lifts the soft limit on open files to the hard one and returns what is then in force. If the
// raise fails, that is the old soft limit; if the limit cannot be read, 1024 is returned, and an
// unlimited one is given as 1 << 20, that is 1048576.
unsigned long RaiseOpenFileLimit()
{
    rlimit lim{};
    if (getrlimit(RLIMIT_NOFILE, &lim) != 0)
        return 1024;
    if (lim.rlim_cur < lim.rlim_max) {
        rlimit raised = lim;
        raised.rlim_cur = lim.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0)
            lim = raised;
    }
    return lim.rlim_cur == RLIM_INFINITY ? 1UL << 20 : static_cast<unsigned long>(lim.rlim_cur);
}

// The library's callbacks, with access to the server's insides.
struct Callbacks {
    static void *begin(void *cls, const char *uri, MHD_Connection *connection)
    {
        auto *server = static_cast<WebServer *>(cls);
        auto *request = new Request;
        request->target = uri ? uri : "";
        request->connection = connection;
        const MHD_ConnectionInfo *info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
        request->peer = addressText(info ? info->client_addr : nullptr);
        if (const MHD_ConnectionInfo *context = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT))
            request->place = static_cast<Connection *>(context->socket_context);
        ++server->m_open;
        return request;
    }

    static MHD_Result policy(void *cls, const sockaddr *address, socklen_t)
    {
        auto &server = *static_cast<WebServer *>(cls);
        const std::string canonical = addressText(address);
        const bool trusted =
            std::find(server.m_trusted.begin(), server.m_trusted.end(), canonical) != server.m_trusted.end();
        return server.admit(ConnectionGroup(canonical), trusted) ? MHD_YES : MHD_NO;
    }

    static void connectionEvent(void *cls, MHD_Connection *connection, void **context,
                                MHD_ConnectionNotificationCode code)
    {
        auto &server = *static_cast<WebServer *>(cls);
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            auto *c = new Connection;
            const MHD_ConnectionInfo *fd = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
            const MHD_ConnectionInfo *peer = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
            c->fd = fd ? fd->connect_fd : -1;
            c->group = ConnectionGroup(addressText(peer ? peer->client_addr : nullptr));
            enterPhase(c, Connection::Headers);
            std::lock_guard lock(server.m_connMutex);
            auto &list = server.m_groups[c->group];
            c->place = list.insert(list.end(), c);
            ++server.m_connections;
            *context = c;
            return;
        }
        auto *c = static_cast<Connection *>(*context);
        if (!c)
            return;
        *context = nullptr;
        {
            std::lock_guard lock(server.m_connMutex);
            auto group = server.m_groups.find(c->group);
            group->second.erase(c->place);
            if (group->second.empty())
                server.m_groups.erase(group);
            --server.m_connections;
            if (c->closing)
                --server.m_closing;
        }
        delete c;
    }

    static MHD_Result answer(WebServer &server, Request &request, int status, const WebReply &reply, bool close)
    {
        const bool head = request.method == "HEAD";
        // The library takes its own copy of the body because refuse() passes a local reply that is
        // gone before the bytes are sent.
        MHD_Response *response = MHD_create_response_from_buffer(reply.body.size(),
                                                                 const_cast<char *>(reply.body.data()),
                                                                 MHD_RESPMEM_MUST_COPY);
        if (!response)
            return MHD_NO;
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, reply.contentType.c_str());
        for (const auto &[key, value] : reply.headers)
            MHD_add_response_header(response, key.c_str(), value.c_str());
        // During shutdown even a normal answer asks the client to close, so that a kept connection
        // brings no further requests.
        if (close || server.m_stopping)
            MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
        const MHD_Result queued = MHD_queue_response(request.connection, static_cast<unsigned>(status), response);
        MHD_destroy_response(response);
        if (queued == MHD_YES) {
            request.queued = true;
            request.status = status;
            request.bytes = head ? 0 : reply.body.size();
        }
        return queued;
    }

    // A refusal before the body: the connection closes after it, so nothing left
    // unread is ever taken for the next request.
    static MHD_Result refuse(WebServer &server, Request &request, int status)
    {
        enterPhase(request.place, Connection::Busy);
        WebReply reply;
        reply.status = status;
        reply.body = reason(status);
        return answer(server, request, status, reply, true);
    }

    static MHD_Result access(void *cls, MHD_Connection *connection, const char *, const char *method,
                             const char *version, const char *uploadData, size_t *uploadSize, void **state)
    {
        auto &server = *static_cast<WebServer *>(cls);
        auto *request = static_cast<Request *>(*state);
        if (!request) // every request passes begin(); this only guards the pointer
            return MHD_NO;
        if (!request->headersSeen) {
            request->headersSeen = true;
            request->method = method ? method : "";
            HeaderScan scan;
            MHD_get_connection_values_n(connection, MHD_HEADER_KIND, scanHeader, &scan);
            const size_t requestLine =
                request->method.size() + request->target.size() + std::strlen(version ? version : "") + 4;
            request->client = ResolveClientAddress(request->peer, scan.forwardedFor, server.m_trusted);
            if (requestLine > server.m_options.maxHeaderBytes)
                return refuse(server, *request, 414);
            if (requestLine + scan.bytes > server.m_options.maxHeaderBytes)
                return refuse(server, *request, 413);
            // A body whose length two headers disagree on is how requests are smuggled
            // past a proxy: refused, never guessed.
            if (scan.contentLengths > 1 || (scan.contentLengths == 1 && scan.transferEncoding))
                return refuse(server, *request, 400);
            if (scan.transferEncoding && !equalsIgnoringCase(trimmed(header(connection, "Transfer-Encoding")), "chunked"))
                return refuse(server, *request, 400);
            if (scan.contentLengths == 1) {
                const std::string length = trimmed(header(connection, MHD_HTTP_HEADER_CONTENT_LENGTH));
                if (length.empty() || length.size() > 18 || length.find_first_not_of("0123456789") != std::string::npos)
                    return refuse(server, *request, 400);
                if (std::stoull(length) > server.m_options.maxBodyBytes)
                    return refuse(server, *request, 413);
            }
            request->contentType = header(connection, MHD_HTTP_HEADER_CONTENT_TYPE);
            request->authorization = header(connection, MHD_HTTP_HEADER_AUTHORIZATION);
            // From here the body's pace is judged, not the headers' deadline.
            if (scan.transferEncoding || scan.contentLengths == 1)
                enterPhase(request->place, Connection::Body);
            return MHD_YES;
        }
        if (*uploadSize > 0) {
            if (request->place)
                request->place->bodyBytes.fetch_add(*uploadSize, std::memory_order_relaxed);
            // Chunked bodies have no length up front: counted as they stream, never
            // held beyond the limit.
            if (!request->tooLarge && request->body.size() + *uploadSize > server.m_options.maxBodyBytes) {
                request->tooLarge = true;
                request->body.clear();
                request->body.shrink_to_fit();
                *uploadSize = 0;
                if (refuse(server, *request, 413) == MHD_YES)
                    return MHD_YES;
                return MHD_NO; // the library allows no answer now: the connection just closes
            }
            if (request->tooLarge)
                return MHD_NO;
            request->body.append(uploadData, *uploadSize);
            *uploadSize = 0;
            return MHD_YES;
        }
        if (request->queued)
            return MHD_YES;
        if (request->tooLarge)
            return refuse(server, *request, 413);
        if (!request->handed) {
            request->handed = true;
            enterPhase(request->place, Connection::Busy);
            request->deadline = std::chrono::steady_clock::now() + kRequestTime;
            MHD_suspend_connection(connection);
            server.enqueue(request);
            return MHD_YES;
        }
        if (!request->replied) // woken without an answer; not expected
            return MHD_YES;
        return answer(server, *request, request->reply.status, request->reply, false);
    }

    static void completed(void *cls, MHD_Connection *, void **state, MHD_RequestTerminationCode)
    {
        auto &server = *static_cast<WebServer *>(cls);
        auto *request = static_cast<Request *>(*state);
        if (!request)
            return;
        *state = nullptr;
        if (request->place) {
            // The next request on this connection has its own time for its headers.
            request->place->bodyBytes.store(0, std::memory_order_relaxed);
            enterPhase(request->place, Connection::Headers);
        }
        const std::string client = request->client.empty() ? request->peer : request->client;
        server.log(utcNow() + " " + (client.empty() ? "-" : client) + " " +
                   (request->method.empty() ? "-" : LogSafeTarget(request->method)) + " " +
                   (request->target.empty() ? "-" : LogSafeTarget(request->target)) + " " +
                   (request->status ? std::to_string(request->status) : "-") + " " + std::to_string(request->bytes));
        delete request;
        --server.m_open;
    }
};

// Proxy entries that are not numeric addresses are dropped here, so they match no peer. At least
// one worker is kept, as with none a queued request would stay suspended. The destructor leaves
// the log file open.
WebServer::WebServer(Service &service, std::FILE *accessLog, WebServerOptions options)
    : m_service(service), m_log(accessLog), m_options(std::move(options))
{
    for (const auto &proxy : m_options.trustedProxies)
        if (auto canonical = CanonicalAddress(proxy); !canonical.empty())
            m_trusted.push_back(canonical);
    m_options.workers = std::max(1u, m_options.workers);
}

WebServer::~WebServer()
{
    if (m_listenSocket >= 0)
        ::close(m_listenSocket);
}

// Returns the port in use, or -1 if no address of the host could be bound. Port 0 lets the system
// choose, and getsockname() below then tells which one it took. The first address that works is
// the only one served.
int WebServer::bind(const std::string &host, int port)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo *found = nullptr;
    const std::string service = std::to_string(port);
    if (getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0)
        return -1;
    int bound = -1;
    for (addrinfo *ai = found; ai && bound < 0; ai = ai->ai_next) {
        const int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, ai->ai_protocol);
        if (fd < 0)
            continue;
        // SO_REUSEADDR alone allows a restart while old connections linger; never
        // SO_REUSEPORT, which would let a second server share the port.
        int yes = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (ai->ai_family == AF_INET6)
            setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &yes, sizeof yes);
        // A class signing in at once needs the system's longest queue.
        if (::bind(fd, ai->ai_addr, ai->ai_addrlen) != 0 || ::listen(fd, SOMAXCONN) != 0) {
            ::close(fd);
            continue;
        }
        sockaddr_storage local{};
        socklen_t len = sizeof local;
        getsockname(fd, reinterpret_cast<sockaddr *>(&local), &len);
        bound = ntohs(local.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6 *>(&local)->sin6_port
                                                  : reinterpret_cast<sockaddr_in *>(&local)->sin_port);
        if (m_listenSocket >= 0)
            ::close(m_listenSocket);
        m_listenSocket = fd;
    }
    freeaddrinfo(found);
    return bound;
}

bool WebServer::run()
{
    if (m_listenSocket < 0)
        return false;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // The connection's pool holds the request's headers and the answer's; what does
    // not fit is refused by the library without being kept.
    const size_t memory = std::max<size_t>(32 * 1024, 2 * m_options.maxHeaderBytes + 8 * 1024);
    for (unsigned i = 0; i < m_options.workers; ++i)
        m_workers.emplace_back([this] { workerLoop(); });
    // Our admission keeps the limits (by group, with room for newcomers); the library's
    // own limit is only the backstop for closes still under way.
    m_room = std::max(1u, m_options.maxConnections / 8);
    // Room enough for a burst of closes: a flood that reconnects as fast as it is cut
    // leaves many closes under way at once, and a newcomer refused by the library never
    // reaches our admission.
    const unsigned backstop = m_options.maxConnections + m_options.maxConnections / 4 + 16;
    m_sweepEnd = false;
    m_sweeper = std::thread([this] { sweepLoop(); });
    m_daemon = MHD_start_daemon(
        MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME, 0, &Callbacks::policy, this, &Callbacks::access, this,
        MHD_OPTION_LISTEN_SOCKET, static_cast<MHD_socket>(m_listenSocket),
        MHD_OPTION_THREAD_POOL_SIZE, static_cast<unsigned>(std::min(cores, 16u)),
        MHD_OPTION_CONNECTION_LIMIT, backstop,
        MHD_OPTION_NOTIFY_CONNECTION, &Callbacks::connectionEvent, this,
        MHD_OPTION_CONNECTION_TIMEOUT, static_cast<unsigned>(m_options.idleSeconds),
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, memory,
        MHD_OPTION_LISTEN_BACKLOG_SIZE, static_cast<unsigned>(SOMAXCONN),
        MHD_OPTION_URI_LOG_CALLBACK, &Callbacks::begin, this,
        MHD_OPTION_NOTIFY_COMPLETED, &Callbacks::completed, this,
        MHD_OPTION_UNESCAPE_CALLBACK, &keepEscaped, nullptr,
        MHD_OPTION_END);
    if (!m_daemon) {
        {
            std::lock_guard lock(m_mutex);
            m_workersEnd = true;
            m_workersEndFlag = true;
        }
        m_wake.notify_all();
        for (auto &t : m_workers)
            t.join();
        m_workers.clear();
        stopSweeper();
        return false;
    }
    m_listenSocket = -1; // the library's now

    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_stopAsked; });
    // No new connections; the requests under way are answered (the clients of kept
    // connections are asked to close), for at most a few seconds.
    m_stopping = true;
    lock.unlock();
    const MHD_socket listening = MHD_quiesce_daemon(m_daemon);
    if (listening != MHD_INVALID_SOCKET)
        ::close(listening);
    waitForOpenRequests(std::chrono::seconds(10));
    lock.lock();
    m_workersEnd = true;
    m_workersEndFlag = true;
    lock.unlock();
    m_wake.notify_all();
    for (auto &t : m_workers)
        t.join(); // each finishes its jobs and resumes their connections first
    m_workers.clear();
    // Answers the workers just finished get a moment to leave.
    waitForOpenRequests(std::chrono::seconds(2));
    MHD_stop_daemon(m_daemon);
    m_daemon = nullptr;
    stopSweeper();
    return true;
}

void WebServer::stopSweeper()
{
    {
        std::lock_guard lock(m_connMutex);
        m_sweepEnd = true;
    }
    m_sweepWake.notify_all();
    if (m_sweeper.joinable())
        m_sweeper.join();
}

void WebServer::closeLocked(Connection &c)
{
    if (c.closing || c.fd < 0)
        return;
    c.closing = true;
    ++m_closing;
    // The library sees the end on its next read and closes the connection itself.
    ::shutdown(c.fd, SHUT_RDWR);
}

bool WebServer::admit(const std::string &group, bool trusted)
{
    std::lock_guard lock(m_connMutex);
    const auto found = m_groups.find(group);
    const size_t held = found == m_groups.end() ? 0 : found->second.size();
    const size_t limit = m_options.maxConnections;
    const bool limited = !trusted && m_options.maxConnectionsPerAddress != 0;
    // One group never takes the room kept for the others.
    if (limited && (held >= m_options.maxConnectionsPerAddress || held + m_room >= limit))
        return false;
    const size_t open = m_connections - m_closing;
    if (open + m_room < limit)
        return true;
    // Near the limit: the group holding the most gives up its oldest connection that
    // has not yet made a whole request, if it holds more than the newcomer would. When
    // every connection of that group is already closing or busy (a flood reconnecting as
    // fast as it is cut), the next largest gives one up.
    std::vector<std::list<Connection *> *> bySize;
    for (auto &[key, list] : m_groups)
        if (list.size() > held + 1)
            bySize.push_back(&list);
    std::sort(bySize.begin(), bySize.end(), [](const auto *a, const auto *b) { return a->size() > b->size(); });
    for (std::list<Connection *> *group : bySize)
        for (Connection *c : *group)
            if (!c->closing && c->phase.load(std::memory_order_relaxed) != Connection::Busy) {
                closeLocked(*c);
                return true;
            }
    return open < limit;
}

// A connection trickling its headers, or its body below the rate, is closed: each
// byte renews the library's idle time-out, not these.
void WebServer::sweepLoop()
{
    const int64_t headerNanos = int64_t(m_options.headerSeconds) * 1000000000;
    std::unique_lock lock(m_connMutex);
    while (!m_sweepEnd) {
        m_sweepWake.wait_for(lock, std::chrono::milliseconds(250));
        const int64_t now = steadyNanos();
        for (auto &[key, list] : m_groups)
            for (Connection *c : list) {
                if (c->closing)
                    continue;
                const int phase = c->phase.load(std::memory_order_relaxed);
                const int64_t elapsed = now - c->since.load(std::memory_order_relaxed);
                if (phase == Connection::Headers && elapsed > headerNanos)
                    closeLocked(*c);
                else if (phase == Connection::Body && elapsed > headerNanos &&
                         double(c->bodyBytes.load(std::memory_order_relaxed)) <
                             double(m_options.minBodyBytesPerSecond) * double(elapsed - headerNanos) / 1e9)
                    closeLocked(*c);
            }
    }
}

// Polled: a request finishing is far too frequent to signal, and this runs once.
bool WebServer::waitForOpenRequests(std::chrono::steady_clock::duration limit)
{
    // m_open counts requests from begin() to completed(), so a kept connection that is idle does
    // not hold this up.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (m_open > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return m_open == 0;
}

void WebServer::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopAsked = true;
    }
    m_changed.notify_all();
}

void WebServer::enqueue(Request *request)
{
    // One looker covers one job: with m_looking at 1, the first job gives 1 > 1 and no wake, a
    // second gives 2 > 1 and wakes a sleeper. No job is missed, because the looker takes itself
    // off the count and tests the queue under this same mutex.
    bool wake;
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(request);
        ++m_queued;
        // A worker looking for work takes it without being woken.
        wake = m_jobs.size() > m_looking;
    }
    if (wake)
        m_wake.notify_one();
}

WebServer::Request *WebServer::nextJob()
{
    // At a high rate the next request comes within microseconds: one worker that has
    // just answered looks a little while before it sleeps, as waking a sleeping thread
    // costs more than a cheap request itself. Only one, so that little CPU is spent so.
    bool look;
    {
        std::lock_guard lock(m_mutex);
        look = m_looking == 0;
        if (look)
            ++m_looking;
    }
    // The loop reads m_queued, which follows the queue's length, so as to leave the mutex alone; a
    // job it sees may be taken by another worker, so the wait below tests again.
    if (look)
        for (int i = 0; i < 2000 && m_queued == 0 && !m_workersEndFlag; ++i)
            spinPause();
    std::unique_lock lock(m_mutex);
    if (look)
        --m_looking;
    m_wake.wait(lock, [this] { return !m_jobs.empty() || m_workersEnd; });
    // Waiting jobs come before the end flag: a worker leaves only once it finds the queue empty,
    // so jobs queued by then are still handled.
    if (m_jobs.empty())
        return nullptr;
    Request *request = m_jobs.front();
    m_jobs.pop_front();
    --m_queued;
    return request;
}

void WebServer::workerLoop()
{
    for (;;) {
        Request *request = nextJob();
        if (!request)
            return;
        WebRequest in;
        in.method = request->method;
        in.target = request->target;
        in.contentType = request->contentType;
        in.body = std::move(request->body);
        in.authorization = request->authorization;
        in.clientAddress = request->client;
        in.deadline = request->deadline;
        WebReply out;
        try {
            out = m_service.handle(in);
        } catch (...) {
            out = WebReply{};
            out.status = 500;
            out.body = texts::kServerError;
        }
        request->reply = std::move(out);
        request->replied = true;
        MHD_resume_connection(request->connection);
    }
}

void WebServer::log(const std::string &line)
{
    if (!m_log)
        return;
    std::lock_guard lock(m_logMutex);
    std::fputs(line.c_str(), m_log);
    std::fputc('\n', m_log);
    std::fflush(m_log);
}

} // namespace tamreen::backend
