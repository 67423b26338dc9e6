#include "names.h"

#include "utf8.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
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
    // Made once, even if several threads arrive first together. If the lambda throws, the static
    // stays unset and the next call tries again. Nothing closes the checker, so the reference
    // holds until the process ends.
    static const USpoofChecker *checker = [] {
        UErrorCode status = U_ZERO_ERROR;
        USpoofChecker *made = uspoof_open(&status);
        if (U_FAILURE(status))
            throw std::runtime_error(std::string("ICU spoof checker: ") + u_errorName(status));
        return made;
    }();
    return *checker;
}

const icu::Normalizer2 &normalizer(const icu::Normalizer2 *(*get)(UErrorCode &), const char *what)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2 *n = get(status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("ICU ") + what + ": " + u_errorName(status));
    return *n;
}

icu::UnicodeString normalized(const icu::Normalizer2 &n, const icu::UnicodeString &text, const char *what)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString out = n.normalize(text, status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("ICU ") + what + ": " + u_errorName(status));
    return out;
}

bool isMark(UChar32 c)
{
    return (U_GET_GC_MASK(c) & (U_GC_MN_MASK | U_GC_ME_MASK | U_GC_MC_MASK)) != 0;
}

// What FoldName drops: tatweel, Arabic marks (harakat, the hamza above and below
// that NFD splits off alef, waw and yeh, maddah, Quranic annotation signs) and the
// Quranic small waw and yeh. Marks of other scripts stay: "José" is not "Jose".
bool folded(UChar32 c)
{
    if (c == 0x0640 || c == 0x06E5 || c == 0x06E6)
        return true;
    if (!isMark(c))
        return false;
    return uscript_hasScript(c, USCRIPT_ARABIC);
}

UChar32 foldedLetter(UChar32 c)
{
    switch (c) {
    case 0x0671: // alef wasla
    case 0x0672: // alef with wavy hamza above
    case 0x0673: // alef with wavy hamza below
    case 0x0675: // high hamza alef
        return 0x0627;
    case 0x0629: return 0x0647; // teh marbuta as heh
    case 0x0649: return 0x064A; // alef maqsura as yeh
    case 0x06CC: return 0x064A; // Farsi yeh
    case 0x06A9: return 0x0643; // keheh as kaf
    default: break;
    }
    if (u_charType(c) == U_DECIMAL_DIGIT_NUMBER) {
        const int32_t digit = u_charDigitValue(c);
        if (digit >= 0 && digit <= 9)
            return '0' + digit;
    }
    return c;
}

bool wordLigature(UChar32 c)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2 *nfkc = icu::Normalizer2::getNFKCInstance(status);
    if (U_FAILURE(status))
        return false;
    icu::UnicodeString decomposition;
    return nfkc->getDecomposition(c, decomposition) && decomposition.indexOf(u' ') >= 0;
}

} // namespace

std::string FoldName(const std::string &utf8)
{
    const std::string nfc = NormalizeName(utf8);
    if (!IsValidUtf8(nfc))
        return nfc;
    // Compatibility forms and case first (NFKC_Casefold: fullwidth "ＡＬＩ" is "ali",
    // a lam-alef ligature is lam and alef), then apart into letters and marks.
    const auto &nfkcCf = normalizer(&icu::Normalizer2::getNFKCCasefoldInstance, "NFKC_Casefold");
    const auto &nfd = normalizer(&icu::Normalizer2::getNFDInstance, "NFD");
    const icu::UnicodeString apart =
        normalized(nfd, normalized(nfkcCf, icu::UnicodeString::fromUTF8(nfc), "NFKC_Casefold"), "NFD");
    icu::UnicodeString out;
    for (int32_t i = 0; i < apart.length();) {
        const UChar32 c = apart.char32At(i);
        i += U16_LENGTH(c);
        if (folded(c) || u_isUWhiteSpace(c))
            continue;
        out.append(foldedLetter(c));
    }
    std::string result;
    normalized(normalizer(&icu::Normalizer2::getNFCInstance, "NFC"), out, "NFC").toUTF8String(result);
    return result;
}

std::string NormalizeName(const std::string &utf8)
{
    // ICU would turn broken bytes into U+FFFD, and two different broken names could then become
    // equal.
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
    const std::string nfc = FoldName(utf8);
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

size_t NameLetterCount(const std::string &nfcUtf8)
{
    size_t n = 0;
    const auto *s = reinterpret_cast<const uint8_t *>(nfcUtf8.data());
    const auto length = static_cast<int32_t>(nfcUtf8.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(s, i, length, c);
        if (c < 0 || !isMark(c))
            ++n;
    }
    return n;
}

NameCharacters CheckNameCharacters(const std::string &nfcUtf8)
{
    if (!IsValidUtf8(nfcUtf8))
        return NameCharacters::Hidden;
    bool letter = false;
    bool symbol = false;
    int marks = 0; // on the letter before them
    const auto *s = reinterpret_cast<const uint8_t *>(nfcUtf8.data());
    const auto length = static_cast<int32_t>(nfcUtf8.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(s, i, length, c);
        if (c < 0)
            return NameCharacters::Hidden;
        marks = isMark(c) ? marks + 1 : 0;
        if (marks > kMaxMarksOnALetter)
            return NameCharacters::TooManyMarks;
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
        case U_OTHER_SYMBOL:
        case U_MODIFIER_SYMBOL:
            symbol = true;
            break;
        default:
            if (U_GET_GC_MASK(c) & U_GC_L_MASK)
                letter = true;
            // A ligature of whole words (U+FDFA, U+FDFB) is a phrase in one letter.
            if (c >= 0xFB50 && wordLigature(c))
                symbol = true;
        }
    }
    if (symbol)
        return NameCharacters::Symbol;
    return letter ? NameCharacters::Fine : NameCharacters::NoLetter;
}

} // namespace tamreen::backend
