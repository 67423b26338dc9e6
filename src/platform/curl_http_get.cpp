#include "platform/http_get.h"

#include <curl/curl.h>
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
    const qsizetype room = sink->limit - sink->body->size();
    if (room > 0)
        sink->body->append(data, std::min<qsizetype>(room, qsizetype(bytes)));
    // A body past the limit is cut off, and the transfer stopped: what a student
    // can be shown is short text anyway.
    return room >= qsizetype(bytes) ? bytes : 0;
}

void initialiseOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

CurlHttpGet::CurlHttpGet(int timeoutSeconds, int connectTimeoutSeconds, qsizetype maxBodyBytes)
    : m_timeoutSeconds(timeoutSeconds), m_connectTimeoutSeconds(connectTimeoutSeconds), m_maxBodyBytes(maxBodyBytes)
{
    initialiseOnce();
}

HttpResponse CurlHttpGet::get(const QString &address)
{
    HttpResponse response;
    CURL *curl = curl_easy_init();
    if (!curl) {
        response.error = QStringLiteral("curl_easy_init failed");
        return response;
    }
    const QByteArray url = address.toUtf8();
    Sink sink{&response.body, m_maxBodyBytes};
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(m_timeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(m_connectTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && response.body.size() >= m_maxBodyBytes)) {
        response.ok = true;
        response.truncated = code != CURLE_OK;
    } else {
        response.error = QString::fromUtf8(curl_easy_strerror(code));
        response.body.clear();
    }
    curl_easy_cleanup(curl);
    return response;
}

} // namespace tamreen
