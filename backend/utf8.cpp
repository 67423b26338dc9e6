/*
 * Checks, repairs and measures UTF-8 text. Validation, repair and the control-character test walk
 * the text through one strict decoder, stepping by the length it returns. Counting looks at byte
 * patterns alone.
 */
#include "utf8.h"

namespace tamreen::backend {
namespace {

// Decodes UTF-8 one character at a time; returns the length of the sequence at
// `i`, 0 when it is invalid, and the code point through `cp`.
size_t nextCodePoint(std::string_view s, size_t i, char32_t &cp)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    size_t len;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
        // Smallest code point that needs this length: C0 80 decodes to 0, below 0x80, so it is
        // refused as overlong.
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the text must stop here, or the loop would read past the
    // view.
    if (i + len > s.size())
        return 0;
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

} // namespace

bool IsValidUtf8(std::string_view text)
{
    char32_t cp;
    for (size_t i = 0; i < text.size();) {
        const size_t len = nextCodePoint(text, i, cp);
        if (len == 0)
            return false;
        i += len;
    }
    return true;
}

std::string SanitizeUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    char32_t cp;
    for (size_t i = 0; i < text.size();) {
        const size_t len = nextCodePoint(text, i, cp);
        if (len == 0) {
            out += "\xEF\xBF\xBD";
            // Skips one byte, not the claimed length, so a good character after a broken lead
            // survives: C3 41 gives U+FFFD, then "A".
            ++i;
        } else {
            out.append(text.substr(i, len));
            i += len;
        }
    }
    return out;
}

size_t CodePointCount(std::string_view text)
{
    size_t n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

bool HasControlCharacters(std::string_view text)
{
    char32_t cp;
    for (size_t i = 0; i < text.size();) {
        const size_t len = nextCodePoint(text, i, cp);
        // Undecodable text is reported as if it held a control character.
        if (len == 0)
            return true;
        if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F))
            return true;
        i += len;
    }
    return false;
}

} // namespace tamreen::backend
