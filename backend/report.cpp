/*
 * Writes student reports as text in three shapes: a CSV with a line per student and skill, a wide
 * CSV with a line per student, and an aligned listing for the terminal. ReportRows settles which
 * skills are shown, and the long CSV and the listing both go through it; the wide CSV has fixed
 * columns instead and reads the stored counts itself. Text cells of both CSVs pass through
 * csvCell, while numbers are written bare. The functions keep no state and leave the students in
 * the order given.
 */
#include "report.h"

#include "skill_names.h"
#include "utf8.h"
#include "texts.h"

#include <algorithm>

namespace tamreen::backend {
namespace {

// The skill numbers each practice window judges.
constexpr int kFirstHalfSkills[2] = {18, 26};
// First and last skill, both included. This window contains the other one (18 to 26 lies inside 17
// to 28), and WideReportCsv relies on that when it takes its columns from this window alone.
constexpr int kSecondHalfSkills[2] = {17, 28};

// Every text cell is quoted, so a separator inside it ("," or the ";" of some
// spreadsheets) never splits it. A cell that starts a formula anywhere a spreadsheet
// might see a cell begin (at its start, or after a separator, a quote or a space)
// gets a leading apostrophe, which spreadsheets show as nothing.
std::string csvCell(const std::string &value)
{
    // The test and the quoting below both work on the sanitized text, so what was judged is
    // exactly what is written.
    const std::string text = SanitizeUtf8(value);
    // Tab and carriage return count as formula starts along with the four signs.
    constexpr std::string_view formulaStart = "=+-@\t\r";
    bool risky = false;
    // Stops at the first hit. In "a;=1" the "=" follows a separator, so the cell is risky; in
    // "3-4" the "-" follows a digit, so it is not. Testing i == 0 first keeps text[i - 1] from
    // reading before the text.
    for (size_t i = 0; i < text.size() && !risky; ++i)
        risky = formulaStart.find(text[i]) != std::string_view::npos &&
            (i == 0 || std::string_view(",; \"").find(text[i - 1]) != std::string_view::npos);
    // The apostrophe goes inside the quotes, where it is part of the cell; outside them it would
    // break the quoting.
    std::string quoted = risky ? "\"'" : "\"";
    for (const char c : text) {
        // A quote inside a quoted cell is written twice, as CSV readers expect; a single one would
        // end the cell early.
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

} // namespace

// Starts from a zero row for each skill of the window, lays the stored counts over them and sorts.
// A student of half 2 without counts gets 12 rows, 17 to 28; a stored count of 3 correct for skill
// 5 adds a thirteenth, which sorts to the front. A half other than 2 is treated as the first. The
// skills in the result are distinct, which BuildOverview needs to count children per skill.
std::vector<CountRow> ReportRows(const StudentReport &student)
{
    const auto &range = student.half == 2 ? kSecondHalfSkills : kFirstHalfSkills;
    std::vector<CountRow> rows;
    for (int skill = range[0]; skill <= range[1]; ++skill)
        rows.push_back({skill, 0, 0, {}});
    // The search also covers rows appended earlier in this loop, so a second count for the same
    // skill replaces the first instead of adding a row. A count outside the window with nothing in
    // it is dropped.
    for (const auto &stored : student.counts) {
        auto it = std::find_if(rows.begin(), rows.end(), [&](const CountRow &r) { return r.skill == stored.skill; });
        if (it != rows.end())
            *it = stored;
        else if (stored.correct != 0 || stored.wrong != 0)
            rows.push_back(stored);
    }
    // Counts from outside the window were appended at the end, so the rows are out of order until
    // here.
    std::sort(rows.begin(), rows.end(), [](const CountRow &a, const CountRow &b) { return a.skill < b.skill; });
    return rows;
}

// Repeats the student's name and half on every line, so that each line stands alone for filtering
// or a pivot. Skills never practised appear with 0 and 0 and an empty time.
std::string ReportCsv(const std::vector<StudentReport> &students)
{
    std::string out = "\xEF\xBB\xBF" "student,half,skill,skill_name,correct,wrong,updated_at\r\n";
    for (const auto &s : students) {
        for (const auto &row : ReportRows(s)) {
            out += csvCell(s.name) + ',' + std::to_string(s.half) + ',' + std::to_string(row.skill) + ',' +
                csvCell(SkillName(s.half, row.skill)) + ',' + std::to_string(row.correct) + ',' +
                std::to_string(row.wrong) + ',' + csvCell(row.updatedAt) + "\r\n";
        }
    }
    return out;
}

// The columns are the same for both halves, so a first-half student has 0, 0 and an empty share
// under 17, 27 and 28 unless counts are stored there. The header loop and the row loop must walk
// the same range in the same order, or the numbers slide under the wrong heading.
std::string WideReportCsv(const std::vector<StudentReport> &students)
{
    // The skills of both windows, 17 to 28; a number names another skill in each
    // half, so the columns go by number.
    constexpr int first = kSecondHalfSkills[0], last = kSecondHalfSkills[1];
    // A whole percentage, rounded down: 2 correct and 1 wrong give 66. Without answers the cell is
    // empty, which tells "not practised" from 0 and avoids dividing by zero. The product is
    // widened first so that a large count times 100 does not overflow.
    const auto share = [](int correct, int wrong) {
        return correct + wrong > 0 ? std::to_string(int64_t(correct) * 100 / (correct + wrong)) : std::string();
    };
    std::string out = "\xEF\xBB\xBF";
    out += csvCell(texts::kStudentHeader) + ',' + csvCell(texts::kClassHeader) + ',' + csvCell(texts::kHalfLabel);
    for (int skill = first; skill <= last; ++skill) {
        const std::string n = std::string(texts::kSkillFallback) + " " + std::to_string(skill) + " ";
        out += ',' + csvCell(n + texts::kCorrectHeader) + ',' + csvCell(n + texts::kWrongHeader) + ',' +
            csvCell(n + texts::kShareHeader);
    }
    out += ',' + csvCell(std::string(texts::kOverallHeader) + " " + texts::kShareHeader) + ',' +
        csvCell(texts::kLastActivity) + "\r\n";
    for (const auto &s : students) {
        std::string line = csvCell(s.name) + ',' + csvCell(s.className) + ',' + std::to_string(s.half);
        int correct = 0, wrong = 0;
        std::string lastActivity;
        for (int skill = first; skill <= last; ++skill) {
            int c = 0, w = 0;
            for (const auto &row : s.counts)
                if (row.skill == skill) {
                    c = row.correct;
                    w = row.wrong;
                }
            line += ',' + std::to_string(c) + ',' + std::to_string(w) + ',' + share(c, w);
        }
        // The totals run over all stored counts, also those of skills that have no column here, so
        // the overall share can differ from what the columns of the line add up to.
        for (const auto &row : s.counts) {
            correct += row.correct;
            wrong += row.wrong;
            // Compares the times as text, which finds the latest as long as they are written with
            // the year first and in fixed width. An empty time sorts below all others and so never
            // wins.
            lastActivity = std::max(lastActivity, row.updatedAt);
        }
        out += line + ',' + share(correct, wrong) + ',' + csvCell(lastActivity) + "\r\n";
    }
    return out;
}

std::string ReportText(const std::vector<StudentReport> &students)
{
    std::string out;
    if (students.empty())
        return "no students\n";
    for (const auto &s : students) {
        out += s.name + " (half " + std::to_string(s.half) + ")\n";
        for (const auto &row : ReportRows(s)) {
            std::string line = "  skill " + std::to_string(row.skill);
            // Pads up to a column; the max matters because resize to a smaller size would cut the
            // text. "  skill 18" has 10 characters and grows to 12, while a longer line keeps its
            // length and merely pushes the next column to the right.
            line.resize(std::max<size_t>(line.size(), 12), ' ');
            line += "correct " + std::to_string(row.correct);
            line.resize(std::max<size_t>(line.size(), 27), ' ');
            line += "wrong " + std::to_string(row.wrong);
            line.resize(std::max<size_t>(line.size(), 40), ' ');
            out += line + SkillName(s.half, row.skill) + "\n";
        }
    }
    return out;
}

} // namespace tamreen::backend
