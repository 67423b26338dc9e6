#pragma once

#include "storage.h"
#include "web_text.h"

#include <string>
#include <vector>

namespace tamreen::backend {

// Correct and wrong answers added up; the share is what the colours show.
struct Tally {
    int correct = 0;
    int wrong = 0;
    int answers() const { return correct + wrong; }
    // Whole percent correct, rounded down so that a cell never shows a colour band
    // above its own number; -1 without answers.
    int percent() const;
};

// Colour bands of the share correct, weakest first; kNoBand without answers.
constexpr int kNoBand = -1;
int ShareBand(const Tally &tally);

enum class SortKey { Name, Share, Skill };

// How the teacher ordered the overview: by name, by the share over all skills, or by
// one skill's share in one half's table (the other half stays by name).
struct ReportSort {
    SortKey key = SortKey::Name;
    int half = 0;
    int skill = -1;
    bool descending = false;
};

// From the address: sort=name|share|N (with half=1|2 for a skill N), dir=desc.
// Anything else orders by name.
ReportSort ParseReportSort(const std::vector<QueryParam> &params);

struct OverviewRow {
    const StudentReport *student = nullptr;
    std::vector<Tally> cells; // one per column of its half
    Tally overall;
    std::string lastActivity;
};

struct WeakSkill {
    int skill = 0;
    Tally tally;      // the class's answers added up
    int belowHalf = 0; // students under 50 % in it
};

// One half's table: its students in the order asked for, one column per skill.
struct HalfOverview {
    int half = 1;
    std::vector<int> skills; // the half's own skills, then any other that holds a count
    std::vector<OverviewRow> rows;
    std::vector<WeakSkill> weakest; // at most three, weakest first; only skills with answers
};

// The halves that have students, first half first. Rows point into `students`.
std::vector<HalfOverview> BuildOverview(const std::vector<StudentReport> &students, const ReportSort &sort);

// The attempts shown per skill on a student's page.
constexpr int kAttemptsShown = 20;

// What the item log adds to a student's page: the latest attempts of each skill and
// the weekly tallies.
struct StudentWork {
    std::vector<AttemptRow> attempts;
    std::vector<WeekTally> weeks;
};

// What it adds to the overview: the class's weekly tallies and its frequent wrong entries.
struct ClassWork {
    std::vector<WeekTally> weeks;
    std::vector<FrequentWrongEntry> wrongEntries;
};

// The share correct per week of one skill as a small SVG line, time running left to
// right; empty without answers. `weeks` are the weeks of the axis, oldest first.
std::string ProgressLine(const std::vector<WeekTally> &tallies, int half, int skill,
                         const std::vector<std::string> &weeks);
// The last `kProgressWeeks` weeks found in `tallies`, oldest first.
std::vector<std::string> ProgressWeeks(const std::vector<WeekTally> &tallies);

// The class at a glance: per half a row per student and a column per skill, each
// cell with its share and its number of answers.
std::string ReportOverviewPage(const std::vector<StudentReport> &students, const ReportSort &sort,
                               const ClassWork &work = {});
// One student's every skill, with counts, share, bars, progress and last activity,
// then each skill's latest attempts as the child saw them.
std::string StudentReportPage(const StudentReport &student, const StudentWork &work = {});
std::string StudentNotFoundPage();

} // namespace tamreen::backend
