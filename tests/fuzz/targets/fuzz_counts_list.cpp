// ParseCountsList on any answer, and the client's requests around it.
//
// The input is what the server answered (decoded as UTF-8 and as code page 1256,
// the two encodings the client can be set to). The counts must be what splitting at
// "---" and reading each piece gives, clamped to 16 bits. Halves of the input are
// also used as user name and password: every address the client builds must carry
// them as single values that the server's own query reading gives back byte for byte.

#include "common/numbers.h"
#include "common/text.h"
#include "fuzz_support.h"
#include "platform/text_codec.h"
#include "server/skills_client.h"
#include "web_text.h"

#include <QStringList>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using fuzz::Show;
using tamreen::CountKind;

// The body is the same for every address; the addresses are kept for checking.
class EchoHttp : public tamreen::HttpGet {
public:
    QByteArray body;
    QStringList addresses;
    tamreen::HttpResponse get(const QString &address) override
    {
        addresses << address;
        return {true, body, {}};
    }
};

int16_t expectedCount(double value)
{
    if (value >= 32767.0)
        return 32767;
    if (value <= -32768.0)
        return -32768;
    return static_cast<int16_t>(std::nearbyint(value)); // halves to even in the default mode
}

tamreen::Counts expectedCounts(const QString &answer)
{
    tamreen::Counts counts{};
    if (answer.isEmpty())
        return counts;
    const QStringList pieces = answer.split(QStringLiteral("---"));
    for (qsizetype i = 0; i < pieces.size() && i < tamreen::kSkillCount; ++i)
        counts[size_t(i)] = expectedCount(tamreen::ParseNumber(pieces[i]));
    return counts;
}

void checkCounts(const tamreen::Counts &got, const QString &answer, const char *what)
{
    const tamreen::Counts want = expectedCounts(answer);
    for (size_t i = 0; i < got.size(); ++i)
        FUZZ_CHECK(got[i] == want[i], what,
              QStringLiteral("answer \"%1\": count %2 is %3, splitting gives %4")
                  .arg(Show(answer.left(400)))
                  .arg(i)
                  .arg(got[i])
                  .arg(want[i]));
}

bool isUnreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// `address` must be `base` + `path` + "?" and a query whose parameters are exactly
// `expected`, in order, each value encoded so that nothing inside it separates.
void checkAddress(const QString &address, const QString &base, const std::string &path,
                  const std::vector<tamreen::backend::QueryParam> &expected)
{
    const std::string full = address.toStdString();
    const auto where = [&] { return QStringLiteral("address \"%1\"").arg(Show(address)); };
    FUZZ_CHECK(address.startsWith(base), "every address starts with ServerBase", where());
    const std::string rest = full.substr(size_t(base.toUtf8().size()));
    const size_t q = rest.find('?');
    FUZZ_CHECK(q != std::string::npos && rest.substr(0, q) == path, "the address has its fixed path", where());
    const std::string query = rest.substr(q + 1);
    FUZZ_CHECK(query.starts_with("&"), "the query opens with ?&", where());
    for (size_t i = 0; i < query.size(); ++i) {
        const char c = query[i];
        if (c == '%') {
            FUZZ_CHECK(i + 2 < query.size() && std::isxdigit(static_cast<unsigned char>(query[i + 1])) &&
                      std::isxdigit(static_cast<unsigned char>(query[i + 2])),
                  "a percent sign in the query opens an escape", where());
            i += 2;
        } else {
            FUZZ_CHECK(isUnreserved(c) || c == '&' || c == '=', "values are percent-encoded outside the unreserved set",
                  where());
        }
    }
    const auto params = tamreen::backend::ParseQuery(query);
    FUZZ_CHECK(params.has_value(), "the server can read every address", where());
    FUZZ_CHECK(params->size() == expected.size(), "each value arrives as one parameter", where());
    for (size_t i = 0; i < expected.size(); ++i) {
        FUZZ_CHECK((*params)[i].key == expected[i].key, "parameters come in their order", where());
        FUZZ_CHECK((*params)[i].value == expected[i].value, "each value reaches the server whole",
              where() + QStringLiteral(" parameter %1").arg(QString::fromStdString(expected[i].key)));
    }
}

std::string bytesOf(const QString &text, const QString &encoding)
{
    return tamreen::encodeText(text, encoding).toStdString();
}

void checkClient(const QByteArray &body, const QString &encoding, const QString &name, const QString &password)
{
    const QString base = QStringLiteral("http://127.0.0.1:9/");
    EchoHttp http;
    http.body = body;
    tamreen::SkillsClient client(http, base, encoding);
    const QString answer = tamreen::TrimSpaces(tamreen::decodeText(body, encoding));

    // Only an answer in the form of a counts list gives counts; anything else (an
    // error page, binary bytes) is no answer, so it never replaces a real record.
    const auto counts = client.FetchCounts(CountKind::Wrong, name, password);
    FUZZ_CHECK(counts.has_value() == tamreen::IsCountsList(answer), "an answer gives counts exactly when it is a list");
    if (counts)
        checkCounts(*counts, answer, "FetchCounts reads the answer as ParseCountsList does");
    FUZZ_CHECK(client.FetchMessageOfDay().text == answer, "every answer is passed through TrimSpaces");
    FUZZ_CHECK(client.SendLogin(name, password).text == answer, "every answer is passed through TrimSpaces");
    FUZZ_CHECK(client.UploadCount(CountKind::Correct, 19, name, password, -7).text == answer,
          "every answer is passed through TrimSpaces");
    FUZZ_CHECK(http.addresses.size() == 4, "one request each");

    const std::string trimmedName = bytesOf(tamreen::TrimSpaces(name), encoding);
    const std::string trimmedPassword = bytesOf(tamreen::TrimSpaces(password), encoding);
    checkAddress(http.addresses[0], base, "aaxx/k.php", {{"st_na", trimmedName}, {"password", trimmedPassword}});
    checkAddress(http.addresses[1], base, "aaxx/msg.php", {{"st_na", "msg"}});
    // The login sends the boxes exactly as typed.
    checkAddress(http.addresses[2], base, "mmxx/login.php",
                 {{"username", bytesOf(name, encoding)}, {"password", bytesOf(password, encoding)}});
    checkAddress(http.addresses[3], base, "mx/up19.php",
                 {{"username", trimmedName}, {"password", trimmedPassword}, {"st_na", trimmedName}, {"co0", "-7"}});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString answer = tamreen::TrimSpaces(QString::fromUtf8(body));
    checkCounts(tamreen::ParseCountsList(answer), answer, "ParseCountsList splits at --- and reads each piece");

    const QString name = QString::fromUtf8(body.left(qsizetype(size / 2)));
    const QString password = QString::fromUtf8(body.mid(qsizetype(size / 2)));
    checkClient(body, QStringLiteral("UTF-8"), name, password);
    checkClient(body, QStringLiteral("windows-1256"), name, password);
    return 0;
}
