/*
 * Turns the raw text of addresses and forms into parameters, and turns text back into forms fit
 * for a log line or an HTML page. ParseQuery splits first and has PercentDecode read each key and
 * value, and one malformed part refuses the whole query. LogSafeTarget walks the same pieces
 * itself, because it must still give a line for a target that ParseQuery refuses. The functions
 * share no state.
 */
#include "web_text.h"

namespace tamreen::backend {
namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isPasswordKey(std::string_view key)
{
    return key == "password" || key == "password2";
}

} // namespace

std::optional<std::string> PercentDecode(std::string_view text, bool plusIsSpace)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // Both digits must lie inside the text: for "%4", i + 2 equals the size 2, so it is
            // refused before a read past the end.
            if (i + 2 >= text.size())
                return std::nullopt;
            const int hi = hexValue(text[i + 1]);
            const int lo = hexValue(text[i + 2]);
            if (hi < 0 || lo < 0)
                return std::nullopt;
            // "%41" gives 4 * 16 + 1 = 65, "A". The byte may be any value, zero included.
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else if (c == '+' && plusIsSpace) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::vector<QueryParam>> ParseQuery(std::string_view query, bool plusIsSpace)
{
    std::vector<QueryParam> params;
    size_t start = 0;
    // The last piece sets end to the size, so start becomes size + 1 and the loop ends; an empty
    // query makes one empty pass.
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string_view::npos)
            end = query.size();
        const auto piece = query.substr(start, end - start);
        if (!piece.empty()) {
            const size_t eq = piece.find('=');
            // Decoding after the split keeps an escaped separator inside its value: "a=1%262"
            // gives "1&2". Only the first "=" splits, so "a=b=c" has the value "b=c".
            auto key = PercentDecode(piece.substr(0, eq), plusIsSpace);
            auto value = eq == std::string_view::npos
                ? std::optional<std::string>(std::string())
                : PercentDecode(piece.substr(eq + 1), plusIsSpace);
            if (!key || !value)
                return std::nullopt;
            params.push_back({std::move(*key), std::move(*value)});
        }
        start = end + 1;
    }
    return params;
}

// An absent key and an empty value look the same here; HasParam tells them apart.
std::string ParamValue(const std::vector<QueryParam> &params, std::string_view key)
{
    for (const auto &p : params)
        if (p.key == key)
            return p.value;
    return {};
}

bool HasParam(const std::vector<QueryParam> &params, std::string_view key)
{
    for (const auto &p : params)
        if (p.key == key)
            return true;
    return false;
}

std::string LogSafeTarget(std::string_view target)
{
    std::string masked;
    const size_t q = target.find('?');
    masked.append(target.substr(0, q));
    if (q != std::string_view::npos) {
        masked += '?';
        const auto query = target.substr(q + 1);
        size_t start = 0;
        bool first = true;
        while (start <= query.size()) {
            size_t end = query.find('&', start);
            if (end == std::string_view::npos)
                end = query.size();
            const auto piece = query.substr(start, end - start);
            if (!first)
                masked += '&';
            first = false;
            const size_t eq = piece.find('=');
            // A malformed key is judged by its lenient reading, so that a broken
            // "%" elsewhere never lets a password through.
            const auto rawKey = piece.substr(0, eq);
            // Decoding finds a disguised key, while the log keeps its spelling: "pass%77ord=x"
            // becomes "pass%77ord=***".
            auto key = PercentDecode(rawKey, true);
            const bool secret = isPasswordKey(key ? *key : std::string(rawKey));
            if (secret && eq != std::string_view::npos) {
                masked.append(rawKey);
                masked += "=***";
            } else {
                masked.append(piece);
            }
            start = end + 1;
        }
    }
    std::string out;
    out.reserve(masked.size());
    static const char digits[] = "0123456789ABCDEF";
    for (const char c : masked) {
        // Where char is signed, a byte above 0x7F would be negative and b >> 4 would index outside
        // digits.
        const auto b = static_cast<unsigned char>(c);
        // A space becomes \x20 and a line feed \x0A, so a target stays one word on one line. The
        // backslash is escaped too, so "\x" in the result always starts an escape.
        if (b < 0x21 || b > 0x7E || b == '\\') {
            out += "\\x";
            out += digits[b >> 4];
            out += digits[b & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

// One pass over the input, so the "&" of an added entity is not escaped again. Both quotes are
// covered, for use inside quoted attributes.
std::string HtmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 16);
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace tamreen::backend
