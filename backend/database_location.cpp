#include "database_location.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

namespace tamreen::backend {
namespace {

std::string lower(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The scheme's length with "://" when `location` is a PostgreSQL URI, else 0.
size_t uriPrefix(const std::string &location)
{
    const std::string head = lower(std::string_view(location).substr(0, 13));
    if (head.starts_with("postgresql://"))
        return 13;
    if (head.starts_with("postgres://"))
        return 11;
    return 0;
}

// libpq's connection keywords (its documented list); a key=value string starts with one.
bool isConnectionKeyword(const std::string &word)
{
    static const char *const keywords[] = {
        "host", "hostaddr", "port", "dbname", "user", "password", "passfile", "require_auth", "channel_binding",
        "connect_timeout", "client_encoding", "options", "application_name", "fallback_application_name",
        "keepalives", "keepalives_idle", "keepalives_interval", "keepalives_count", "tcp_user_timeout",
        "replication", "gssencmode", "sslmode", "requiressl", "sslcompression", "sslcert", "sslkey",
        "sslpassword", "sslcertmode", "sslrootcert", "sslcrl", "sslcrldir", "sslsni", "requirepeer",
        "ssl_min_protocol_version", "ssl_max_protocol_version", "krbsrvname", "gsslib", "gssdelegation",
        "service", "target_session_attrs", "load_balance_hosts", "pgpassword"};
    for (const char *k : keywords)
        if (word == k)
            return true;
    return false;
}

bool isPasswordKey(const std::string &key)
{
    // password, PGPASSWORD, and sslpassword (the client key's): none of them
    // belongs on a command line.
    return lower(key).find("password") != std::string::npos;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Percent-decoding that keeps a malformed escape as it stands (libpq refuses it later).
std::string percentDecoded(std::string_view s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            const int hi = hexValue(s[i + 1]);
            const int lo = hexValue(s[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// The keywords of a key=value string, in order.
std::vector<std::string> keywordsOf(const std::string &s)
{
    std::vector<std::string> keys;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
            ++i;
        const size_t start = i;
        while (i < s.size() && s[i] != '=' && !std::isspace(static_cast<unsigned char>(s[i])))
            ++i;
        std::string key = s.substr(start, i - start);
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
            ++i;
        if (i >= s.size() || s[i] != '=')
            break; // not key=value any more: libpq says what is wrong
        ++i;
        keys.push_back(std::move(key));
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
            ++i;
        // The value: quoted with '' and backslash escapes, or up to the next space.
        if (i < s.size() && s[i] == '\'') {
            for (++i; i < s.size() && s[i] != '\''; ++i)
                if (s[i] == '\\')
                    ++i;
            ++i;
        } else {
            while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) {
                if (s[i] == '\\')
                    ++i;
                ++i;
            }
        }
    }
    return keys;
}

} // namespace

DatabaseKind ClassifyDatabaseLocation(const std::string &location)
{
    if (uriPrefix(location))
        return DatabaseKind::Postgres;
    const auto keys = keywordsOf(location);
    if (!keys.empty() && isConnectionKeyword(lower(keys.front())))
        return DatabaseKind::Postgres;
    return DatabaseKind::Sqlite;
}

std::string DatabasePasswordProblem(const std::string &location)
{
    static const std::string problem =
        "the PostgreSQL connection string carries a password: anyone could read it in the process list; "
        "give it in PGPASSWORD, PGPASSFILE or ~/.pgpass instead";
    if (ClassifyDatabaseLocation(location) != DatabaseKind::Postgres)
        return {};
    if (const size_t prefix = uriPrefix(location)) {
        const std::string_view rest = std::string_view(location).substr(prefix);
        const size_t authorityEnd = rest.find_first_of("/?");
        const std::string_view authority = rest.substr(0, authorityEnd);
        // user:password@host; a ':' after the '@' is a port.
        const size_t at = authority.rfind('@');
        if (at != std::string_view::npos && authority.substr(0, at).find(':') != std::string_view::npos)
            return problem;
        const size_t query = rest.find('?');
        if (query != std::string_view::npos) {
            std::string_view params = rest.substr(query + 1);
            while (!params.empty()) {
                const size_t amp = params.find('&');
                const std::string_view pair = params.substr(0, amp);
                if (isPasswordKey(percentDecoded(pair.substr(0, pair.find('=')))))
                    return problem;
                if (amp == std::string_view::npos)
                    break;
                params.remove_prefix(amp + 1);
            }
        }
        return {};
    }
    for (const auto &key : keywordsOf(location))
        if (isPasswordKey(key))
            return problem;
    return {};
}

std::string PostgresConnectionString(const std::string &location)
{
    const size_t prefix = uriPrefix(location);
    if (!prefix)
        return location;
    return lower(std::string_view(location).substr(0, prefix)) + location.substr(prefix);
}

} // namespace tamreen::backend
