/*
 * Fetches an address with a blocking GET through a libcurl that is loaded at run time. The first
 * request makes curl() load the library, look up its functions and initialise it, and the outcome,
 * good or bad, is kept for the rest of the run. Each request then has its own easy handle, and
 * writeBody fills the response body through a Sink that lives on the stack of get.
 */
#include "platform/http_get.h"

#include <curl/curl.h>
#include <dlfcn.h>
#include <mutex>

namespace tamreen {
namespace {

struct Sink {
    QByteArray *body;
    qsizetype limit;
};

size_t writeBody(char *data, size_t size, size_t count, void *user)
{
    auto *sink = static_cast<Sink *>(user);
    const size_t bytes = size * count;
    // With a limit of 10 and 8 bytes held, a chunk of 5 appends 2 and returns 0; a count other
    // than 5 makes libcurl stop with CURLE_WRITE_ERROR. A body that ends exactly at the limit is
    // accepted as whole.
    const qsizetype room = sink->limit - sink->body->size();
    if (room > 0)
        sink->body->append(data, std::min<qsizetype>(room, qsizetype(bytes)));
    // A body past the limit is cut off, and the transfer stopped: what a student
    // can be shown is short text anyway.
    return room >= qsizetype(bytes) ? bytes : 0;
}

// libcurl and the some thirty libraries it brings are loaded with the first request,
// not at start: the login window shows before the message of the day is fetched, so
// the window no longer waits for the dynamic loader.
struct Curl {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    QString error;

    // This pointer is resolved last, and curl() returns a filled table only after every step
    // succeeded, so it stands for all the others.
    bool loaded() const { return easy_cleanup != nullptr; }
};

template <typename F>
bool resolve(void *library, const char *name, F &function)
{
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

const Curl &curl()
{
    // A static local is initialised once, even with concurrent callers. A failed load is final
    // too: later requests report the same error without another try.
    static const Curl loaded = [] {
        Curl c;
        void *library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            c.error = QStringLiteral("cannot load libcurl: ") + QString::fromLocal8Bit(dlerror());
            return c;
        }
        // The functions are gathered in f while c carries only an error, so a partly resolved
        // table is never returned.
        Curl f;
        if (!resolve(library, "curl_global_init", f.global_init) || !resolve(library, "curl_easy_init", f.easy_init) ||
            !resolve(library, "curl_easy_setopt", f.easy_setopt) ||
            !resolve(library, "curl_easy_perform", f.easy_perform) ||
            !resolve(library, "curl_easy_strerror", f.easy_strerror) ||
            !resolve(library, "curl_easy_cleanup", f.easy_cleanup)) {
            c.error = QStringLiteral("libcurl lacks a function: ") + QString::fromLocal8Bit(dlerror());
            return c;
        }
        if (f.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            c.error = QStringLiteral("curl_global_init failed");
            return c;
        }
        return f;
    }();
    return loaded;
}

} // namespace

CurlHttpGet::CurlHttpGet(int timeoutSeconds, int connectTimeoutSeconds, qsizetype maxBodyBytes)
    : m_timeoutSeconds(timeoutSeconds), m_connectTimeoutSeconds(connectTimeoutSeconds), m_maxBodyBytes(maxBodyBytes)
{
}

HttpResponse CurlHttpGet::get(const QString &address)
{
    HttpResponse response;
    const Curl &lib = curl();
    if (!lib.loaded()) {
        response.error = lib.error; // no answer: the student sees "no connection"
        return response;
    }
    CURL *curl = lib.easy_init();
    if (!curl) {
        response.error = QStringLiteral("curl_easy_init failed");
        return response;
    }
    const QByteArray url = address.toUtf8();
    Sink sink{&response.body, m_maxBodyBytes};
    lib.easy_setopt(curl, CURLOPT_URL, url.constData());
    lib.easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    lib.easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    lib.easy_setopt(curl, CURLOPT_TIMEOUT, long(m_timeoutSeconds));
    lib.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(m_connectTimeoutSeconds));
    // Time-outs must not rely on signals, which act on the whole process and do not mix with
    // threads.
    lib.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    const CURLcode code = lib.easy_perform(curl);
    // A write error with a full body is writeBody's own stop at the limit, so the cut body still
    // counts as an answer. An HTTP error status also lands here, because libcurl does not treat it
    // as a failure unless asked to.
    if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && response.body.size() >= m_maxBodyBytes)) {
        response.ok = true;
        response.truncated = code != CURLE_OK;
    } else {
        response.error = QString::fromUtf8(lib.easy_strerror(code));
        // A transfer that broke off may have left a fragment, which must not pass for an answer.
        response.body.clear();
    }
    lib.easy_cleanup(curl);
    return response;
}

} // namespace tamreen
