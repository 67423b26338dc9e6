/*
 * Looks up a skill's name by its zero-based position in one of two newline-separated texts, which
 * are split on the first lookup and then shared read-only by later calls.
 */
#include "skill_names.h"

#include "texts.h"

#include <string_view>
#include <vector>

namespace tamreen::backend {

extern const char kFirstHalfSkillNames[];
extern const char kSecondHalfSkillNames[];

namespace {

// Line n of a list is record n, which names skill n - 1.
std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        auto line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.remove_suffix(1);
        // Blank lines are stored too, as empty strings: dropping one would shift every later
        // skill's number.
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

const std::vector<std::string> &list(int half)
{
    static const std::vector<std::string> first = splitLines(kFirstHalfSkillNames);
    static const std::vector<std::string> second = splitLines(kSecondHalfSkillNames);
    // Any half other than 2 reads the first list.
    return half == 2 ? second : first;
}

} // namespace

std::string SkillName(int half, int skill)
{
    const auto &names = list(half);
    // A blank entry gets the numbered name too, just like an index outside the list.
    if (skill >= 0 && static_cast<size_t>(skill) < names.size() && !names[skill].empty())
        return names[skill];
    return std::string(texts::kSkillFallback) + " " + std::to_string(skill);
}

} // namespace tamreen::backend
