/*
 * Turns a school's contents into a list of readable complaints and changes nothing in them. One
 * pass runs over the students and one over the teachers, putting each name in NFC before the name
 * rules and the look-alike comparison. Stored hashes are compared in form with a hash made here,
 * so no account's password is needed. The counts come last, matched against the student names.
 * Names quoted in a complaint are escaped first, since they may hold the very characters
 * complained of.
 */
#include "migration.h"

#include "account_rules.h"
#include "credentials.h"
#include "names.h"
#include "web_text.h"

#include "common/text.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdio>
#include <map>
#include <set>

namespace tamreen::backend {
namespace {

// A name as the operator's terminal may show it: what would not show (controls,
// bidi and zero-width characters) as <U+XXXX>, invalid bytes as <XX>, at most 40
// characters.
std::string shown(const std::string &name)
{
    std::string out = "\"";
    const auto *s = reinterpret_cast<const uint8_t *>(name.data());
    const auto length = static_cast<int32_t>(name.size());
    int shownCharacters = 0;
    for (int32_t i = 0; i < length;) {
        // A name of exactly 40 characters ends the loop before this test can fire; the 41st is
        // replaced by the dots.
        if (++shownCharacters > 40) {
            out += "...";
            break;
        }
        // U8_NEXT moves i past the character, so its first byte has to be remembered here for the
        // escape and the copy below.
        const int32_t start = i;
        UChar32 c;
        U8_NEXT(s, i, length, c);
        char code[16];
        if (c < 0) {
            std::snprintf(code, sizeof code, "<%02X>", s[start]);
            out += code;
            continue;
        }
        const int type = u_charType(c);
        // Quotes and backslashes are escaped too, so a name cannot seem to end its own quotation.
        // A non-spacing mark in first place would otherwise be drawn on the opening quote.
        if (c == '"' || c == '\\' || type == U_CONTROL_CHAR || type == U_FORMAT_CHAR || type == U_PRIVATE_USE_CHAR ||
            type == U_UNASSIGNED || type == U_SURROGATE || type == U_LINE_SEPARATOR ||
            type == U_PARAGRAPH_SEPARATOR || (type == U_SPACE_SEPARATOR && c != ' ') || (type == U_NON_SPACING_MARK && start == 0)) {
            std::snprintf(code, sizeof code, "<U+%04X>", static_cast<unsigned>(c));
            out += code;
        } else {
            out.append(name, static_cast<size_t>(start), static_cast<size_t>(i - start));
        }
    }
    return out + "\"";
}

const char *nameProblem(NameProblem problem)
{
    switch (problem) {
    case NameProblem::Missing: return "the name is empty";
    case NameProblem::BadCharacters: return "the name holds hidden characters, symbols or bytes that are not UTF-8";
    case NameProblem::NoLetter: return "the name holds no letter";
    case NameProblem::TooLong: return "the name is longer than 40 letters";
    case NameProblem::TooManyMarks: return "the name has too many marks";
    case NameProblem::None: break;
    }
    return "";
}

} // namespace

bool IsOwnPasswordHash(const std::string &hash)
{
    // The form and size of one this server made: "$argon2id$v=19$m=...,t=...,p=...$"
    // with its own costs, then the salt and the hash in base64 at their own lengths.
    // Another cost could make every check of it take gigabytes or minutes.
    static const std::string own = [] {
        // Runs once, on the first call; later calls compare with the kept result and cost no
        // hashing.
        std::string password = "reference";
        return HashPassword(password);
    }();
    // Equal sizes also keep hash[i] within bounds in the loop below.
    if (hash.size() != own.size())
        return false;
    size_t dollars = 0;
    for (size_t i = 0; i < own.size(); ++i) {
        if (own[i] == '$')
            ++dollars;
        // The fourth "$" ends the costs. It is already counted here, so the second condition is
        // what compares it, and likewise the fifth, between salt and hash.
        if (dollars < 4 || own[i] == '$') { // the costs, and the separators after them
            if (hash[i] != own[i])
                return false;
            continue;
        }
        // The "=" of padded base64 is refused, as are "-" and "_" of the URL alphabet.
        const char c = hash[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/'))
            return false;
    }
    return true;
}

std::vector<std::string> ContentsProblems(const DatabaseContents &contents)
{
    std::vector<std::string> problems;
    const auto checkAccounts = [&](const char *kind, const auto &accounts) {
        std::map<std::string, std::string> bySkeleton;
        for (const auto &a : accounts) {
            const std::string label = std::string(kind) + " " + shown(a.name);
            // Trimmed first, so a name with outer spaces gets its own complaint and is still held
            // to the other rules.
            const std::string nfc = NormalizeName(tamreen::TrimSpaces(a.name));
            if (a.name != tamreen::TrimSpaces(a.name))
                problems.push_back(label + ": the name begins or ends with a space");
            if (const auto problem = CheckName(nfc); problem != NameProblem::None) {
                problems.push_back(label + ": " + nameProblem(problem));
                continue;
            }
            if (std::string(kind) == "teacher" && nfc.find(':') != std::string::npos)
                problems.push_back(label + ": a teacher's name cannot hold \":\"");
            // emplace keeps the first name of a skeleton: if A, B and C look alike, B and C are
            // each reported against A.
            const auto [other, fresh] = bySkeleton.emplace(NameSkeleton(nfc), a.name);
            if (!fresh)
                problems.push_back(label + ": looks like " + std::string(kind) + " " + shown(other->second));
            // Only the length of the hash goes into the message, never its text.
            if (!IsOwnPasswordHash(a.passwordHash))
                problems.push_back(label + ": the password hash is not one this server makes (" +
                                   std::to_string(a.passwordHash.size()) + " bytes)");
        }
    };
    checkAccounts("student", contents.students);
    checkAccounts("teacher", contents.teachers);
    std::set<std::string> students;
    // Names are kept as stored, without trimming or NFC, so a count must match its student byte
    // for byte.
    for (const auto &s : contents.students)
        students.insert(s.name);
    for (const auto &c : contents.counts)
        if (!students.count(c.student)) {
            // The first such count ends the search, so there is at most one line of this kind.
            problems.push_back("a count of skill " + std::to_string(c.skill) + " belongs to no student");
            break;
        }
    return problems;
}

} // namespace tamreen::backend
