/*
 * Converts between QString and bytes in a named encoding. UTF-8 or an empty name is handled by Qt,
 * and other names go through iconv, with convert running the loop for both directions. What cannot
 * be converted is replaced, and a name iconv does not know falls back to UTF-8, so callers are
 * told of neither.
 */
#include "platform/text_codec.h"

#include <cerrno>
#include <iconv.h>
#include <vector>

namespace tamreen {
namespace {

bool isUtf8(const QString &encoding)
{
    const QString e = encoding.trimmed().toUpper();
    return e.isEmpty() || e == QLatin1String("UTF-8") || e == QLatin1String("UTF8");
}

class Iconv {
public:
    Iconv(const char *to, const char *from) : m_cd(iconv_open(to, from)) {}
    ~Iconv()
    {
        if (valid())
            iconv_close(m_cd);
    }
    // A copy would close the same descriptor twice.
    Iconv(const Iconv &) = delete;
    Iconv &operator=(const Iconv &) = delete;
    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t handle() const { return m_cd; }

private:
    iconv_t m_cd;
};

// Runs iconv over `input`, replacing each input unit it cannot convert with
// `replacement` and skipping `skip` bytes of input.
QByteArray convert(const Iconv &cd, const QByteArray &input, const QByteArray &replacement, size_t skip)
{
    QByteArray out;
    std::vector<char> buffer(4096);
    char *in = const_cast<char *>(input.constData());
    size_t inLeft = size_t(input.size());
    while (inLeft > 0) {
        char *outPtr = buffer.data();
        size_t outLeft = buffer.size();
        const size_t rc = iconv(cd.handle(), &in, &inLeft, &outPtr, &outLeft);
        // Output is saved before the result is checked, since a call that fails may have converted
        // text up to the failure.
        out.append(buffer.data(), qsizetype(buffer.size() - outLeft));
        if (rc == size_t(-1)) {
            // The 4096-byte buffer is full but already saved, and iconv has moved the input on, so
            // the next round continues from there.
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL: a unit that cannot be converted, or a cut-off one.
            out.append(replacement);
            // The step is at least one byte, so the loop ends, and never more than is left when
            // the last unit is cut off.
            const size_t step = std::min(skip, inLeft);
            in += step;
            inLeft -= step;
            // Puts the descriptor back in its initial state, so the failed unit does not affect
            // the next one.
            iconv(cd.handle(), nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}

} // namespace

QByteArray encodeText(const QString &text, const QString &encoding)
{
    if (isUtf8(encoding))
        return text.toUtf8();
    // UTF-32 input gives a fixed step of 4 bytes per character to skip.
    const QList<uint> units = text.toUcs4();
    QByteArray input;
    input.reserve(units.size() * 4);
    for (uint u : units) {
        const char32_t c = char32_t(u);
        input.append(reinterpret_cast<const char *>(&c), 4);
    }
    const QByteArray name = encoding.trimmed().toLatin1();
    Iconv cd(name.constData(), "UTF-32LE");
    if (!cd.valid())
        return text.toUtf8();
    return convert(cd, input, QByteArrayLiteral("?"), 4);
}

QString decodeText(const QByteArray &bytes, const QString &encoding)
{
    if (isUtf8(encoding))
        return QString::fromUtf8(bytes);
    const QByteArray name = encoding.trimmed().toLatin1();
    Iconv cd("UTF-8", name.constData());
    if (!cd.valid())
        return QString::fromUtf8(bytes);
    // The replacement is U+FFFD written in UTF-8, the form iconv produces here. Skipping one byte
    // lets decoding resume at the very next one.
    return QString::fromUtf8(convert(cd, bytes, QByteArrayLiteral("\xEF\xBF\xBD"), 1));
}

} // namespace tamreen
