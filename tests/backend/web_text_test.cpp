#include "account_rules.h"
#include "credentials.h"
#include "web_text.h"

#include <gtest/gtest.h>

#include <sodium.h>

using namespace tamreen::backend;

TEST(PercentDecode, StrictInQueriesWithPlusAsPlus)
{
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
        EXPECT_EQ(PercentDecode(c.in, false), c.query) << c.in;
        EXPECT_EQ(PercentDecode(c.in, true), c.form) << c.in;
    }
}

TEST(ParseQuery, SplitsOnlyAtRawSeparators)
{
    const auto params = ParseQuery("&username=%D8%A8%20a&password=%26%3D%23%2B%25&&flag&st_na=x=y");
    ASSERT_TRUE(params);
    ASSERT_EQ(params->size(), 4u);
    EXPECT_EQ(ParamValue(*params, "username"), "\xD8\xA8 a");
    EXPECT_EQ(ParamValue(*params, "password"), "&=#+%");
    EXPECT_TRUE(HasParam(*params, "flag"));
    EXPECT_EQ(ParamValue(*params, "flag"), "");
    EXPECT_EQ(ParamValue(*params, "st_na"), "x=y");
    EXPECT_EQ(ParamValue(*params, "missing"), "");
    EXPECT_EQ(ParamValue(*ParseQuery("a=1&a=2"), "a"), "1");
    EXPECT_FALSE(ParseQuery("a=1&b=%zz"));
    EXPECT_FALSE(ParseQuery("a%=1"));
    EXPECT_TRUE(ParseQuery("")->empty());
}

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
    EXPECT_EQ(SanitizeUtf8("a\xFF\xD8\xA8"), "a\xEF\xBF\xBD\xD8\xA8");
    EXPECT_EQ(SanitizeUtf8("\xC0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD"); // overlong NUL
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));                        // a lone surrogate
    EXPECT_TRUE(IsValidUtf8("ب \xF0\x9F\x98\x80"));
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
    for (const char *bad : {"a\tb", "a\nb", "a\x7F", "a\xC2\x85", "a\xFF"})
        EXPECT_EQ(CheckName(bad), NameProblem::BadCharacters) << bad;
    EXPECT_EQ(CheckName("سارة & = # + %"), NameProblem::None);
    EXPECT_EQ(CheckPassword("abc"), PasswordProblem::TooShort);
    EXPECT_EQ(CheckPassword("بيتك"), PasswordProblem::None);
    EXPECT_EQ(CheckPassword("abc\x01"), PasswordProblem::BadCharacters);
}

namespace {

struct FakeClock {
    std::chrono::steady_clock::time_point now{std::chrono::hours(1000)};
    Clock clock()
    {
        return [this] { return now; };
    }
};

} // namespace

TEST(FailureLimiter, LocksAfterFiveFailuresInAMinuteUntilTheMinuteIsOver)
{
    using namespace std::chrono_literals;
    FakeClock t;
    FailureLimiter limiter(t.clock());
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
        limiter.failed("slow");
        t.now += 16s;
    }
    EXPECT_FALSE(limiter.locked("slow"));
}

TEST(VerifiedPairs, RememberedForTenMinutesAndOnlyForTheSameStoredHash)
{
    using namespace std::chrono_literals;
    ASSERT_GE(sodium_init(), 0);
    FakeClock t;
    VerifiedPairs pairs(t.clock());
    pairs.remember('s', "ali", "pw", "hash1");
    EXPECT_TRUE(pairs.contains('s', "ali", "pw", "hash1"));
    EXPECT_FALSE(pairs.contains('s', "ali", "pw", "hash2")); // the password was changed
    EXPECT_FALSE(pairs.contains('s', "ali", "pw2", "hash1"));
    EXPECT_FALSE(pairs.contains('t', "ali", "pw", "hash1"));
    // Field boundaries matter: ("a", "bc") is not ("ab", "c").
    pairs.remember('s', "a", "bc", "h");
    EXPECT_FALSE(pairs.contains('s', "ab", "c", "h"));
    t.now += 9min + 59s;
    EXPECT_TRUE(pairs.contains('s', "ali", "pw", "hash1"));
    t.now += 1s;
    EXPECT_FALSE(pairs.contains('s', "ali", "pw", "hash1"));
}

TEST(CredentialChecker, LockedNamesAreRefusedEvenWithTheRightPassword)
{
    ASSERT_GE(sodium_init(), 0);
    using namespace std::chrono_literals;
    FakeClock t;
    CredentialChecker checker(t.clock());
    using R = CredentialChecker::Result;
    using Role = CredentialChecker::Role;
    const std::string hash = HashPassword("right");
    EXPECT_EQ(checker.check(Role::Student, "ali", "right", hash, true), R::Accepted);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(checker.check(Role::Student, "ali", "wrong", hash, false), R::Refused);
    EXPECT_EQ(checker.check(Role::Student, "ali", "right", hash, false), R::Locked);
    EXPECT_EQ(checker.check(Role::Teacher, "ali", "right", hash, false), R::Accepted); // another kind of account
    t.now += 60s;
    EXPECT_EQ(checker.check(Role::Student, "ali", "right", hash, false), R::Accepted);
    EXPECT_EQ(checker.check(Role::Student, "nobody", "right", std::nullopt, false), R::Refused);
    EXPECT_EQ(checker.check(Role::Student, "", "", std::nullopt, false), R::Refused);
}
