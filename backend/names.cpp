#include "names.h"

#include "utf8.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>
#include <unicode/utf8.h>

#include <memory>
#include <stdexcept>

namespace tamreen::backend {
namespace {

// The checker is only read after it is made, which ICU allows from many threads.
const USpoofChecker &spoofChecker()
{
    static const USpoofChecker *checker = [] {
        UErrorCode status = U_ZERO_ERROR;
        USpoofChecker *made = uspoof_open(&status);
        if (U_FAILURE(status))
            throw std::runtime_error(std::string("ICU spoof checker: ") + u_errorName(status));
        return made;
    }();
    return *checker;
}

} // namespace

std::string NormalizeName(const std::string &utf8)
{
    if (!IsValidUtf8(utf8))
        return utf8;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2 *nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("ICU NFC: ") + u_errorName(status));
    const icu::UnicodeString normal = nfc->normalize(icu::UnicodeString::fromUTF8(utf8), status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("ICU NFC: ") + u_errorName(status));
    std::string out;
    normal.toUTF8String(out);
    return out;
}

std::string NameSkeleton(const std::string &utf8)
{
    const std::string nfc = NormalizeName(utf8);
    if (!IsValidUtf8(nfc))
        return nfc;
    std::string out(nfc.size() * 4 + 16, '\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = uspoof_getSkeletonUTF8(&spoofChecker(), 0, nfc.data(), static_cast<int32_t>(nfc.size()),
                                            out.data(), static_cast<int32_t>(out.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        out.assign(static_cast<size_t>(length) + 1, '\0');
        status = U_ZERO_ERROR;
        length = uspoof_getSkeletonUTF8(&spoofChecker(), 0, nfc.data(), static_cast<int32_t>(nfc.size()), out.data(),
                                        static_cast<int32_t>(out.size()), &status);
    }
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("ICU skeleton: ") + u_errorName(status));
    out.resize(static_cast<size_t>(length));
    return out;
}

NameCharacters CheckNameCharacters(const std::string &nfcUtf8)
{
    if (!IsValidUtf8(nfcUtf8))
        return NameCharacters::Hidden;
    bool letter = false;
    const auto *s = reinterpret_cast<const uint8_t *>(nfcUtf8.data());
    const auto length = static_cast<int32_t>(nfcUtf8.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(s, i, length, c);
        if (c < 0)
            return NameCharacters::Hidden;
        switch (u_charType(c)) {
        case U_CONTROL_CHAR:
        case U_FORMAT_CHAR:
        case U_PRIVATE_USE_CHAR:
        case U_UNASSIGNED:
        case U_SURROGATE:
        case U_LINE_SEPARATOR:
        case U_PARAGRAPH_SEPARATOR:
            return NameCharacters::Hidden;
        case U_SPACE_SEPARATOR:
            // A no-break or a thin space looks like the plain one, or like nothing.
            if (c != 0x20)
                return NameCharacters::Hidden;
            break;
        default:
            if (U_GET_GC_MASK(c) & U_GC_L_MASK)
                letter = true;
        }
    }
    return letter ? NameCharacters::Fine : NameCharacters::NoLetter;
}

} // namespace tamreen::backend
