#pragma once

#include "storage.h"

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

// The rules of the item log, the counts and what a teacher sees, written once above
// both engines: each engine only reads and writes what these decide.
namespace tamreen::backend {

// What the upload's transaction writes: the outcome and, when stored, the new count.
struct VerdictDecision {
    VerdictOutcome outcome = VerdictOutcome::Refused;
    int newCount = 0;
    bool keepAttempt = false;
};

// A count only ever grows by one verdict. With an attempt id: a new id raises the
// stored count by one (whatever co0 says), a known one changes nothing. Without: co0
// must be the stored count plus one (or equal to it: a repeat); anything else is refused.
VerdictDecision DecideVerdict(const VerdictUpload &upload, const StoredVerdictState &stored);

// 32 lowercase hexadecimal digits (128 bits); anything else is no attempt id.
bool IsAttemptId(const std::string &text);

// A text of the program's kept as it came, within `maxBytes`: valid UTF-8 only (else
// empty), control characters dropped except line ends where `lines`, cut at a whole
// character.
std::string CleanAttemptText(const std::string &text, size_t maxBytes, bool lines);
constexpr size_t kMaxExerciseBytes = 600;
constexpr size_t kMaxEntriesBytes = 400;
constexpr int kRecentVerdicts = 12;

// "1,0,1:2": the verdicts oldest first, 1 for correct, with ":1" or ":2" after one
// given once the worked steps (":1") or the steps with the answer (":2") were seen.
std::string RecentVerdictsText(const std::vector<RecentVerdict> &verdicts);

// A class code for the sign-up: 8 letters and digits that cannot be mistaken for
// each other, from libsodium's random source.
std::string NewClassCode();
// Spaces around dropped, letters in lower case: a code typed by a child.
std::string NormalizeClassCode(const std::string &typed);

// At most three per skill, the most children first, then by entry.
std::vector<FrequentWrongEntry> TopWrongEntries(std::vector<FrequentWrongEntry> rows, int perSkill);

// Drops attempts older than `days` in batches of `batch`, a pause between batches so
// that uploads never wait long behind a delete; stops early when `stop` is set.
// Returns how many went.
int64_t PruneOldAttempts(Storage &storage, int days, const std::atomic<bool> &stop, int batch = 500,
                         std::chrono::milliseconds pause = std::chrono::milliseconds(20));

// The weeks shown in the progress lines, counted back from the latest.
constexpr int kProgressWeeks = 12;

} // namespace tamreen::backend
