/*
 * Decides what an uploaded verdict changes, cleans and formats text, makes and normalizes class
 * codes, ranks wrong entries and prunes old attempts. The functions keep no state between calls.
 * DecideVerdict writes nothing itself: it compares the upload with the state handed in and leaves
 * the storing to its caller.
 */
#include "attempt_rules.h"

#include "utf8.h"

#include <sodium.h>

#include <algorithm>
#include <map>
#include <thread>

namespace tamreen::backend {

VerdictDecision DecideVerdict(const VerdictUpload &upload, const StoredVerdictState &stored)
{
    VerdictDecision d;
    if (!upload.attempt.id.empty()) {
        if (stored.attemptKnown) {
            d.outcome = VerdictOutcome::Repeat;
            d.newCount = stored.count;
            return d;
        }
        d.outcome = VerdictOutcome::Stored;
        // A count at the top of its range stays there; the attempt is still kept.
        d.newCount = std::min(stored.count + 1, kMaxCount);
        d.keepAttempt = true;
        return d;
    }
    // Without an id the count alone tells a resend from a new verdict. With 7 stored, 7 is a
    // repeat, 8 is stored, and 6 or 9 is refused with 7 handed back.
    if (upload.count == stored.count) {
        d.outcome = VerdictOutcome::Repeat;
        d.newCount = stored.count;
        return d;
    }
    if (upload.count == stored.count + 1) {
        d.outcome = VerdictOutcome::Stored;
        d.newCount = upload.count;
        // An older program sends no exercise: the verdict is kept all the same.
        d.keepAttempt = true;
        return d;
    }
    d.outcome = VerdictOutcome::Refused;
    d.newCount = stored.count;
    return d;
}

bool IsAttemptId(const std::string &text)
{
    if (text.size() != 32)
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string CleanAttemptText(const std::string &text, size_t maxBytes, bool lines)
{
    // The loop below trusts each lead byte for the length of its character, which holds only in
    // valid UTF-8.
    if (!IsValidUtf8(text))
        return {};
    std::string out;
    out.reserve(std::min(text.size(), maxBytes));
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // A tab or carriage return becomes a space so that words stay apart; "\r\n" with `lines`
        // set gives a space and a line end.
        if (c < 0x20 || c == 0x7F) {
            if (c == '\n' && lines)
                out += '\n';
            else if (c == '\t' || c == '\r' || c == '\n')
                out += ' ';
            ++i;
            continue;
        }
        // Stops at the first character that does not fit instead of splitting it: with 4 bytes
        // written and a limit of 5, a two-byte letter ends the text.
        if (out.size() + length > maxBytes)
            break;
        out.append(text, i, length);
        i += length;
    }
    return out;
}

std::string RecentVerdictsText(const std::vector<RecentVerdict> &verdicts)
{
    std::string out;
    for (size_t i = 0; i < verdicts.size(); ++i) {
        if (i)
            out += ',';
        out += verdicts[i].correct ? '1' : '0';
        if (verdicts[i].solutionSeen == 1 || verdicts[i].solutionSeen == 2)
            out += verdicts[i].solutionSeen == 1 ? ":1" : ":2";
    }
    return out;
}

std::string NewClassCode()
{
    // Leaves out i, l, o, 0 and 1; the "- 1" below keeps the terminating null from being drawn.
    static const char alphabet[] = "abcdefghjkmnpqrstuvwxyz23456789";
    std::string code;
    for (int i = 0; i < 8; ++i)
        code += alphabet[randombytes_uniform(sizeof alphabet - 1)];
    return code;
}

std::string NormalizeClassCode(const std::string &typed)
{
    std::string code;
    for (const char c : typed) {
        // Spaces inside the code go too: "ABCD 2345" becomes "abcd2345". Only A to Z are lowered;
        // other characters stay, so a mistyped code simply differs.
        if (c == ' ')
            continue;
        code += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return code;
}

std::vector<FrequentWrongEntry> TopWrongEntries(std::vector<FrequentWrongEntry> rows, int perSkill)
{
    // The sort must come before the cut below, which keeps the first rows it meets in each group.
    std::stable_sort(rows.begin(), rows.end(), [](const FrequentWrongEntry &a, const FrequentWrongEntry &b) {
        if (a.half != b.half)
            return a.half < b.half;
        if (a.skill != b.skill)
            return a.skill < b.skill;
        if (a.children != b.children)
            return a.children > b.children;
        return a.entries < b.entries;
    });
    std::vector<FrequentWrongEntry> out;
    std::map<std::pair<int, int>, int> taken;
    // Counted per half and skill together, so the same skill in two halves has a quota for each.
    // The counter starts at 0: with `perSkill` 3, the fourth row sees 3 and is dropped.
    for (auto &row : rows)
        if (taken[{row.half, row.skill}]++ < perSkill)
            out.push_back(std::move(row));
    return out;
}

int64_t PruneOldAttempts(Storage &storage, int days, const std::atomic<bool> &stop, int batch,
                         std::chrono::milliseconds pause)
{
    int64_t total = 0;
    while (!stop) {
        const int gone = storage.pruneAttempts(days, batch);
        total += gone;
        // A short batch means nothing old is left: 1200 rows in batches of 500 go as 500, 500 and
        // 200, with no pause after the last. `batch` must be above zero for this test to end the
        // loop.
        if (gone < batch)
            break;
        std::this_thread::sleep_for(pause);
    }
    return total;
}

} // namespace tamreen::backend
