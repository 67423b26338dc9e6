// Names folded before their skeleton, the places accounts sign in from, admission to
// the hashing queue and the rules a copied school must keep, without a server.

#include "account_rules.h"
#include "credentials.h"
#include "migration.h"
#include "names.h"

#include <gtest/gtest.h>

#include <sodium.h>

#include <atomic>
#include <cstring>
#include <list>
#include <set>
#include <thread>

using namespace tamreen::backend;
using namespace std::chrono_literals;

namespace {

std::string times(const std::string &piece, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += piece;
    return out;
}

struct FakeClock {
    std::chrono::steady_clock::time_point now{std::chrono::hours(1000)};
    Clock clock()
    {
        return [this] { return now; };
    }
};

// Places as a database would keep them, in memory.
struct FakePlaces : PlaceBook {
    std::set<std::string> places;
    int signIns = 0;
    static std::string key(char role, int64_t account, const std::string &place)
    {
        return std::string(1, role) + std::to_string(account) + "@" + place;
    }
    bool known(char role, int64_t account, const std::string &place) override
    {
        return places.count(key(role, account, place)) > 0;
    }
    void signedIn(char role, int64_t account, const std::string &place) override
    {
        ++signIns;
        places.insert(key(role, account, place));
    }
};

std::string cheapHash(const char *password)
{
    char out[crypto_pwhash_STRBYTES];
    EXPECT_EQ(crypto_pwhash_str(out, password, std::strlen(password), crypto_pwhash_OPSLIMIT_MIN,
                                crypto_pwhash_MEMLIMIT_MIN),
              0);
    return out;
}

} // namespace

TEST(Names, LookAlikesOfTheSameNameFoldToOneSkeleton)
{
    const std::string muhammad = "محمد";
    const std::string ahmad = "أحمد";
    const char *alikeMuhammad[] = {"محـمد", "محمدـ", "مُحَمَّد", "ـمحمد", "مۡحمد"};
    for (const char *n : alikeMuhammad)
        EXPECT_EQ(NameSkeleton(n), NameSkeleton(muhammad)) << n;
    for (const char *n : {"احمد", "إحمد", "آحمد", "ٱحمد", "أحمد"})
        EXPECT_EQ(NameSkeleton(n), NameSkeleton(ahmad)) << n;
    struct Pair {
        const char *a, *b;
    } alike[] = {
        {"ali12", "ali١٢"},         // Arabic-Indic digits
        {"ali12", "ali۱۲"},         // extended Arabic-Indic
        {"ali12", "ali１２"},        // fullwidth
        {"ali", "ALI"},
        {"ali", "ＡＬＩ"},
        {"محمد علي", "محمد  علي"},
        {"محمد علي", "محمدعلي"},
        {"سارة", "ساره"},           // teh marbuta / heh
        {"مصطفى", "مصطفي"},         // alef maqsura / yeh
        {"لانا", "ﻻنا"},            // the lam-alef ligature
        {"ali", "al\u0131"},
    };
    for (const auto &p : alike)
        EXPECT_EQ(NameSkeleton(p.a), NameSkeleton(p.b)) << p.a << " / " << p.b;
    // Different names stay different; marks of other scripts are letters of their own.
    const Pair apart[] = {{"سارة", "سارا"}, {"josé", "jose"}, {"ali1", "ali2"}, {"عمر", "عمرو"}};
    for (const auto &p : apart)
        EXPECT_NE(NameSkeleton(p.a), NameSkeleton(p.b)) << p.a << " / " << p.b;
    // Folding is for comparing only.
    EXPECT_EQ(NormalizeName("مُحَمَّد"), "مُحَمَّد");
}

TEST(AccountRules, MarksSymbolsAndLengthOfNewNames)
{
    const std::string fatha = "\u064E", shadda = "\u0651";
    struct Case {
        std::string name;
        NameProblem problem;
    } cases[] = {
        {"ب" + shadda + fatha, NameProblem::None},                // two marks on a letter
        {"ب" + shadda + fatha + "\u0670", NameProblem::TooManyMarks},
        {"ب" + times(shadda, 30), NameProblem::TooManyMarks},
        {times("\uFDFD", 39), NameProblem::BadCharacters},           // the bismillah ligature
        {"علي\uFDFA", NameProblem::BadCharacters},                   // a whole phrase in one letter
        {"علي\U0001F600", NameProblem::BadCharacters},               // emoji
        {"ali^", NameProblem::BadCharacters},
        {times("ب" + fatha, 30), NameProblem::None},                 // 60 characters with the marks
        {times("ب" + fatha, 31), NameProblem::TooManyMarks},
        {times("ب", 40), NameProblem::None},
        {times("ب", 41), NameProblem::TooLong},
        {"سارة & = # + %", NameProblem::None},
        {"عبد الله", NameProblem::None},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CheckName(NormalizeName(c.name)), c.problem) << c.name;
}

TEST(Places, IPv4AsItIsIPv6ByItsSlash64)
{
    struct Case {
        const char *address, *place;
    } cases[] = {
        {"10.1.2.3", "10.1.2.3"},
        {"2001:db8:1:2:aaaa:bbbb:cccc:dddd", "2001:db8:1:2::/64"},
        {"2001:db8:1:2::1", "2001:db8:1:2::/64"},
        {"::ffff:10.1.2.3", "10.1.2.3"},
        {"::1", "::/64"},
        {"", ""},
        {"not an address", "not an address"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PlaceOf(c.address), c.place) << c.address;
}

TEST(CredentialChecker, AKnownPlaceKeepsItsAccountsWhenTheAddressIsLocked)
{
    ASSERT_GE(sodium_init(), 0);
    FakeClock t;
    FakePlaces places;
    std::vector<std::chrono::milliseconds> slept;
    const std::string hash = cheapHash("right");
    CredentialChecker checker(t.clock(), hash, [&](std::chrono::milliseconds d) { slept.push_back(d); });
    checker.setPlaces(&places);
    using R = CredentialChecker::Result;
    using Role = CredentialChecker::Role;
    const std::string school = "203.0.113.9";
    // Two children and the teacher signed in from the school before.
    EXPECT_EQ(checker.check(Role::Student, "amal", "right", hash, true, school, false, 1), R::Accepted);
    EXPECT_EQ(checker.check(Role::Student, "badr", "right", hash, true, school, false, 2), R::Accepted);
    EXPECT_EQ(checker.check(Role::Teacher, "mona", "right", hash, true, school, false, 1), R::Accepted);
    EXPECT_EQ(places.places.size(), 3u);
    // A crowd of mistypes over many names: slowed past ten, locked at thirty.
    for (int i = 0; i < CredentialChecker::kMaxAddressFailures; ++i)
        ASSERT_EQ(checker.check(Role::Student, "kid" + std::to_string(i), "wrong", hash, false, school, false, 100 + i),
                  R::Refused) << i;
    ASSERT_EQ(slept.size(), static_cast<size_t>(CredentialChecker::kMaxAddressFailures - CredentialChecker::kSlowAfter - 1));
    EXPECT_EQ(slept.front(), CredentialChecker::kSlowStep);
    EXPECT_GT(slept.back(), slept.front());
    EXPECT_LE(slept.back(), CredentialChecker::kSlowest);
    EXPECT_EQ(checker.check(Role::Student, "newcomer", "right", hash, true, school, false, 50), R::Locked);
    // The known pairs are not refused, not slowed, on the login and elsewhere.
    slept.clear();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(checker.check(Role::Student, "amal", "right", hash, true, school, false, 1), R::Accepted);
        EXPECT_EQ(checker.check(Role::Student, "badr", "right", hash, false, school, false, 2), R::Accepted);
        EXPECT_EQ(checker.check(Role::Teacher, "mona", "right", hash, false, school, false, 1), R::Accepted);
    }
    EXPECT_TRUE(slept.empty());
    // Known by the account, not by the name typed: another account of that name is not.
    EXPECT_EQ(checker.check(Role::Student, "amal", "right", hash, true, school, false, 7), R::Locked);
    // A known child's own failures still count against it: five lock it there.
    for (int i = 0; i < CredentialChecker::kMaxPairFailures; ++i)
        EXPECT_EQ(checker.check(Role::Student, "badr", "wrong", hash, true, school, false, 2), R::Refused);
    EXPECT_EQ(checker.check(Role::Student, "badr", "right", hash, true, school, false, 2), R::Locked);
    EXPECT_EQ(checker.check(Role::Student, "amal", "right", hash, true, school, false, 1), R::Accepted);
    // A minute later the place is open again for everyone.
    t.now += 61s;
    EXPECT_EQ(checker.check(Role::Student, "newcomer", "right", hash, true, school, false, 50), R::Accepted);
}

TEST(CredentialChecker, OneIPv6NetworkIsOnePlace)
{
    ASSERT_GE(sodium_init(), 0);
    FakeClock t;
    const std::string hash = cheapHash("right");
    CredentialChecker checker(t.clock(), hash, [](std::chrono::milliseconds) {});
    using R = CredentialChecker::Result;
    using Role = CredentialChecker::Role;
    // Every guess from another address of the same /64: still one name at one place.
    for (int i = 0; i < CredentialChecker::kMaxPairFailures; ++i)
        EXPECT_EQ(checker.check(Role::Student, "ali", "wrong", hash, false, "2001:db8::" + std::to_string(i + 1)),
                  R::Refused);
    EXPECT_EQ(checker.check(Role::Student, "ali", "right", hash, false, "2001:db8::ffff"), R::Locked);
    EXPECT_EQ(checker.check(Role::Student, "ali", "right", hash, false, "2001:db8:0:1::1"), R::Accepted);
}

TEST(HashQueue, AKnownPairIsAdmittedWhenUnknownOnesHoldEveryPlace)
{
    HashQueue queue;
    std::list<HashQueue::Ticket> running;
    for (int i = 0; i < HashQueue::kRunning; ++i)
        running.push_back(std::move(*queue.enter("run" + std::to_string(i))));
    // Unknown requests of many places fill what they may; one more is busy.
    const int unknownPlaces = HashQueue::kTotal - HashQueue::kReservedForKnown - HashQueue::kRunning;
    std::atomic<bool> release{false};
    std::atomic<int> served{0}, busy{0}, knownServed{0}, knownBusy{0};
    const auto holdOrCount = [&](std::optional<HashQueue::Ticket> ticket, std::atomic<int> &yes, std::atomic<int> &no) {
        if (!ticket) {
            ++no;
            return;
        }
        ++yes;
        while (!release)
            std::this_thread::yield();
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < unknownPlaces; ++i)
        threads.emplace_back([&, i] { holdOrCount(queue.enter("crowd" + std::to_string(i)), served, busy); });
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(queue.enter("late"));
    EXPECT_EQ(busy.load(), 0);
    // Known pairs take the kept places, and then the places of unknown waiters.
    for (int i = 0; i < HashQueue::kReservedForKnown + 2; ++i)
        threads.emplace_back(
            [&, i] { holdOrCount(queue.enter("school" + std::to_string(i), false, true), knownServed, knownBusy); });
    while (busy < 2)
        std::this_thread::yield();
    // Freed places go to the known first.
    while (!running.empty()) {
        const int before = knownServed;
        running.pop_front();
        while (knownServed == before)
            std::this_thread::yield();
    }
    EXPECT_EQ(served.load(), 0);
    release = true;
    for (auto &t : threads)
        t.join();
    EXPECT_EQ(knownBusy.load(), 0);
    EXPECT_EQ(knownServed.load(), HashQueue::kReservedForKnown + 2);
    EXPECT_EQ(busy.load(), 2);
    EXPECT_EQ(served.load(), unknownPlaces - 2);
}

TEST(HashQueue, APlaceOverItsShareGivesWayToANewPlace)
{
    HashQueue queue;
    std::list<HashQueue::Ticket> running;
    for (int i = 0; i < HashQueue::kRunning; ++i)
        running.push_back(std::move(*queue.enter("run" + std::to_string(i))));
    // Four places with five waiting each fill the unknown places.
    constexpr int kPlaces = 4;
    const int perPlace = (HashQueue::kTotal - HashQueue::kReservedForKnown - HashQueue::kRunning) / kPlaces;
    std::atomic<int> busy{0};
    std::vector<std::thread> waiters;
    for (int p = 0; p < kPlaces; ++p)
        for (int i = 0; i < perPlace; ++i)
            waiters.emplace_back([&, p] {
                if (!queue.enter("flood" + std::to_string(p)))
                    ++busy;
            });
    std::this_thread::sleep_for(50ms);
    // A newcomer of a fifth place is admitted; one of the fullest gives way.
    std::atomic<bool> newcomer{false};
    std::thread fresh([&] { newcomer = queue.enter("pupil").has_value(); });
    while (busy == 0)
        std::this_thread::yield();
    running.clear();
    fresh.join();
    for (auto &w : waiters)
        w.join();
    EXPECT_TRUE(newcomer);
    EXPECT_EQ(busy.load(), 1);
}

// The known newcomer puts out the one unknown waiter of its own place, which leaves that
// place with nothing running or waiting: the queue forgets it while admitting the
// newcomer there (a use after free until it re-read its place; the sanitizer stage
// shows it).
TEST(HashQueue, AKnownNewcomerTakesThePlaceOfAnUnknownWaiterOfItsOwnAddress)
{
    HashQueue queue;
    std::list<HashQueue::Ticket> running;
    for (int i = 0; i < HashQueue::kRunning; ++i)
        running.push_back(std::move(*queue.enter("run" + std::to_string(i))));
    std::atomic<int> admitted{0}, busy{0};
    std::vector<std::thread> waiters;
    const auto wait = [&](std::string place, bool known) {
        waiters.emplace_back([&, place, known] { ++(queue.enter(place, false, known) ? admitted : busy); });
    };
    wait("school", false);
    std::this_thread::sleep_for(20ms);
    for (int i = 0; i < HashQueue::kTotal - HashQueue::kRunning - 1; ++i)
        wait("known" + std::to_string(i), true);
    std::this_thread::sleep_for(50ms);
    std::atomic<bool> newcomer{false};
    std::thread fresh([&] { newcomer = queue.enter("school", false, true).has_value(); });
    while (busy == 0)
        std::this_thread::yield();
    running.clear();
    fresh.join();
    for (auto &w : waiters)
        w.join();
    EXPECT_TRUE(newcomer);
    EXPECT_EQ(busy.load(), 1);
    EXPECT_EQ(admitted.load(), HashQueue::kTotal - HashQueue::kRunning - 1);
}

TEST(Migration, OnlyContentsThatKeepTheAccountRulesAreCopied)
{
    ASSERT_GE(sodium_init(), 0);
    const std::string own = HashPassword("pass-1234");
    const auto student = [&](std::string name, std::string hash = {}) {
        return DatabaseContents::Student{std::move(name), hash.empty() ? own : std::move(hash), 1, {}, {}};
    };
    DatabaseContents fine;
    fine.students = {student("ali"), student("محمد"), student("سارة")};
    fine.teachers = {{"mona", own, {}, false, {}}};
    fine.counts = {{"ali", CountKind::Correct, 18, 3, ""}};
    EXPECT_TRUE(ContentsProblems(fine).empty());

    std::string cheap(crypto_pwhash_STRBYTES, '\0');
    ASSERT_EQ(crypto_pwhash_str(cheap.data(), "x", 1, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN), 0);
    cheap.resize(std::strlen(cheap.c_str()));
    std::string bent = own;
    bent[bent.size() - 3] = '!';
    struct Case {
        const char *why;
        DatabaseContents::Student extra;
        const char *found;
    } cases[] = {
        {"Cyrillic a", student("\u0430li"), "looks like"},
        {"decomposed beside precomposed", student("\u0627\u0654\u062D\u0645\u062F"), nullptr},
        {"tatweel", student("محـمد"), "looks like"},
        {"bidi override", student("\u202Eila"), "hidden"},
        {"zero-width", student("al\u200Bi"), "hidden"},
        {"empty", student(""), "empty"},
        {"300 letters", student(std::string(300, 'a')), "longer than 40"},
        {"a huge hash", student("huda", std::string(4096, 'x')), "password hash"},
        {"other costs", student("huda", cheap), "password hash"},
        {"a bent hash", student("huda", bent), "password hash"},
        {"a space around", student(" huda"), "space"},
    };
    for (const auto &c : cases) {
        DatabaseContents bad = fine;
        bad.students.push_back(c.extra);
        if (std::string(c.why) == "decomposed beside precomposed")
            bad.students.push_back(student("\u0623\u062D\u0645\u062F"));
        const auto problems = ContentsProblems(bad);
        ASSERT_EQ(problems.size(), 1u) << c.why;
        EXPECT_NE(problems[0].find(c.found ? c.found : "looks like"), std::string::npos) << c.why << ": " << problems[0];
    }
    DatabaseContents teacher = fine;
    teacher.teachers.push_back({"a:b", own, {}, false, {}});
    EXPECT_EQ(ContentsProblems(teacher).size(), 1u);
    DatabaseContents orphan = fine;
    orphan.counts.push_back({"nobody", CountKind::Wrong, 19, 1, ""});
    EXPECT_EQ(ContentsProblems(orphan).size(), 1u);
    // Every problem is listed, not only the first.
    DatabaseContents many = fine;
    many.students.push_back(student(""));
    many.students.push_back(student("\u0430li"));
    EXPECT_EQ(ContentsProblems(many).size(), 2u);
}
