/*
 * Builds the teacher's HTML pages: an overview with a table per half, and a page for one student.
 * The query string becomes a ReportSort, BuildOverview turns the students into sorted tables, and
 * ReportOverviewPage writes them; the links in the table heads lead back into ParseReportSort. The
 * student page skips BuildOverview and works on ReportRows directly, but shares the legend, the
 * colour bands and the progress lines. Most helpers append to or return finished markup, so text
 * from the data is passed through HtmlText where it is put into the body, before it is joined to
 * the rest.
 */
#include "report_page.h"

#include "pages.h"
#include "report.h"
#include "skill_names.h"
#include "texts.h"
#include "attempt_rules.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace tamreen::backend {

using namespace texts;

// Rounds down, so 2 of 3 gives 66 and 100 appears just when nothing was wrong. Without answers the
// result is -1, which callers must rule out before they print it. The product is formed in 64 bits
// to keep large counts from overflowing.
int Tally::percent() const
{
    const int n = answers();
    return n > 0 ? static_cast<int>(int64_t(correct) * 100 / n) : -1;
}

// Works on the rounded-down percentage, so 49.9 counts as 49 and falls in band 0, while 50 and 69
// are band 1, 70 and 84 band 2, and 85 band 3. The result indexes kBandClass, and the limits are
// written out again in legend and in the "below 50" text of weakestLine, so they have to change
// together.
int ShareBand(const Tally &tally)
{
    const int p = tally.percent();
    if (p < 0)
        return kNoBand;
    return p < 50 ? 0 : p < 70 ? 1 : p < 85 ? 2 : 3;
}

// Accepts "share", or a skill number together with its half, and otherwise leaves the defaults of
// ReportSort. Bad input is ignored rather than reported, so an altered address still shows a page.
ReportSort ParseReportSort(const std::vector<QueryParam> &params)
{
    ReportSort sort;
    sort.descending = ParamValue(params, "dir") == "desc";
    const std::string key = ParamValue(params, "sort");
    if (key == "share") {
        sort.key = SortKey::Share;
    } else if (!key.empty() && key.size() <= 3 && std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        // Cannot throw: the key has one to three characters, all digits. The test for an empty key
        // is needed because all_of is true for an empty range.
        const int skill = std::stoi(key);
        const std::string half = ParamValue(params, "half");
        // The skill is later compared with table columns held in arrays of kSkillCount, and a
        // number names a different skill in each half, so both parts must be valid before either
        // is taken over.
        if (skill < kSkillCount && (half == "1" || half == "2")) {
            sort.key = SortKey::Skill;
            sort.skill = skill;
            sort.half = half[0] - '0';
        }
    }
    // A direction without a usable key is dropped when the order is by name: "sort=foo" with
    // "dir=desc" lists the names upwards, and "sort=name" with "dir=desc" downwards.
    if (sort.key == SortKey::Name && key != "name")
        sort.descending = false;
    return sort;
}

namespace {

// a's share below b's; both must have answers.
bool lowerShare(const Tally &a, const Tally &b)
{
    // Compares the fractions by cross-multiplying, which keeps differences that the whole
    // percentage hides: 199 of 300 and 2 of 3 both show 66, but 199 * 3 = 597 is less than 2 * 300
    // = 600, so the first is lower.
    return int64_t(a.correct) * b.answers() < int64_t(b.correct) * a.answers();
}

// Rows without answers go last whichever way the teacher orders; ties by name.
void sortRows(std::vector<OverviewRow> &rows, const std::vector<int> &skills, SortKey key, int skill, bool descending)
{
    // The id settles equal names, so two different students never compare equal and the order is
    // the same on each request, although std::sort is not stable.
    const auto byName = [](const OverviewRow &a, const OverviewRow &b) {
        if (a.student->name != b.student->name)
            return a.student->name < b.student->name;
        return a.student->id < b.student->id;
    };
    if (key == SortKey::Name) {
        std::sort(rows.begin(), rows.end(), [&](const OverviewRow &a, const OverviewRow &b) {
            // Turns the order round by swapping the arguments. Negating byName would make a row
            // come before itself, which std::sort does not allow.
            return descending ? byName(b, a) : byName(a, b);
        });
        return;
    }
    size_t column = 0;
    // If the skill had no column, find would give skills.size() and the cell lookup would run past
    // the row. BuildOverview therefore asks for a skill order just where the table has that
    // column.
    if (key == SortKey::Skill)
        column = static_cast<size_t>(std::find(skills.begin(), skills.end(), skill) - skills.begin());
    const auto tallyOf = [&](const OverviewRow &r) -> const Tally & {
        return key == SortKey::Share ? r.overall : r.cells[column];
    };
    std::sort(rows.begin(), rows.end(), [&](const OverviewRow &a, const OverviewRow &b) {
        const Tally &ta = tallyOf(a);
        const Tally &tb = tallyOf(b);
        // This also keeps empty tallies out of lowerShare. With no answers both of its products
        // are 0, so such a row would tie with all others and the comparison would no longer be a
        // consistent order.
        if ((ta.answers() > 0) != (tb.answers() > 0))
            return ta.answers() > 0;
        if (ta.answers() > 0) {
            if (lowerShare(ta, tb))
                return !descending;
            if (lowerShare(tb, ta))
                return descending;
        }
        // Reached on equal shares and between rows without answers. Names run upwards here even
        // when the shares run downwards.
        return byName(a, b);
    });
}

} // namespace

// Makes a table for each half that has students, in three passes: find the columns, fill the cells
// and class totals, then pick the weakest skills and sort. The rows point into `students`, so the
// vector must outlive the result and must not be resized meanwhile. A half without students yields
// no table, so the result may be empty.
std::vector<HalfOverview> BuildOverview(const std::vector<StudentReport> &students, const ReportSort &sort)
{
    std::vector<HalfOverview> halves;
    for (int half = 1; half <= 2; ++half) {
        HalfOverview table;
        table.half = half;
        // A flag per skill, set if some student of the half has a row for it. The columns are thus
        // the practice window plus whatever else anyone holds a count for, and the table stays
        // rectangular.
        std::array<bool, kSkillCount> column{};
        std::vector<std::pair<const StudentReport *, std::vector<CountRow>>> members;
        for (const auto &s : students) {
            if (s.half != half)
                continue;
            // The rows are kept beside the student, so the second pass fills the cells from the
            // same rows that decided the columns.
            members.emplace_back(&s, ReportRows(s));
            for (const auto &row : members.back().second)
                if (row.skill >= 0 && row.skill < kSkillCount)
                    column[static_cast<size_t>(row.skill)] = true;
        }
        if (members.empty())
            continue;
        // Walking the flags by number leaves the skills sorted and without repeats.
        for (int skill = 0; skill < kSkillCount; ++skill)
            if (column[static_cast<size_t>(skill)])
                table.skills.push_back(skill);

        // The reverse of table.skills: with skills 5, 18 and 19, columnOf[18] is 1. Skills without
        // a column keep 0, which looks like the first column but is not read, since the rows used
        // below are the ones that set the flags.
        std::array<int, kSkillCount> columnOf{};
        for (size_t i = 0; i < table.skills.size(); ++i)
            columnOf[static_cast<size_t>(table.skills[i])] = static_cast<int>(i);
        std::vector<Tally> classTally(table.skills.size());
        std::vector<int> belowHalf(table.skills.size());
        table.rows.reserve(members.size());
        for (const auto &[student, rows] : members) {
            OverviewRow row;
            row.student = student;
            // Students lacking a skill that others hold still get an empty cell for it, so cell i
            // of a row belongs to skill i of the table.
            row.cells.resize(table.skills.size());
            for (const auto &count : rows) {
                // Must be the same range as in the pass that set the flags; columnOf has no entry
                // beyond it. Counts out of range are left out of the totals too.
                if (count.skill < 0 || count.skill >= kSkillCount)
                    continue;
                const auto c = static_cast<size_t>(columnOf[static_cast<size_t>(count.skill)]);
                row.cells[c] = {count.correct, count.wrong};
                row.overall.correct += count.correct;
                row.overall.wrong += count.wrong;
                classTally[c].correct += count.correct;
                classTally[c].wrong += count.wrong;
                // Counts children, not answers: the rows of a student hold distinct skills, so a
                // child adds at most 1 per column. A child without answers has no band and is not
                // counted.
                if (ShareBand(row.cells[c]) == 0)
                    ++belowHalf[c];
                // The text comparison works for times written year first; an empty time never
                // replaces a real one.
                row.lastActivity = std::max(row.lastActivity, count.updatedAt);
            }
            table.rows.push_back(std::move(row));
        }

        // Skills nobody has answered are left out. They have no share to compare, and the
        // cross-multiplied comparison below needs answers on both sides.
        for (size_t c = 0; c < table.skills.size(); ++c)
            if (classTally[c].answers() > 0)
                table.weakest.push_back({table.skills[c], classTally[c], belowHalf[c]});
        // Lowest class share first. On equal shares the skill with more answers leads, as 50 of
        // 100 says more than 1 of 2, and the skill number settles the rest so that the choice of
        // three does not vary.
        std::sort(table.weakest.begin(), table.weakest.end(), [](const WeakSkill &a, const WeakSkill &b) {
            if (lowerShare(a.tally, b.tally) || lowerShare(b.tally, a.tally))
                return lowerShare(a.tally, b.tally);
            if (a.tally.answers() != b.tally.answers())
                return a.tally.answers() > b.tally.answers();
            return a.skill < b.skill;
        });
        // The size test matters because resize would otherwise fill a shorter list up with empty
        // entries.
        if (table.weakest.size() > 3)
            table.weakest.resize(3);

        // An order by skill belongs to one half. Sorting by skill 18 of half 1 leaves the table of
        // half 2 by name, upwards, and so does a skill that has no column in its own table. An
        // order by name or overall share applies to both halves.
        const bool sortsHere = sort.key != SortKey::Skill ||
            (sort.half == half && std::find(table.skills.begin(), table.skills.end(), sort.skill) != table.skills.end());
        if (sortsHere)
            sortRows(table.rows, table.skills, sort.key, sort.skill, sort.descending);
        else
            sortRows(table.rows, table.skills, SortKey::Name, -1, false);
        halves.push_back(std::move(table));
    }
    return halves;
}

namespace {

// The colours of the share bands, weakest first, with a text colour each that reads
// on it; the cells also show their number, so no one depends on telling colours apart.
const char kReportStyle[] =
    ".legend{display:flex;flex-wrap:wrap;gap:.4rem 1.2rem;align-items:center;margin:.5rem 0 1rem;"
    "padding:.5rem .8rem;background:#f8f9fc;border:1px solid #d0d5e0;border-radius:6px}\n"
    ".legend .key{display:inline-flex;align-items:center;gap:.35rem;white-space:nowrap}\n"
    ".sw{display:inline-block;width:1.6rem;height:1.1rem;border-radius:3px;border:1px solid rgba(0,0,0,.15)}\n"
    ".b0{background:#c0392b;color:#fff}.b1{background:#f39c5a;color:#1b1f2a}"
    ".b2{background:#d4ec8e;color:#1b1f2a}.b3{background:#1e7d43;color:#fff}"
    ".bn{background:#eef0f4;color:#6b7280}\n"
    ".sw.correct{background:#2e7d32}.sw.wrong{background:#c62828}\n"
    ".nw{white-space:nowrap}\n"
    ".weak{background:#fff7e6;border:1px solid #f0c36d;border-radius:6px;padding:.4rem .8rem}\n"
    "main.full{max-width:none}\n"
    ".grid{overflow:auto;border:1px solid #d0d5e0;border-radius:6px;margin-bottom:1rem}\n"
    ".grid.tall{max-height:80vh}\n"
    "table.overview{width:auto;min-width:100%;margin:0;border-collapse:separate;border-spacing:0}\n"
    "table.overview th,table.overview td{border:0;border-bottom:1px solid #d0d5e0;border-inline-start:1px solid #d0d5e0;"
    "padding:.3rem .35rem}\n"
    "table.overview thead th{position:sticky;top:0;z-index:2;font-size:.8rem;line-height:1.3;"
    "min-width:3.4rem;vertical-align:bottom}\n"
    "table.overview .name{position:sticky;inset-inline-start:0;z-index:1;background:#fff;"
    "min-width:8rem;max-width:14rem;overflow-wrap:anywhere;text-align:start}\n"
    "table.overview thead th.name{z-index:3;background:#eef1f8}\n"
    "table.overview th a{color:inherit}\n"
    "td.c{text-align:center;font-variant-numeric:tabular-nums;white-space:nowrap}\n"
    "td.when{white-space:nowrap;font-size:.85rem;color:#5a6275}\n"
    ".hint{font-weight:normal;color:#5a6275;font-size:.9rem}\n"
    "td.c .cnt{display:block;font-size:.7rem;opacity:.85;font-weight:normal}\n"
    "svg.progress{vertical-align:middle}\n"
    "table.work td,table.attempts td{vertical-align:top}\n"
    "table.attempts td.ex{max-width:24rem;overflow-wrap:anywhere}\n"
    "td.verdict-right{color:#1e7d43;font-weight:bold}td.verdict-wrong{color:#c0392b;font-weight:bold}\n"
    "ul.wrong{margin:0;padding-inline-start:1.1rem}\n"
    "h3{margin:1.2rem 0 .4rem;font-size:1.05rem}\n";

// Indexed by the band from ShareBand, weakest first, and matched by the rules b0 to b3 in the
// style sheet.
const char *const kBandClass[] = {"b0", "b1", "b2", "b3"};
constexpr size_t kRowsBeforeScrolling = 25;

const char *bandClass(const Tally &t)
{
    // kNoBand is not an index into the array, so it has to be caught before the lookup.
    const int band = ShareBand(t);
    return band == kNoBand ? "bn" : kBandClass[band];
}

std::string halfName(int half)
{
    return half == 2 ? kSecondHalf : kFirstHalf;
}

std::string percentText(const Tally &t)
{
    return t.answers() > 0 ? std::to_string(t.percent()) + "%" : "–";
}

std::string countsTitle(const Tally &t)
{
    // The text stands in a title attribute, where markup is not rendered, so it is built from
    // plain numbers and not with the span that pct adds.
    if (t.answers() == 0)
        return kNoAnswers;
    return std::string(kCorrectHeader) + " " + std::to_string(t.correct) + "، " + kWrongHeader + " " +
        std::to_string(t.wrong);
}

// A percentage kept left to right wherever it stands in the Arabic text.
std::string pct(int percent)
{
    return "<span dir=\"ltr\">" + std::to_string(percent) + "%</span>";
}

std::string legend()
{
    // In the order of the bands, as the loop below pairs them by index. The upper limits 69 and 84
    // are right because percentages are rounded down: 69.9 is shown as 69 and coloured as such.
    const std::string labels[] = {
        std::string(kLessThan) + " " + pct(50),
        std::string(kFrom) + " " + pct(50) + " " + kTo + " " + pct(69),
        std::string(kFrom) + " " + pct(70) + " " + kTo + " " + pct(84),
        pct(85) + " " + kOrMore,
    };
    std::string out = "<div class=\"legend\" id=\"legend\"><strong>" + std::string(kLegendTitle) + "</strong>";
    for (int band = 0; band < 4; ++band)
        out += std::string("<span class=\"key\"><span class=\"sw ") + kBandClass[band] + "\"></span><span>" +
            labels[band] + "</span></span>";
    out += std::string("<span class=\"key\"><span class=\"sw bn\"></span><span>") + kNoAnswers +
        "</span></span></div>\n";
    return out;
}

// A header that orders the table by its column; pressed again, the other way.
void sortHeader(std::string &out, const std::string &cls, const std::string &query, bool active, bool descending,
                int half, const std::string &label, const std::string &title = {})
{
    // The class, query, label and title go into the markup as they are, so the caller escapes them
    // first; that is why the queries passed in carry "&amp;amp;" between their parts.
    out += "<th scope=\"col\"";
    if (!cls.empty())
        out += " class=\"" + cls + "\"";
    if (!title.empty())
        out += " title=\"" + title + "\"";
    if (active)
        out += descending ? " aria-sort=\"descending\"" : " aria-sort=\"ascending\"";
    out += "><a href=\"?" + query;
    // The direction is added just when the column is already sorted upwards. A click on another
    // column, or on one sorted downwards, therefore gives the upward order.
    if (active && !descending)
        out += "&amp;dir=desc";
    // The fragment brings the reader back to the table that was clicked, since the sorted page
    // loads from the top.
    out += "#half" + std::to_string(half) + "\">" + label;
    if (active)
        out += descending ? " ▼" : " ▲";
    out += "</a></th>";
}

void weakestLine(std::string &out, const HalfOverview &table)
{
    // The id carries the half, so that it stays unique when both tables are on the page.
    out += "<p class=\"weak\" id=\"weak" + std::to_string(table.half) + "\">";
    if (table.weakest.empty()) {
        out += std::string(kNoAnswersYet) + "</p>\n";
        return;
    }
    out += std::string(kWeakestSkills) + " ";
    for (size_t i = 0; i < table.weakest.size(); ++i) {
        const auto &w = table.weakest[i];
        if (i)
            out += "، ";
        // The link sorts the table by that skill without a direction, which is upwards, so the
        // children who need help with it come first. The half must go along, or ParseReportSort
        // drops the skill.
        out += "<a href=\"?sort=" + std::to_string(w.skill) + "&amp;half=" + std::to_string(table.half) + "#half" +
            std::to_string(table.half) + "\"><strong>" + HtmlText(SkillName(table.half, w.skill)) + "</strong></a> <span class=\"nw\">(" +
            pct(w.tally.percent()) + "، " + kBelow + " " + pct(50) + ": " + std::to_string(w.belowHalf) + ")</span>";
    }
    out += "</p>\n";
}

// Appended piece by piece: a school's overview has tens of thousands of cells.
void cell(std::string &out, const Tally &t, bool strong)
{
    out += "<td class=\"c ";
    out += bandClass(t);
    out += "\" title=\"";
    // Returns before the percentage is written, as percent() gives -1 without answers and the cell
    // would read "-1%".
    if (t.answers() == 0) {
        out += kNoAnswers;
        out += strong ? "\"><strong>–</strong></td>" : "\">–</td>";
        return;
    }
    out += kCorrectHeader;
    out += ' ';
    out += std::to_string(t.correct);
    out += "، ";
    out += kWrongHeader;
    out += ' ';
    out += std::to_string(t.wrong);
    out += strong ? "\"><strong>" : "\">";
    out += std::to_string(t.percent());
    out += strong ? "%</strong>" : "%";
    // The number of answers in view, not only on hover: 100 % of 8 is not 100 % of 400.
    out += "<span class=\"cnt\">";
    out += std::to_string(t.answers());
    out += "</span></td>";
}

// Writes one half from what BuildOverview prepared: the weakest skills, the sortable head, and a
// line per student. It does not sort; it has to work out again which order the rows are in, so
// that the arrow stands on the right column.
void halfTable(std::string &out, const HalfOverview &table, const ReportSort &sort)
{
    const std::string h = std::to_string(table.half);
    out += "<section id=\"half" + h + "\">\n<h2>" + halfName(table.half) + " <span class=\"hint\">(" +
        kStudentsCount + ": " + std::to_string(table.rows.size()) + ")</span></h2>\n";
    weakestLine(out, table);
    // The same condition as sortsHere in BuildOverview. If one changes without the other, the
    // arrow no longer tells the true order of the rows.
    const bool bySkill = sort.key == SortKey::Skill && sort.half == table.half &&
        std::find(table.skills.begin(), table.skills.end(), sort.skill) != table.skills.end();
    // A skill order that does not apply to this half left its rows by name, so the name column is
    // the active one.
    const bool byName = sort.key == SortKey::Name || (sort.key == SortKey::Skill && !bySkill);
    // That fallback runs upwards whatever the query says, so the requested direction is dropped
    // along with the skill.
    const bool descending = sort.descending && !(sort.key == SortKey::Skill && !bySkill);
    // A long table scrolls in its own box, so its header and names stay in view.
    out += table.rows.size() > kRowsBeforeScrolling ? "<div class=\"grid tall\">" : "<div class=\"grid\">";
    out += "\n<table class=\"overview\">\n<thead><tr>";
    sortHeader(out, "name", "sort=name", byName, descending, table.half, kStudentHeader);
    sortHeader(out, {}, "sort=share", sort.key == SortKey::Share, descending, table.half, kOverallHeader);
    // The head cells follow table.skills, the order in which the cells of each row were filled.
    // The number goes into the title because the label shows the skill's name.
    for (const int skill : table.skills)
        sortHeader(out, {}, "sort=" + std::to_string(skill) + "&amp;half=" + h, bySkill && sort.skill == skill,
                   descending, table.half, HtmlText(SkillName(table.half, skill)),
                   std::string(kSkillNumberHeader) + " " + std::to_string(skill));
    out += "<th scope=\"col\">" + std::string(kLastActivity) + "</th></tr></thead>\n<tbody>\n";
    for (const auto &row : table.rows) {
        out += "<tr><th scope=\"row\" class=\"name\"><a href=\"student?id=" + std::to_string(row.student->id) +
            "\"><bdi>" + HtmlText(row.student->name) + "</bdi></a></th>";
        cell(out, row.overall, true);
        // A row has exactly as many cells as the table has skills, so the columns stay under their
        // heads without a check here.
        for (const auto &c : row.cells)
            cell(out, c, false);
        // The day is enough at a glance; the time is on hover.
        out += "<td class=\"when\" title=\"" + HtmlText(row.lastActivity) + "\"><bdi>" +
            HtmlText(row.lastActivity.substr(0, 10)) + "</bdi></td></tr>\n";
    }
    out += "</tbody>\n</table>\n</div>\n</section>\n";
}

// Draws the correct count above the wrong one. The caller passes the largest count on the page as
// the scale, so no bar is longer than the picture and the bars of different skills can be
// compared.
std::string bars(int correct, int wrong, int scale)
{
    constexpr int width = 140;
    // With a scale of 200, a count of 50 is 35 wide, while a count of 1 would round down to 0 and
    // is raised to 2, so that a few answers still show. Zero stays 0, and the inner max keeps the
    // divisor from being zero.
    const auto length = [&](int v) { return v <= 0 ? 0 : std::max(2, v * width / std::max(scale, 1)); };
    const int c = length(correct);
    const int w = length(wrong);
    // Bars grow from the right, as the page reads.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
        "\" height=\"26\" viewBox=\"0 0 " + std::to_string(width) + " 26\" role=\"img\" aria-label=\"" +
        std::string(kCorrectHeader) + " " + std::to_string(correct) + "، " + kWrongHeader + " " +
        std::to_string(wrong) + "\">" + "<rect x=\"0\" y=\"2\" width=\"" + std::to_string(width) +
        "\" height=\"22\" fill=\"#f6f7fa\"/>" + "<rect x=\"" + std::to_string(width - c) + "\" y=\"3\" width=\"" +
        std::to_string(c) + "\" height=\"9\" fill=\"#2e7d32\"/>" + "<rect x=\"" + std::to_string(width - w) +
        "\" y=\"14\" width=\"" + std::to_string(w) + "\" height=\"9\" fill=\"#c62828\"/></svg>";
}

// Entries are kept one per line; on the page they stand side by side, each isolated
// so that numbers keep their order in the Arabic text.
std::string entriesHtml(const std::string &entries)
{
    // An empty text means that no entry was stored with the attempt, so a note stands there
    // instead of an empty cell.
    if (entries.empty())
        return "<span class=\"hint\">" + std::string(kNotRecorded) + "</span>";
    std::string out;
    size_t start = 0;
    for (;;) {
        const size_t end = entries.find('\n', start);
        // After the first piece the output holds at least its tags, even if the piece was empty,
        // so this puts a separator before every later piece.
        if (!out.empty())
            out += " ، ";
        // Splitting comes before escaping, and every piece is escaped and isolated by itself.
        // "12\n7" becomes two isolated pieces; an empty line between them would give an empty
        // third.
        out += "<bdi>" + HtmlText(entries.substr(start, end == std::string::npos ? std::string::npos : end - start)) +
            "</bdi>";
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return out;
}

// Per skill of the half: the class's progress line and its most frequent wrong entries.
void classWork(std::string &out, const HalfOverview &table, const ClassWork &work)
{
    // The weeks are taken from this half's tallies across all its skills. The lines of one table
    // therefore share a time axis and can be compared from row to row, and weeks in which just the
    // other half worked take up no room.
    std::vector<WeekTally> mine;
    for (const auto &w : work.weeks)
        if (w.half == table.half)
            mine.push_back(w);
    const auto weeks = ProgressWeeks(mine);
    const std::string h = std::to_string(table.half);
    out += "<h3 id=\"work" + h + "\">" + std::string(kClassWorkTitle) + "</h3>\n<table class=\"work\">\n<thead><tr><th>" +
        kSkillHeader + "</th><th>" + kProgressHeader + "</th><th>" + kFrequentWrong + "</th></tr></thead>\n<tbody>\n";
    // Goes by the table's skills, so a skill without tallies or wrong entries still gets its row,
    // with a dash and a note.
    for (const int skill : table.skills) {
        out += "<tr data-skill=\"" + std::to_string(skill) + "\"><td>" + HtmlText(SkillName(table.half, skill)) +
            "</td><td>" + ProgressLine(mine, table.half, skill, weeks) + "</td><td>";
        std::string list;
        // Keeps the entries in the order in which they were handed over and does not shorten the
        // list; how many there are and which comes first is settled before this point.
        for (const auto &e : work.wrongEntries)
            if (e.half == table.half && e.skill == skill)
                list += "<li>" + entriesHtml(e.entries) + " <span class=\"nw hint\">(" + kChildren + " " +
                    std::to_string(e.children) + ")</span></li>";
        out += list.empty() ? "<span class=\"hint\">" + std::string(kNoWrongEntries) + "</span>"
                            : "<ul class=\"wrong\">" + list + "</ul>";
        out += "</td></tr>\n";
    }
    out += "</tbody>\n</table>\n";
}

const char *solutionText(int seen)
{
    // Any number other than 1 and 2 reads as no solution seen.
    return seen == 2 ? kSolutionAnswer : seen == 1 ? kSolutionSteps : kSolutionNone;
}

} // namespace

// Returns the distinct weeks that have a tally, oldest first, at most kProgressWeeks of them. A
// week in which nobody worked is missing rather than left blank, so the axis counts weeks with
// work, not weeks of the calendar.
std::vector<std::string> ProgressWeeks(const std::vector<WeekTally> &tallies)
{
    std::vector<std::string> weeks;
    for (const auto &t : tallies)
        weeks.push_back(t.week);
    // The weeks are written as year, month and day, so sorting them as text puts them in time
    // order. It also brings equal weeks together, without which unique would leave repeats.
    std::sort(weeks.begin(), weeks.end());
    weeks.erase(std::unique(weeks.begin(), weeks.end()), weeks.end());
    // Drops the oldest. The size test is needed because counting back from the end of a shorter
    // list would go before its beginning.
    if (weeks.size() > static_cast<size_t>(kProgressWeeks))
        weeks.erase(weeks.begin(), weeks.end() - kProgressWeeks);
    return weeks;
}

// Draws one skill's weekly share as a small chart on the weeks given, which the caller shares
// among all rows of a table. Tallies of other halves, skills or weeks are passed over, so the
// whole list can be handed in.
std::string ProgressLine(const std::vector<WeekTally> &tallies, int half, int skill,
                         const std::vector<std::string> &weeks)
{
    constexpr int width = 112, height = 40, pad = 5;
    struct Point {
        int x, y;
        std::string label;
    };
    std::vector<Point> points;
    // The number of gaps between the weeks, held at 1 or more because it is a divisor.
    const int slots = std::max<int>(1, static_cast<int>(weeks.size()) - 1);
    // The weeks form the outer loop, so the points come out in time order and the line runs left
    // to right whatever the order of the tallies. A week without answers gives no point, and the
    // line runs straight on to the next one.
    for (size_t i = 0; i < weeks.size(); ++i)
        for (const auto &t : tallies)
            if (t.half == half && t.skill == skill && t.week == weeks[i] && t.answers > 0) {
                const int percent = static_cast<int>(int64_t(t.correct) * 100 / t.answers);
                // Spreads the weeks over the 102 units between the margins: of 8 weeks, the one at
                // index 3 stands at 5 + 3 * 102 / 7 = 48. A single week goes to the middle, 56.
                const int x = weeks.size() == 1 ? width / 2 : pad + static_cast<int>(i) * (width - 2 * pad) / slots;
                // In SVG y grows downwards, so the share is turned over: 100 % lies at 5, 50 % at
                // 20 and 0 % at 35.
                const int y = pad + (100 - percent) * (height - 2 * pad) / 100;
                points.push_back({x, y, std::string(kWeekOf) + " " + t.week + ": " + std::to_string(percent) + "% (" +
                                            std::to_string(t.answers) + ")"});
            }
    if (points.empty())
        return "<span class=\"hint\">–</span>";
    std::string label, path;
    for (const auto &p : points) {
        label += (label.empty() ? "" : "، ") + p.label;
        path += (path.empty() ? "" : " ") + std::to_string(p.x) + "," + std::to_string(p.y);
    }
    // Comes to 20, the height of 50 %, so the dashed line separates the shares below half from
    // those above.
    const std::string mid = std::to_string(pad + (height - 2 * pad) / 2);
    std::string out = "<svg class=\"progress\" xmlns=\"http://www.w3.org/2000/svg\" dir=\"ltr\" width=\"" +
        std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) +
        " " + std::to_string(height) + "\" role=\"img\" aria-label=\"" + HtmlText(label) + "\"><title>" +
        HtmlText(label) + "</title>" + "<rect x=\"0\" y=\"0\" width=\"" + std::to_string(width) + "\" height=\"" +
        std::to_string(height) + "\" fill=\"#f6f7fa\"/>" + "<line x1=\"0\" x2=\"" + std::to_string(width) + "\" y1=\"" +
        mid + "\" y2=\"" + mid + "\" stroke=\"#d0d5e0\" stroke-dasharray=\"3 3\"/>";
    // A line needs two points; a single week shows as its dot alone.
    if (points.size() > 1)
        out += "<polyline fill=\"none\" stroke=\"#2f5bd3\" stroke-width=\"2\" points=\"" + path + "\"/>";
    for (const auto &p : points)
        out += "<circle cx=\"" + std::to_string(p.x) + "\" cy=\"" + std::to_string(p.y) + "\" r=\"3\" fill=\"#2f5bd3\"/>";
    out += "</svg>";
    return out;
}

std::string ReportOverviewPage(const std::vector<StudentReport> &students, const ReportSort &sort,
                               const ClassWork &work)
{
    const auto halves = BuildOverview(students, sort);
    std::string body;
    // About 90 bytes a cell: one allocation for the whole page.
    size_t cells = 0;
    // The 3 stands for the name, the overall share and the last activity, which each row has
    // besides its skills. This is an estimate to save reallocations; a wrong one costs time, not
    // correctness.
    for (const auto &t : halves)
        cells += t.rows.size() * (t.skills.size() + 3);
    body.reserve(4096 + cells * 96);
    body += "<main class=\"wide full\">\n<h1>" + std::string(kReportTitle) + "</h1>\n<p><a href=\"report.csv\">" +
        kReportCsvLink + "</a> · <a href=\"wide.csv\">" + kWideCsvLink + "</a></p>\n";
    // Without students there is nothing to explain or sort, so the legend and the hint are left
    // out and the page ends here.
    if (halves.empty()) {
        body += "<p>" + std::string(kReportNoStudents) + "</p>\n</main>\n";
        return HtmlDocument(kReportTitle, body, kReportStyle);
    }
    // Written once for both tables, as its id may occur only once on a page.
    body += legend();
    body += "<p class=\"hint\">" + std::string(kSortHint) + "</p>\n";
    for (const auto &table : halves) {
        halfTable(body, table, sort);
        classWork(body, table, work);
    }
    body += "</main>\n";
    return HtmlDocument(kReportTitle, body, kReportStyle);
}

// Shows one student's skills with counts, bars and progress, and below them the latest attempts
// per skill. Both parts walk the same rows, so they list the skills in the same order.
std::string StudentReportPage(const StudentReport &student, const StudentWork &work)
{
    const auto weeks = ProgressWeeks(work.weeks);
    const auto rows = ReportRows(student);
    // Starts at 1, so a student without answers does not give a scale of 0.
    int scale = 1;
    Tally overall;
    for (const auto &row : rows) {
        // One scale for the whole page, from the largest count on either side. With a scale per
        // row, 2 of 2 would be drawn as long as 200 of 200.
        scale = std::max({scale, row.correct, row.wrong});
        overall.correct += row.correct;
        overall.wrong += row.wrong;
    }
    const std::string name = HtmlText(student.name);
    std::string body = "<main class=\"wide\">\n<p><a href=\"./\">" + std::string(kBackToOverview) +
        "</a></p>\n<h1><bdi>" + name + "</bdi></h1>\n<p>" + halfName(student.half) + "، " + kOverallHeader + ": " +
        "<span title=\"" + countsTitle(overall) + "\">" +
        (overall.answers() > 0 ? pct(overall.percent()) : percentText(overall)) + "</span></p>\n";
    body += legend();
    body += "<div class=\"legend\" id=\"bars-legend\"><strong>" + std::string(kBarsLegendTitle) +
        "</strong><span class=\"key\"><span class=\"sw correct\"></span>" + kCorrectHeader +
        "</span><span class=\"key\"><span class=\"sw wrong\"></span>" + kWrongHeader + "</span></div>\n";
    body += "<table>\n<thead><tr><th>" + std::string(kSkillNumberHeader) + "</th><th>" + kSkillHeader + "</th><th>" +
        kCorrectHeader + "</th><th>" + kWrongHeader + "</th><th>" + kShareHeader + "</th><th>" + kChartHeader +
        "</th><th>" + kProgressHeader + "</th><th>" + kLastActivity + "</th></tr></thead>\n<tbody>\n";
    // The day is cut from the front of the time; for a skill never practised the time is empty and
    // substr gives an empty text.
    for (const auto &row : rows) {
        const Tally t{row.correct, row.wrong};
        body += "<tr><td class=\"n\">" + std::to_string(row.skill) + "</td><td>" +
            HtmlText(SkillName(student.half, row.skill)) + "</td><td class=\"n\">" + std::to_string(row.correct) +
            "</td><td class=\"n\">" + std::to_string(row.wrong) + "</td><td class=\"c " + bandClass(t) + "\">" +
            percentText(t) + "</td><td>" + bars(row.correct, row.wrong, scale) + "</td><td>" +
            ProgressLine(work.weeks, student.half, row.skill, weeks) + "</td><td class=\"when\" title=\"" +
            HtmlText(row.updatedAt) + "\"><bdi>" + HtmlText(row.updatedAt.substr(0, 10)) + "</bdi></td></tr>\n";
    }
    body += "</tbody>\n</table>\n";
    // Each skill's latest attempts, newest first, as the child saw them.
    for (const auto &row : rows) {
        std::string lines;
        // Takes the attempts in the order given, which the storage's query makes newest first. An
        // attempt whose skill has no row is not shown, for instance when a skill outside the
        // window had its counts reset to 0.
        for (const auto &a : work.attempts) {
            if (a.skill != row.skill)
                continue;
            lines += "<tr class=\"attempt\"><td class=\"n\"><bdi dir=\"ltr\">" + HtmlText(a.at) + "</bdi></td><td class=\"ex\">" +
                (a.exercise.empty() ? "<span class=\"hint\">" + std::string(kNotRecorded) + "</span>"
                                    : "<bdi>" + HtmlText(a.exercise) + "</bdi>") +
                "</td><td>" + entriesHtml(a.entries) + "</td>" +
                (a.correct ? "<td class=\"verdict-right\">" + std::string(kRightVerdict)
                           : "<td class=\"verdict-wrong\">" + std::string(kWrongVerdict)) +
                "</td><td>" + solutionText(a.solutionSeen) + "</td></tr>\n";
        }
        // A skill without stored attempts gets no heading and no empty table, although its row
        // above remains.
        if (lines.empty())
            continue;
        body += "<h3 id=\"attempts" + std::to_string(row.skill) + "\">" + std::string(kAttemptsTitle) + ": " +
            HtmlText(SkillName(student.half, row.skill)) + "</h3>\n<table class=\"attempts\" data-skill=\"" +
            std::to_string(row.skill) + "\">\n<thead><tr><th>" + kWhenHeader + "</th><th>" + kExerciseHeader +
            "</th><th>" + kEntriesHeader + "</th><th>" + kVerdictHeader + "</th><th>" + kSolutionHeader +
            "</th></tr></thead>\n<tbody>\n" + lines + "</tbody>\n</table>\n";
    }
    body += "</main>\n";
    return HtmlDocument(student.name + " – " + kReportTitle, body, kReportStyle);
}

std::string StudentNotFoundPage()
{
    const std::string body = "<main>\n<h1>" + std::string(kReportTitle) + "</h1>\n<p>" + kStudentNotFound +
        "</p>\n<p><a href=\"./\">" + kBackToOverview + "</a></p>\n</main>\n";
    return HtmlDocument(kReportTitle, body, kReportStyle);
}

} // namespace tamreen::backend
