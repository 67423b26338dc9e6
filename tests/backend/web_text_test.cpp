/*
 * Checks the backend's text, account and limit rules by calling them directly, with no server
 * running. The text and name rules run mostly as tables of input and expected result. Limits that
 * depend on time are given FakeClock's clock, so minutes and hours pass by adding to its `now`.
 * The HashQueue tests use real threads and short sleeps instead, since waiting is what they test.
 * Tests that hash call sodium_init first.
 */
#include "account_rules.h"
#include "credentials.h"
#include "names.h"
#include "utf8.h"
#include "web_text.h"
#include "window_counter.h"

#include <gtest/gtest.h>

#include <sodium.h>

#include <atomic>
#include <list>
#include <thread>

using namespace tamreen::backend;

// A broken escape spoils the whole string: the result is nullopt, never a partly decoded text.
TEST(PercentDecode, StrictInQueriesWithPlusAsPlus)
{
    // In "%%41" the first percent sign is followed by "%4", which is not two hex digits, so it
    // fails and the valid "%41" behind it doesn't help. The decoded "%00" is built with a length
    // because a plain literal would be an empty string.
    struct Case {
        const char *in;
        std::optional<std::string> query, form;
    } cases[] = {
        {"abc", "abc", "abc"},
        {"a%20b", "a b", "a b"},
        {"a+b", "a+b", "a b"},
        {"%2B%26%3D%23%25", "+&=#%", "+&=#%"},
        {"%d8%a8", "\xD8\xA8", "\xD8\xA8"},
        {"%", std::nullopt, std::nullopt},
        {"%4", std::nullopt, std::nullopt},
        {"ab%", std::nullopt, std::nullopt},
        {"%G0", std::nullopt, std::nullopt},
        {"%0G", std::nullopt, std::nullopt},
        {"%%41", std::nullopt, std::nullopt},
        {"%00", std::string(1, '\0'), std::string(1, '\0')},
    };
    for (const auto &c : cases) {
        // With false a plus stays a plus, as in queries; with true it becomes a space, as in form
        // bodies. Escapes are read alike in both.
        EXPECT_EQ(PercentDecode(c.in, false), c.query) << c.in;
        EXPECT_EQ(PercentDecode(c.in, true), c.form) << c.in;
    }
}

TEST(ParseQuery, SplitsOnlyAtRawSeparators)
{
    // Holds a leading "&" and a double "&&", whose empty pieces are dropped, leaving four
    // parameters. The password's separators are encoded: splitting comes before decoding, so they
    // end up inside the value.
    const auto params = ParseQuery("&username=%D8%A8%20a&password=%26%3D%23%2B%25&&flag&st_na=x=y");
    ASSERT_TRUE(params);
    ASSERT_EQ(params->size(), 4u);
    EXPECT_EQ(ParamValue(*params, "username"), "\xD8\xA8 a");
    EXPECT_EQ(ParamValue(*params, "password"), "&=#+%");
    EXPECT_TRUE(HasParam(*params, "flag"));
    // A flag without "=" and a missing name both read as "", so HasParam is what tells them apart.
    EXPECT_EQ(ParamValue(*params, "flag"), "");
    // Only the first "=" parts name and value.
    EXPECT_EQ(ParamValue(*params, "st_na"), "x=y");
    EXPECT_EQ(ParamValue(*params, "missing"), "");
    // When a name is repeated, the first value is used.
    EXPECT_EQ(ParamValue(*ParseQuery("a=1&a=2"), "a"), "1");
    // One bad escape, in a value or in a name, refuses the whole query; an empty query is valid
    // and has no parameters.
    EXPECT_FALSE(ParseQuery("a=1&b=%zz"));
    EXPECT_FALSE(ParseQuery("a%=1"));
    EXPECT_TRUE(ParseQuery("")->empty());
}

// Names are decoded for the comparison but printed as they were sent, so "pass%77ord" is masked
// and still shows its spelling. Values are masked without being decoded, so a broken "%zz" is
// hidden too. Spaces, backslashes and control bytes come out as \x escapes, which keeps a log
// entry on one line.
TEST(LogSafeTarget, MasksEveryPasswordValue)
{
    struct Case {
        const char *in, *out;
    } cases[] = {
        {"/mmxx/login.php?&username=ali&password=s%26cret", "/mmxx/login.php?&username=ali&password=***"},
        {"/x?password=a&password=b", "/x?password=***&password=***"},
        {"/x?pass%77ord=a", "/x?pass%77ord=***"},
        {"/x?password=%zz&u=1", "/x?password=***&u=1"},
        {"/x?pa%zzss=1&password2=q", "/x?pa%zzss=1&password2=***"},
        {"/x?password", "/x?password"},
        {"/aaxx/msg.php?&st_na=msg", "/aaxx/msg.php?&st_na=msg"},
        {"/a b\\\n", "/a\\x20b\\x5C\\x0A"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LogSafeTarget(c.in), c.out) << c.in;
}

TEST(HtmlText, EscapesAndChecksCharacters)
{
    EXPECT_EQ(HtmlEscape("<a href=\"x\">'&'</a>"), "&lt;a href=&quot;x&quot;&gt;&#39;&amp;&#39;&lt;/a&gt;");
    // The bad byte becomes one U+FFFD, and the valid two-byte letter after it is kept.
    EXPECT_EQ(SanitizeUtf8("a\xFF\xD8\xA8"), "a\xEF\xBF\xBD\xD8\xA8");
    // Each of the two bytes is replaced on its own, giving two replacement characters.
    EXPECT_EQ(SanitizeUtf8("\xC0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD"); // overlong NUL
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));                        // a lone surrogate
    EXPECT_TRUE(IsValidUtf8("ب \xF0\x9F\x98\x80"));
    // Three Arabic letters, a space and an "a": five code points in eight bytes.
    EXPECT_EQ(CodePointCount("بيت a"), 5u);
}

TEST(AccountRules, NamesAndPasswords)
{
    EXPECT_EQ(CheckName(""), NameProblem::Missing);
    EXPECT_EQ(CheckName(std::string(40, 'a')), NameProblem::None);
    EXPECT_EQ(CheckName(std::string(41, 'a')), NameProblem::TooLong);
    std::string forty;
    for (int i = 0; i < 40; ++i)
        forty += "ب";
    EXPECT_EQ(CheckName(forty), NameProblem::None); // 80 bytes, 40 characters
    EXPECT_EQ(CheckName(forty + "ب"), NameProblem::TooLong);
    // A tab, a newline, DEL, the control character U+0085 in its two-byte form, and a byte that is
    // not UTF-8.
    for (const char *bad : {"a\tb", "a\nb", "a\x7F", "a\xC2\x85", "a\xFF"})
        EXPECT_EQ(CheckName(bad), NameProblem::BadCharacters) << bad;
    EXPECT_EQ(CheckName("سارة & = # + %"), NameProblem::None);
    EXPECT_EQ(CheckPassword("abc"), PasswordProblem::TooShort);
    EXPECT_EQ(CheckPassword("بيتك"), PasswordProblem::None);
    // One byte longer than the "abc" refused above as too short; this one is refused for its
    // control character.
    EXPECT_EQ(CheckPassword("abc\x01"), PasswordProblem::BadCharacters);
}

// Names are normalized before they are checked. NFC leaves these invisible and look-alike
// characters in place, so CheckName still sees them. Bad characters are reported ahead of a
// missing letter: a lone U+200B has no letter either, yet gives BadCharacters. Combining marks are
// fine on letters but don't count as one.
TEST(AccountRules, NamesThatDoNotShowWhatTheyHoldAreRefused)
{
    struct Case {
        const char *name;
        NameProblem problem;
    } cases[] = {
        {"\u202Eila", NameProblem::BadCharacters},      // right-to-left override: shows as "ali"
        {"ali\u200B", NameProblem::BadCharacters},      // zero-width space
        {"al\u200Di", NameProblem::BadCharacters},      // zero-width joiner
        {"\uFEFFali", NameProblem::BadCharacters},      // byte-order mark
        {"\u2066ali\u2069", NameProblem::BadCharacters}, // isolates
        {"\u200Fعلي", NameProblem::BadCharacters},      // right-to-left mark
        {"ali\u00A0b", NameProblem::BadCharacters},     // no-break space
        {"\uE000ali", NameProblem::BadCharacters},      // private use
        {"ali\U000E0001", NameProblem::BadCharacters},  // language tag
        {"a\u0378b", NameProblem::BadCharacters},       // unassigned
        {"ab\uFFFE", NameProblem::BadCharacters},       // noncharacter
        {"\u00A0", NameProblem::BadCharacters},
        {"\u200B", NameProblem::BadCharacters},
        {"123", NameProblem::NoLetter},
        {"- _ .", NameProblem::NoLetter},
        {"\u0651", NameProblem::NoLetter},              // a shadda alone
        {"ali", NameProblem::None},
        {"سارة & = # + %", NameProblem::None},
        {"عبد الله 2", NameProblem::None},
        {"مُحَمَّد", NameProblem::None},                  // with vowel marks
    };
    for (const auto &c : cases)
        EXPECT_EQ(CheckName(NormalizeName(c.name)), c.problem) << c.name;
}

TEST(Names, NfcMakesOneNameOfItsSpellingsAndSkeletonsCatchLookAlikes)
{
    // Alef with hamza above: one code point, or alef and the combining hamza.
    EXPECT_EQ(NormalizeName("\u0627\u0654\u062D\u0645\u062F"), "\u0623\u062D\u0645\u062F");
    // An "e" with a combining acute accent becomes the single code point U+00E9.
    EXPECT_EQ(NormalizeName("e\u0301"), "\u00E9");
    EXPECT_EQ(NormalizeName("\xFF"), "\xFF"); // invalid UTF-8 is left for the rules to refuse
    struct Case {
        const char *a, *b;
        bool alike;
    } cases[] = {
        {"ali", "al\u0131", true},            // dotless i
        {"ali", "\u0430li", true},            // Cyrillic a
        {"paypal", "paypa1", true},
        {"\u0623\u062D\u0645\u062F", "\u0627\u0654\u062D\u0645\u062F", true},
        {"ali", "ali", true},
        {"ali", "alia", false},
        {"سارة", "سارا", false},
    };
    // Only whether two skeletons are equal is tested, not what they look like. Look-alikes such as
    // the digit 1 for the letter l must meet, while a different last letter or an extra one must
    // keep names apart.
    for (const auto &c : cases)
        EXPECT_EQ(NameSkeleton(c.a) == NameSkeleton(c.b), c.alike) << c.a << " / " << c.b;
}

namespace {

struct FakeClock {
    // Starts at 1000 hours, so taking a window of a minute or an hour from it stays above zero.
    std::chrono::steady_clock::time_point now{std::chrono::hours(1000)};
    Clock clock()
    {
        // Reads `now` anew at each call, so a later change to it is seen at once. The function
        // holds a pointer to this object, so the FakeClock must outlive the limiter it is given
        // to; the tests declare it first.
        return [this] { return now; };
    }
};

} // namespace

// The failures fall at 0, 10, 20, 30 and 40 seconds. The lock runs a minute from the fifth, not
// from the first: it still holds at 99 seconds and is gone at 100.
TEST(FailureLimiter, LocksAfterFiveFailuresInAMinuteUntilTheMinuteIsOver)
{
    using namespace std::chrono_literals;
    FakeClock t;
    FailureLimiter limiter(5, t.clock());
    for (int i = 0; i < 4; ++i) {
        limiter.failed("ali");
        t.now += 10s;
    }
    EXPECT_FALSE(limiter.locked("ali"));
    limiter.failed("ali"); // the fifth within 40 seconds
    EXPECT_TRUE(limiter.locked("ali"));
    EXPECT_FALSE(limiter.locked("sara"));
    t.now += 59s;
    EXPECT_TRUE(limiter.locked("ali"));
    t.now += 1s;
    EXPECT_FALSE(limiter.locked("ali"));
    // A fresh start after the lock: one failure does not lock again.
    limiter.failed("ali");
    EXPECT_FALSE(limiter.locked("ali"));

    // Failures spread over more than a minute never lock.
    for (int i = 0; i < 10; ++i) {
        // At 16 seconds apart no minute holds more than four failures, one short of the limit.
        limiter.failed("slow");
        t.now += 16s;
    }
    EXPECT_FALSE(limiter.locked("slow"));
}

TEST(VerifiedPairs, RememberedForTenMinutesAndOnlyForTheSameStoredHash)
{
    using namespace std::chrono_literals;
    // sodium_init gives 0 the first time and 1 when it has run before; only a negative result is a
    // failure.
    ASSERT_GE(sodium_init(), 0);
    FakeClock t;
    VerifiedPairs pairs(t.clock());
    // An entry is tied to the account kind, name, password and stored hash together. A changed
    // password brings a new hash, so the old entry stops matching without having to be removed.
    pairs.remember('s', "ali", "pw", "hash1");
    EXPECT_TRUE(pairs.contains('s', "ali", "pw", "hash1"));
    EXPECT_FALSE(pairs.contains('s', "ali", "pw", "hash2")); // the password was changed
    EXPECT_FALSE(pairs.contains('s', "ali", "pw2", "hash1"));
    EXPECT_FALSE(pairs.contains('t', "ali", "pw", "hash1"));
    // Field boundaries matter: ("a", "bc") is not ("ab", "c").
    pairs.remember('s', "a", "bc", "h");
    // Both pairs join to "abc", so a key made by plain joining would mix them up.
    EXPECT_FALSE(pairs.contains('s', "ab", "c", "h"));
    t.now += 9min + 59s;
    EXPECT_TRUE(pairs.contains('s', "ali", "pw", "hash1"));
    // Ten minutes are now over since remember. The lookup a second earlier did not prolong the
    // entry.
    t.now += 1s;
    EXPECT_FALSE(pairs.contains('s', "ali", "pw", "hash1"));
}

TEST(CredentialChecker, FailuresLockTheirOwnAddressOnly)
{
    ASSERT_GE(sodium_init(), 0);
    using namespace std::chrono_literals;
    FakeClock t;
    CredentialChecker checker(t.clock());
    using R = CredentialChecker::Result;
    using Role = CredentialChecker::Role;
    const std::string hash = HashPassword("right");
    const std::string attacker = "10.0.0.66", pupil = "10.0.0.7";
    EXPECT_EQ(checker.check(Role::Student, "ali", "right", hash, true, pupil), R::Accepted);
    // Five failures for the same role, name and address lock that combination; the checks after
    // the loop change one part at a time.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(checker.check(Role::Student, "ali", "wrong", hash, false, attacker), R::Refused);
    // The pair is locked, even for the right password (remembered or not)...
    EXPECT_EQ(checker.check(Role::Student, "ali", "right", hash, false, attacker), R::Locked);
    EXPECT_EQ(checker.check(Role::Student, "ali", "right", hash, true, attacker), R::Locked);
    // ...but not the owner at another address, nor another kind of account.
    EXPECT_EQ(checker.check(Role::Student, "ali", "right", hash, false, pupil), R::Accepted);
    EXPECT_EQ(checker.check(Role::Student, "ali", "right", hash, true, pupil), R::Accepted);
    // The same name and address pass for a teacher, so the role is part of what is locked.
    EXPECT_EQ(checker.check(Role::Teacher, "ali", "right", hash, false, attacker), R::Accepted);
    // The clock has stood still until now, so the five failures are exactly a minute old.
    t.now += 60s;
    EXPECT_EQ(checker.check(Role::Student, "ali", "right", hash, false, attacker), R::Accepted);
    EXPECT_EQ(checker.check(Role::Student, "", "", std::nullopt, false, attacker), R::Refused);
    // What the practice windows send before both labels are written counts for nobody.
    for (int i = 0; i < CredentialChecker::kMaxAddressFailures + 5; ++i) {
        // Each round sends one request without a name and one without a password. If these were
        // counted, the pair or the whole address would be locked by the end, and the right
        // password below would not be accepted.
        EXPECT_EQ(checker.check(Role::Student, "", "pw", std::nullopt, false, pupil), R::Refused);
        EXPECT_EQ(checker.check(Role::Student, "ali", "", hash, false, pupil), R::Refused);
    }
    EXPECT_EQ(checker.check(Role::Student, "ali", "right", hash, false, pupil), R::Accepted);
}

TEST(CredentialChecker, UnknownNamesAreTreatedLikeKnownOnes)
{
    ASSERT_GE(sodium_init(), 0);
    FakeClock t;
    CredentialChecker checker(t.clock());
    using R = CredentialChecker::Result;
    using Role = CredentialChecker::Role;
    const std::string hash = HashPassword("right");
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(checker.check(Role::Student, "ali", "wrong", hash, false, "a"), R::Refused);
        // An unknown name has no stored hash, yet its failures are counted just the same. Both
        // names are refused five times and then locked, so the answers don't show which one
        // exists.
        EXPECT_EQ(checker.check(Role::Student, "nobody", "wrong", std::nullopt, false, "a"), R::Refused);
    }
    EXPECT_EQ(checker.check(Role::Student, "ali", "wrong", hash, false, "a"), R::Locked);
    EXPECT_EQ(checker.check(Role::Student, "nobody", "wrong", std::nullopt, false, "a"), R::Locked);
    // The dummy hash verifies nothing, not even the password it was made from.
    EXPECT_EQ(checker.check(Role::Student, "other", "", std::nullopt, true, "b"), R::Refused);
}

TEST(CredentialChecker, AnAddressGuessingAcrossNamesIsLockedForEveryName)
{
    ASSERT_GE(sodium_init(), 0);
    using namespace std::chrono_literals;
    FakeClock t;
    // Cheap hashes: this test runs dozens of checks.
    char cheap[crypto_pwhash_STRBYTES];
    // Uses libsodium's lowest cost settings. The result serves both as the stored hash in the
    // checks and as the checker's own second argument, so no check needs a costly hash.
    ASSERT_EQ(crypto_pwhash_str(cheap, "right", 5, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN), 0);
    CredentialChecker checker(t.clock(), cheap);
    using R = CredentialChecker::Result;
    using Role = CredentialChecker::Role;
    for (int i = 0; i < CredentialChecker::kMaxAddressFailures; ++i)
        EXPECT_EQ(checker.check(Role::Student, "name" + std::to_string(i % 10), "wrong", cheap, false, "x"),
                  R::Refused) << i; // 3 failures per name: no pair is locked
    // This name has no failures of its own and the password is right, so it is the address that is
    // locked.
    EXPECT_EQ(checker.check(Role::Student, "fresh", "right", cheap, false, "x"), R::Locked);
    // Unlike the lock on a single name, the one on an address covers both roles.
    EXPECT_EQ(checker.check(Role::Teacher, "fresh", "right", cheap, false, "x"), R::Locked);
    EXPECT_EQ(checker.check(Role::Student, "fresh", "right", cheap, false, "y"), R::Accepted);
    t.now += 60s;
    EXPECT_EQ(checker.check(Role::Student, "fresh", "right", cheap, false, "x"), R::Accepted);
}

TEST(HashQueue, BoundedWithAShareForEachAddressAndFreedPlacesGoToTheLeastServed)
{
    HashQueue queue;
    // A ticket holds its place for as long as it lives. The list is declared after the queue, so
    // tickets still in it are destroyed first.
    std::list<HashQueue::Ticket> running;
    // Fills the running places, all from one address, so that the next enter has to wait.
    for (int i = 0; i < HashQueue::kRunning; ++i) {
        auto ticket = queue.enter("flood");
        ASSERT_TRUE(ticket);
        running.push_back(std::move(*ticket));
    }
    // The flood's waiters: only its share of the waiting places.
    std::atomic<int> floodServed{0}, floodBusy{0};
    std::vector<std::thread> flood;
    for (int i = 0; i < HashQueue::kWaitingPerAddress + 3; ++i)
        flood.emplace_back([&] {
            // The ticket lives to the end of the if statement, so its place stays taken during the
            // sleep and is then freed.
            if (auto ticket = queue.enter("flood")) {
                ++floodServed;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            } else {
                ++floodBusy;
            }
        });
    // The three beyond the address's share are turned away at once. The others block inside enter
    // and give no sign, hence the short sleep that follows.
    while (floodBusy < 3)
        std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the others are waiting now
    // A pupil arriving last is served with the first freed place.
    std::atomic<bool> pupilServed{false};
    std::thread pupil([&] {
        auto ticket = queue.enter("pupil");
        EXPECT_TRUE(ticket);
        // Checked while the pupil holds the one freed place: none of the flood's threads, though
        // they waited longer, may have been served before.
        EXPECT_EQ(floodServed.load(), 0);
        pupilServed = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(pupilServed);
    running.erase(running.begin());
    pupil.join();
    EXPECT_TRUE(pupilServed);
    // Frees the remaining places; without this the waiting threads might have to share a single
    // one before they could be joined.
    running.clear();
    for (auto &t : flood)
        t.join();
    EXPECT_EQ(floodServed.load(), HashQueue::kWaitingPerAddress);
    EXPECT_EQ(floodBusy.load(), 3);
}

TEST(HashQueue, NeverMoreThanTheTotalRunOrWait)
{
    HashQueue queue;
    std::list<HashQueue::Ticket> running;
    // Each ticket has its own address, as have the waiters below, so the share per address doesn't
    // come into play and the total is what is tested.
    for (int i = 0; i < HashQueue::kRunning; ++i)
        running.push_back(std::move(*queue.enter("a" + std::to_string(i))));
    std::atomic<int> busy{0};
    std::vector<std::thread> waiting;
    // The waiting places open to these requests: the total, less those running and those reserved.
    const int places = HashQueue::kTotal - HashQueue::kReservedForKnown - HashQueue::kRunning;
    for (int i = 0; i < places + 5; ++i)
        waiting.emplace_back([&, i] {
            // A ticket obtained here is a temporary that ends with the condition, so its place
            // goes straight on to the next waiter.
            if (!queue.enter("w" + std::to_string(i)))
                ++busy;
        });
    while (busy < 5)
        std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(busy.load(), 5);
    // A request that must not be told "busy" waits past the bound and is served.
    std::atomic<bool> served{false};
    // The second argument lets this request wait although the queue has just turned five others
    // away.
    std::thread patient([&] { served = queue.enter("w0", true).has_value(); });
    // Waiters get through only once running tickets are destroyed, so this must come before the
    // joins.
    running.clear();
    for (auto &t : waiting)
        t.join();
    patient.join();
    EXPECT_TRUE(served);
    EXPECT_EQ(busy.load(), 5);
}

TEST(WindowCounter, AtMostTheLimitPerKeyWithinTheWindow)
{
    using namespace std::chrono_literals;
    FakeClock t;
    WindowCounter counter(3, 1h, t.clock());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(counter.take("a"));
        t.now += 10min;
    }
    // Takes at 0, 10 and 20 minutes have used up the three; it is now minute 30.
    EXPECT_FALSE(counter.take("a"));
    EXPECT_TRUE(counter.take("b"));
    t.now += 30min; // the first is an hour old
    // At minute 60 the take from minute 0 has left the window. The refused try at minute 30 was
    // not counted, or there would still be three. The takes at 10, 20 and 60 then fill the window
    // again.
    EXPECT_TRUE(counter.take("a"));
    EXPECT_FALSE(counter.take("a"));
}

TEST(HashQueue, ARequestThatWaitsTooLongIsBusyAndLeavesNoTrace)
{
    // Waits are cut to 30 ms here, so giving up can be tested quickly and on the real clock.
    HashQueue queue(std::chrono::milliseconds(30));
    std::list<HashQueue::Ticket> running;
    for (int i = 0; i < HashQueue::kRunning; ++i)
        running.push_back(std::move(*queue.enter("class")));
    // No place is freed within the wait: busy, as a full queue answers.
    for (int i = 0; i < HashQueue::kWaitingPerAddress + 2; ++i)
        EXPECT_FALSE(queue.enter("late")) << i;
    // Those who gave up hold neither a waiting place nor the address's share: a freed
    // place goes to the next request at once.
    running.pop_front();
    // The loop made two more tries than the address may have waiting. Had they left anything
    // behind, "late" would be over its share and be refused here.
    EXPECT_TRUE(queue.enter("late"));
}
