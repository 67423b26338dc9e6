// The skills server's handling of one request, below the HTTP library: the request
// line (method and raw target, path and query still percent-encoded), the two
// headers the server reads, and the body, straight into Service::handle, over a real
// SQLite database in a scratch folder.
//
// Input, as on the wire but without the library's checks:
//   METHOD TARGET [VERSION]\n
//   Header: value\n          (Content-Type and Authorization are used)
//   \n
//   body
//
// Besides "no crash": no request may end in an internal error (500); a page is valid
// UTF-8 without a script; no header value can split the reply; the access-log form of
// the target hides every password value; an upload answered "OK" is in the database.

#include "attempt_rules.h"
#include "common/text.h"
#include "credentials.h"
#include "fuzz_support.h"
#include "service.h"
#include "storage.h"
#include "utf8.h"
#include "web_text.h"

#include <sodium.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace tamreen::backend;
using fuzz::Show;

// The limiter's clock moves 7 s a request: five failures of one name in a row lock
// it, and a few requests later it is free again, so both paths stay reachable.
std::chrono::steady_clock::time_point g_now{};

// A hash with libsodium's smallest limits: the fuzzer pays microseconds, not
// Argon2id's interactive cost, for every check of a known name.
std::string cheapHash(const std::string &password)
{
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_MIN,
                          crypto_pwhash_MEMLIMIT_MIN) != 0)
        fuzz::Fail("cannot hash");
    return out;
}

struct Server {
    std::unique_ptr<Storage> storage;
    // Unknown names are checked against a hash as cheap as the stored ones.
    CredentialChecker checker{[] { return g_now; }, cheapHash("unknown")};
    std::unique_ptr<Service> service;
};

Server &server()
{
    static Server *s = [] {
        if (sodium_init() < 0)
            fuzz::Fail("sodium_init");
        auto *made = new Server;
        made->storage = OpenStorage(fuzz::ScratchFolder() + "/tamreen.db");
        made->storage->putStudent("salma", cheapHash("sun123"), 1);
        made->storage->putStudent("\xd9\x83\xd8\xb1\xd9\x8a\xd9\x85", cheapHash("moon 4&="), 2);
        made->storage->putTeacher("mona", cheapHash("teach1"));
        made->storage->setMessageOfDay("<b>welcome</b> & \"hello\"");
        made->service = std::make_unique<Service>(*made->storage, made->checker, ServiceOptions{});
        return made;
    }();
    return *s;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

WebRequest parseInput(std::string_view input)
{
    WebRequest request;
    auto takeLine = [&input] {
        const size_t end = input.find('\n');
        std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return line;
    };
    const std::string_view first = takeLine();
    const size_t space = first.find(' ');
    request.method = std::string(first.substr(0, space));
    if (space != std::string_view::npos) {
        const std::string_view rest = first.substr(space + 1);
        request.target = std::string(rest.substr(0, rest.find(' ')));
    }
    while (!input.empty()) {
        const std::string_view line = takeLine();
        if (line.empty())
            break;
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && value.front() == ' ')
            value.remove_prefix(1);
        if (startsWithNoCase(line, "content-type:"))
            request.contentType = std::string(value);
        else if (startsWithNoCase(line, "authorization:"))
            request.authorization = std::string(value);
    }
    request.body = std::string(input);
    return request;
}

// Each '&'-piece of the logged query lines up with the piece of the real one; a
// piece whose key the server would read as a password shows no value.
void checkLogForm(const std::string &target)
{
    const std::string logged = LogSafeTarget(target);
    const auto where = [&] { return QStringLiteral("target \"%1\" logged \"%2\"").arg(Show(target), Show(logged)); };
    for (const char c : logged)
        FUZZ_CHECK(c > 0x20 && c < 0x7F, "the access log holds printable ASCII only", where());
    const size_t q = target.find('?');
    if (q == std::string::npos)
        return;
    const size_t lq = logged.find('?');
    FUZZ_CHECK(lq != std::string::npos, "the logged target keeps its query", where());
    const std::string_view query = std::string_view(target).substr(q + 1);
    const std::string_view loggedQuery = std::string_view(logged).substr(lq + 1);
    size_t start = 0, loggedStart = 0;
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string_view::npos)
            end = query.size();
        size_t loggedEnd = loggedQuery.find('&', loggedStart);
        if (loggedEnd == std::string_view::npos)
            loggedEnd = loggedQuery.size();
        FUZZ_CHECK(loggedStart <= loggedQuery.size(), "the logged query has as many pieces", where());
        const std::string_view piece = query.substr(start, end - start);
        const std::string_view loggedPiece = loggedQuery.substr(loggedStart, loggedEnd - loggedStart);
        const size_t eq = piece.find('=');
        if (eq != std::string_view::npos) {
            for (const bool plus : {false, true}) {
                const auto key = PercentDecode(piece.substr(0, eq), plus);
                if (key && (*key == "password" || *key == "password2"))
                    FUZZ_CHECK(loggedPiece.ends_with("=***") && loggedPiece.find('=') == loggedPiece.size() - 4,
                          "a password value never reaches the access log", where());
            }
        }
        start = end + 1;
        loggedStart = loggedEnd + 1;
    }
}

void checkReply(const WebRequest &request, const WebReply &reply)
{
    const auto where = [&] { return QStringLiteral("%1 \"%2\" -> %3 \"%4\"")
                              .arg(Show(request.method), Show(request.target))
                              .arg(reply.status)
                              .arg(Show(std::string_view(reply.body).substr(0, 300))); };
    FUZZ_CHECK(reply.status != 500, "no request ends in an internal error", where());
    FUZZ_CHECK(reply.status >= 200 && reply.status < 600, "the status is an HTTP status", where());
    for (const auto &[key, value] : reply.headers)
        FUZZ_CHECK(key.find_first_of("\r\n") == std::string::npos && value.find_first_of("\r\n") == std::string::npos,
              "no header holds a line end", where());
    FUZZ_CHECK(reply.contentType.find_first_of("\r\n") == std::string::npos, "the content type holds no line end", where());
    if (reply.contentType.starts_with("text/html")) {
        FUZZ_CHECK(IsValidUtf8(reply.body), "a page is valid UTF-8", where());
        std::string lower(reply.body);
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        FUZZ_CHECK(lower.find("<script") == std::string::npos, "no page holds a script", where());
    }
}

// An upload that was answered "OK" must be in the database.
void checkUploadStored(const WebRequest &request, const WebReply &reply)
{
    if (reply.body != "OK")
        return;
    const size_t q = request.target.find('?');
    const auto path = PercentDecode(std::string_view(request.target).substr(0, q));
    const auto params = ParseQuery(q == std::string::npos ? std::string_view()
                                                          : std::string_view(request.target).substr(q + 1));
    FUZZ_CHECK(path && params && path->size() >= 11 && (path->starts_with("/mx/up") || path->starts_with("/mx/kp")),
          "only an upload is answered OK", Show(request.target));
    const CountKind kind = (*path)[4] == 'u' ? CountKind::Correct : CountKind::Wrong;
    const int skill = std::stoi(path->substr(6, path->size() - 10));
    const auto student = server().storage->findStudent(tamreen::TrimSpaces(ParamValue(*params, "username")));
    FUZZ_CHECK(student.has_value(), "an upload answered OK belongs to a student",
          QString::fromStdString(request.target));
    const int stored = server().storage->counts(student->id, kind)[size_t(skill)];
    if (IsAttemptId(ParamValue(*params, "aid"))) {
        // A verdict with its attempt raises the count by one whatever co0 says, or was
        // stored before under that id (a retry): either way the log holds it.
        FUZZ_CHECK(!server().storage->studentAttempts(student->id, 1).empty(),
                   "an upload with its attempt answered OK is in the database",
                   Show(request.target) + QStringLiteral(" stored %1").arg(stored));
        return;
    }
    FUZZ_CHECK(std::to_string(stored) == ParamValue(*params, "co0"), "an upload answered OK is in the database",
          Show(request.target) + QStringLiteral(" stored %1").arg(stored));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Server &s = server();
    g_now += std::chrono::seconds(7);
    const WebRequest request = parseInput(std::string_view(reinterpret_cast<const char *>(data), size));
    const WebReply reply = s.service->handle(request);
    checkReply(request, reply);
    checkUploadStored(request, reply);
    checkLogForm(request.target);
    checkLogForm(request.method);
    return 0;
}
