#pragma once

#include <QString>

namespace tamreen {

// Removes leading and trailing U+0020 only: tabs and line ends are part of the text,
// so "OK\n" from a server stays different from "OK".
QString TrimSpaces(const QString &text);
std::string TrimSpaces(const std::string &text);

} // namespace tamreen
