#pragma once

// What the fuzz targets share: a scratch folder per process, and a failure that
// libFuzzer records as a crash together with the input that caused it.

#include <QString>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

// A fresh folder under TMPDIR (run.sh points it at memory), removed at a normal exit.
inline const std::string &ScratchFolder()
{
    static const std::string path = [] {
        const char *base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/tamreen-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        return pattern;
    }();
    static const bool cleanup = [] {
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        });
        return true;
    }();
    (void)cleanup;
    return path;
}

inline QString ScratchPath(const char *name)
{
    return QString::fromStdString(ScratchFolder() + "/" + name);
}

// A property of the program does not hold for this input.
[[noreturn]] inline void Fail(std::string_view what, const QString &detail = {})
{
    std::fprintf(stderr, "\n*** property violated: %.*s\n", int(what.size()), what.data());
    if (!detail.isEmpty())
        std::fprintf(stderr, "*** %s\n", detail.toUtf8().constData());
    std::fflush(stderr);
    std::abort();
}

// The detail is only worked out when the property fails: inputs run by the million.
#define FUZZ_CHECK(holds, what, ...) \
    do { \
        if (!(holds)) \
            ::fuzz::Fail(what __VA_OPT__(, ) __VA_ARGS__); \
    } while (false)

// Doubles that must agree exactly, NaN agreeing with NaN.
inline bool SameValue(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

inline QString Show(double v)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return QString::fromLatin1(buffer);
}

// Shows an input in a failure message: printable ASCII as is, the rest escaped.
inline QString Show(std::string_view bytes)
{
    QString out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F && b != '\\')
            out += QLatin1Char(c);
        else
            out += QStringLiteral("\\x%1").arg(b, 2, 16, QLatin1Char('0'));
    }
    return out;
}

inline QString Show(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F && c != QLatin1Char('\\'))
            out += c;
        else
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return out;
}

} // namespace fuzz
