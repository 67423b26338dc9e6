// What the server keeps of the program's attempt values: ids of one form only, texts
// cut to size at a whole character, never invalid UTF-8 or control characters.

#include "attempt_rules.h"

#include <gtest/gtest.h>

using namespace tamreen::backend;

TEST(AttemptRules, OnlyThirtyTwoLowercaseHexDigitsAreAnAttemptId)
{
    EXPECT_TRUE(IsAttemptId("00112233445566778899aabbccddeeff"));
    for (const char *bad : {"", "00112233445566778899aabbccddeef", "00112233445566778899aabbccddeeff0",
                            "00112233445566778899AABBCCDDEEFF", "00112233445566778899aabbccddeefg",
                            "0011223344556677 8899aabbccddeef"})
        EXPECT_FALSE(IsAttemptId(bad)) << bad;
}

TEST(AttemptRules, TextsAreKeptCleanAndWithinTheirSize)
{
    struct Case {
        std::string in;
        size_t max;
        bool lines;
        std::string out;
    } cases[] = {
        {"3/4 + 1/4", 100, false, "3/4 + 1/4"},
        {"4\n4", 100, true, "4\n4"},
        {"4\n4", 100, false, "4 4"},           // an exercise is one line
        {"a\tb\rc\x01" "d\x7f", 100, true, "a b cd"},
        {"\xD9\x83\xD8\xB3\xD8\xB1", 4, false, "\xD9\x83\xD8\xB3"}, // "كسر" cut at a whole letter
        {"\xD9\x83\xD8\xB3\xD8\xB1", 3, false, "\xD9\x83"},
        {"bad \xC3\x28 utf-8", 100, false, ""}, // invalid: nothing kept, the verdict still counts
        {"\xE2\x80\xAE" "evil", 100, false, "\xE2\x80\xAE" "evil"}, // kept as text; every page escapes and isolates it
    };
    for (const auto &c : cases)
        EXPECT_EQ(CleanAttemptText(c.in, c.max, c.lines), c.out) << c.in;
}

TEST(AttemptRules, TheWrongEntriesOfMostChildrenComeFirstAtMostThreeASkill)
{
    const auto top = TopWrongEntries({{1, 19, "b", 4}, {1, 19, "a", 4}, {1, 19, "c", 9}, {1, 19, "d", 1},
                                      {2, 19, "x", 2}, {1, 18, "y", 1}},
                                     3);
    std::vector<std::string> order;
    for (const auto &e : top)
        order.push_back(std::to_string(e.half) + ":" + std::to_string(e.skill) + ":" + e.entries);
    EXPECT_EQ(order, (std::vector<std::string>{"1:18:y", "1:19:c", "1:19:a", "1:19:b", "2:19:x"}));
}
