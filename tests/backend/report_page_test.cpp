// The teacher's class overview: shares and their colour bands, the order the teacher
// asks for, the columns of each half, and the weakest skills.

#include "report_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tamreen::backend;

namespace {

TEST(ReportPageTest, ShareIsRoundedDownSoTheBandNeverExceedsTheNumberShown)
{
    // The share is correct * 100 / (correct + wrong), rounded down: 2 of 3 gives 66 and 569 of 669
    // gives 85. Bands start at 0, 50, 70 and 85. Without answers the share is -1 and the band
    // kNoBand, which keeps such a student apart from one with 0 %. The last case uses the largest
    // count the database accepts.
    struct Case {
        int correct, wrong, percent, band;
    } cases[] = {
        {0, 0, -1, kNoBand}, {0, 4, 0, 0},   {49, 51, 49, 0},  {1, 1, 50, 1},     {2, 1, 66, 1},
        {69, 31, 69, 1},     {7, 3, 70, 2},  {5, 1, 83, 2},    {84, 16, 84, 2},   {569, 100, 85, 3},
        {17, 3, 85, 3},      {1, 0, 100, 3}, {32767, 32767, 50, 1},
    };
    for (const auto &c : cases) {
        const Tally t{c.correct, c.wrong};
        EXPECT_EQ(t.percent(), c.percent) << c.correct << "/" << c.wrong;
        EXPECT_EQ(ShareBand(t), c.band) << c.correct << "/" << c.wrong;
    }
}

TEST(ReportPageTest, TheSortComesFromTheAddressAndAnythingElseSortsByName)
{
    // A skill column needs a number from 0 to 100 and a half of 1 or 2; otherwise the sort falls
    // back to names. The fallback also drops the direction, as the "<b>" case with dir=desc shows.
    // Only "desc" reverses the order, so "up" stays ascending.
    struct Case {
        std::vector<QueryParam> params;
        SortKey key;
        int half, skill;
        bool descending;
    } cases[] = {
        {{}, SortKey::Name, 0, -1, false},
        {{{"sort", "name"}, {"dir", "desc"}}, SortKey::Name, 0, -1, true},
        {{{"sort", "share"}}, SortKey::Share, 0, -1, false},
        {{{"sort", "share"}, {"dir", "desc"}}, SortKey::Share, 0, -1, true},
        {{{"sort", "19"}, {"half", "2"}, {"dir", "desc"}}, SortKey::Skill, 2, 19, true},
        {{{"sort", "0"}, {"half", "1"}}, SortKey::Skill, 1, 0, false},
        {{{"sort", "19"}}, SortKey::Name, 0, -1, false},                     // which half's column?
        {{{"sort", "101"}, {"half", "1"}}, SortKey::Name, 0, -1, false},     // no such skill
        {{{"sort", "1000000000000"}, {"half", "1"}}, SortKey::Name, 0, -1, false},
        {{{"sort", "-1"}, {"half", "1"}}, SortKey::Name, 0, -1, false},
        {{{"sort", "19"}, {"half", "3"}}, SortKey::Name, 0, -1, false},
        {{{"sort", "<b>"}, {"dir", "desc"}}, SortKey::Name, 0, -1, false},
        {{{"sort", "share"}, {"dir", "up"}}, SortKey::Share, 0, -1, false},
    };
    for (const auto &c : cases) {
        const auto sort = ParseReportSort(c.params);
        const std::string what = c.params.empty() ? "(none)" : c.params[0].value;
        EXPECT_EQ(sort.key, c.key) << what;
        EXPECT_EQ(sort.descending, c.descending) << what;
        // Half and skill mean something only for a skill sort, so the 0 and -1 in the other cases
        // are placeholders that are not checked.
        if (c.key == SortKey::Skill) {
            EXPECT_EQ(sort.half, c.half) << what;
            EXPECT_EQ(sort.skill, c.skill) << what;
        }
    }
}

// The helper takes the id first, but StudentReport holds it after the counts, so the braces
// reorder the arguments; the last member stays empty. The rows passed in read skill, correct,
// wrong, time of last activity.
StudentReport student(int64_t id, std::string name, int half, std::vector<CountRow> counts)
{
    return {std::move(name), half, std::move(counts), id, {}};
}

// A small class: shares overall and in skill 20 differ from the order of names.
std::vector<StudentReport> smallClass()
{
    // The students are deliberately not in name order, so a table that merely kept the input order
    // would fail.
    return {
        student(1, "ب", 1, {{20, 9, 1, "2024-03-02 10:00:00"}, {21, 1, 9, "2024-03-01 09:00:00"}}), // 50 %, 90 % in 20
        student(2, "أ", 1, {{20, 2, 8, "2024-03-05 08:00:00"}}),                                    // 20 %
        student(3, "ج", 1, {}),                                                                      // no answers
        student(4, "د", 1, {{20, 6, 4, ""}, {21, 8, 2, ""}, {40, 3, 0, ""}}),                        // 73 %, outside skill 40
        student(5, "هـ", 2, {{17, 1, 0, ""}}),
    };
}

// Reduces a table to its names in row order, so a whole ordering can be compared at once.
std::vector<std::string> names(const HalfOverview &table)
{
    std::vector<std::string> out;
    for (const auto &row : table.rows)
        out.push_back(row.student->name);
    return out;
}

TEST(ReportPageTest, RowsFollowTheOrderAskedForWithoutAnswersLast)
{
    const auto students = smallClass();
    struct Case {
        // In skill 20 the shares are ب 90 %, د 60 % and أ 20 %. A student without answers in the
        // sorted column comes last in both directions, so descending is not simply ascending
        // reversed; several such students follow by name. In a name sort ج has no special place. A
        // column this table lacks gives names ascending, even when descending was asked for.
        ReportSort sort;
        std::vector<std::string> firstHalf;
    } cases[] = {
        {{SortKey::Name, 0, -1, false}, {"أ", "ب", "ج", "د"}},
        {{SortKey::Name, 0, -1, true}, {"د", "ج", "ب", "أ"}},
        {{SortKey::Share, 0, -1, false}, {"أ", "ب", "د", "ج"}},
        {{SortKey::Share, 0, -1, true}, {"د", "ب", "أ", "ج"}},
        {{SortKey::Skill, 1, 20, false}, {"أ", "د", "ب", "ج"}},
        {{SortKey::Skill, 1, 20, true}, {"ب", "د", "أ", "ج"}},
        {{SortKey::Skill, 1, 21, false}, {"ب", "د", "أ", "ج"}}, // أ has no answer in 21
        {{SortKey::Skill, 2, 20, true}, {"أ", "ب", "ج", "د"}},  // the other half's column: by name
        {{SortKey::Skill, 1, 99, false}, {"أ", "ب", "ج", "د"}}, // no such column: by name
    };
    for (const auto &c : cases) {
        const auto halves = BuildOverview(students, c.sort);
        // An ASSERT, because the next line indexes halves and must not run on an empty result.
        ASSERT_EQ(halves.size(), 2u);
        EXPECT_EQ(names(halves[0]), c.firstHalf) << int(c.sort.key) << " " << c.sort.skill << " " << c.sort.descending;
    }
}

TEST(ReportPageTest, ColumnsAreTheHalfsSkillsAndAnyOtherHoldingACount)
{
    const auto students = smallClass();
    const auto halves = BuildOverview(students, {});
    ASSERT_EQ(halves.size(), 2u);
    const auto &first = halves[0];
    EXPECT_EQ(first.half, 1);
    // Skills 18 to 26 are there even where nobody answered; 40 is added because د has a count in
    // it.
    EXPECT_EQ(first.skills, (std::vector<int>{18, 19, 20, 21, 22, 23, 24, 25, 26, 40}));
    const auto &d = first.rows[3];
    ASSERT_EQ(d.student->name, "د");
    // Cells run parallel to skills, with one for every column, so position 2 is skill 20 and
    // position 9 is skill 40. A skill without counts still has a cell, holding zero answers.
    ASSERT_EQ(d.cells.size(), first.skills.size());
    EXPECT_EQ(d.cells[2].correct, 6); // skill 20
    EXPECT_EQ(d.cells[2].wrong, 4);
    EXPECT_EQ(d.cells[9].correct, 3); // skill 40
    EXPECT_EQ(d.cells[0].answers(), 0);
    // The overall tally includes the skill outside the half: 6 + 8 + 3 = 17 correct and 4 + 2 + 0
    // = 6 wrong.
    EXPECT_EQ(d.overall.correct, 17);
    EXPECT_EQ(d.overall.wrong, 6);
    EXPECT_EQ(first.rows[1].lastActivity, "2024-03-02 10:00:00"); // the latest of ب's counts

    EXPECT_EQ(halves[1].half, 2);
    EXPECT_EQ(halves[1].skills.front(), 17);
    // The one student here has a count in skill 17 alone, yet the columns reach 28: they come from
    // the half, not from the data.
    EXPECT_EQ(halves[1].skills.back(), 28);

    // A half without students has no table.
    const std::vector<StudentReport> onlySecond{student(9, "و", 2, {})};
    const auto one = BuildOverview(onlySecond, {});
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].half, 2);
    // A student without answers gives a row but no weakest skill, since no skill has a share to
    // rank.
    EXPECT_TRUE(one[0].weakest.empty());
    EXPECT_TRUE(BuildOverview({}, {}).empty());
}

TEST(ReportPageTest, TheWeakestSkillsAreTheLowestSharesOfTheWholeClass)
{
    // The answers of a skill are pooled over the class, not averaged per student. Skill 19 tells
    // the two apart: pooled it is 10 of 16, 62 %, and ranks after skill 22 at 50 %, while the mean
    // of 25, 90 and 0 % would be 38 and put it first of the two. Of the five skills with answers,
    // three are listed.
    const std::vector<StudentReport> students{
        student(1, "a", 1, {{18, 9, 1, ""}, {19, 1, 3, ""}, {20, 5, 5, ""}, {21, 3, 1, ""}}),
        student(2, "b", 1, {{18, 9, 1, ""}, {19, 9, 1, ""}, {20, 1, 9, ""}, {22, 1, 1, ""}}),
        student(3, "c", 1, {{19, 0, 2, ""}, {22, 3, 3, ""}}),
    };
    const auto halves = BuildOverview(students, {});
    ASSERT_EQ(halves.size(), 1u);
    const auto &weakest = halves[0].weakest;
    // 20: 6 of 20 (30 %); 19: 10 of 16 (62 %); 22: 4 of 8 (50 %); 21: 75 %; 18: 90 %.
    ASSERT_EQ(weakest.size(), 3u);
    EXPECT_EQ(weakest[0].skill, 20);
    EXPECT_EQ(weakest[0].tally.correct, 6);
    EXPECT_EQ(weakest[0].tally.wrong, 14);
    // belowHalf counts students by their own share in the skill, strictly under 50 %. c has no
    // answers in skill 20 and is not counted.
    EXPECT_EQ(weakest[0].belowHalf, 1); // b; a is at 50 %
    EXPECT_EQ(weakest[1].skill, 22);
    EXPECT_EQ(weakest[1].belowHalf, 0);
    EXPECT_EQ(weakest[2].skill, 19);
    EXPECT_EQ(weakest[2].belowHalf, 2); // a and c
}

TEST(ReportPageTest, ThePageShowsEachCellsShareBandAndCountsAndEscapesNames)
{
    // The name holds both angle brackets and both kinds of quote, and the time holds markup too,
    // since both are text that ends up in the page.
    const std::vector<StudentReport> students{
        student(7, "<img src=x onerror=alert(1)>\"'", 1, {{19, 1, 3, "<now>"}}),
    };
    const auto page = ReportOverviewPage(students, {SortKey::Skill, 1, 19, false});
    EXPECT_EQ(page.find("<img"), std::string::npos);
    EXPECT_NE(page.find("<bdi>&lt;img src=x onerror=alert(1)&gt;&quot;&#39;</bdi>"), std::string::npos) << page;
    EXPECT_NE(page.find("&lt;now&gt;"), std::string::npos);
    // The link carries the id and not the name, so it needs no escaping whatever the student is
    // called.
    EXPECT_NE(page.find("<a href=\"student?id=7\">"), std::string::npos);
    // One right of four answers is 25 %, hence band b0; the small number is the total of 4, and
    // the title gives right and wrong separately.
    EXPECT_NE(page.find("<td class=\"c b0\" title=\"صحيحة 1، خاطئة 3\">25%<span class=\"cnt\">4</span></td>"), std::string::npos);
    // The column sorted ascending offers the other way.
    EXPECT_NE(page.find("aria-sort=\"ascending\"><a href=\"?sort=19&amp;half=1&amp;dir=desc#half1\">"),
              std::string::npos);

    const auto own = StudentReportPage(students[0]);
    EXPECT_EQ(own.find("<img"), std::string::npos);
    // The title is a second place where the student's page prints the name, so it is checked for
    // escaping as well.
    EXPECT_NE(own.find("<title>&lt;img"), std::string::npos);
    size_t rows = 0;
    // Header rows do not match if they open with th, so this counts rows that begin with a data
    // cell. Searching on from at + 1 moves past the match just found; searching from at would find
    // it again without end.
    for (size_t at = own.find("<tr><td"); at != std::string::npos; at = own.find("<tr><td", at + 1))
        ++rows;
    // Skills 18 to 26 make nine rows, although the student has answers in skill 19 alone.
    EXPECT_EQ(rows, 9u); // every skill of the first half
}

} // namespace
