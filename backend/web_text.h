#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tamreen::backend {

// Percent-decoding is strict: a "%" not followed by two hexadecimal digits makes the
// whole value malformed (nullopt). In a query "+" is a plain plus sign, as the
// client sends RFC 3986 addresses; only form bodies read it as a space.
std::optional<std::string> PercentDecode(std::string_view text, bool plusIsSpace = false);

struct QueryParam {
    std::string key;
    std::string value;
};

// "a=1&b=2": empty pieces (the "?&" that opens every address) are skipped; a piece
// without "=" has an empty value. nullopt when any piece is malformed.
std::optional<std::vector<QueryParam>> ParseQuery(std::string_view query, bool plusIsSpace = false);

// Value of the first parameter called `key`, or empty.
std::string ParamValue(const std::vector<QueryParam> &params, std::string_view key);
bool HasParam(const std::vector<QueryParam> &params, std::string_view key);

// The request target as it may appear in a log: every value of a password
// parameter becomes "***", bytes outside printable ASCII are written as \xHH.
std::string LogSafeTarget(std::string_view target);

std::string HtmlEscape(std::string_view text);

} // namespace tamreen::backend
