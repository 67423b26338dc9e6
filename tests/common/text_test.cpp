/*
 * Checks that TrimSpaces strips plain spaces from both ends of a text and leaves tabs, line ends
 * and inner spaces alone.
 */
#include "common/text.h"

#include <gtest/gtest.h>

using tamreen::TrimSpaces;

TEST(TrimSpaces, RemovesOnlyOuterSpaceCharacters)
{
    struct Case { const char *in; const char *out; };
    const Case cases[] = {
        {"  OK  ", "OK"}, {"OK\n", "OK\n"}, {"\tOK ", "\tOK"}, {"", ""}, {"   ", ""},
        {"a b", "a b"}, {" \n ", "\n"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TrimSpaces(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
        EXPECT_EQ(TrimSpaces(std::string(c.in)), std::string(c.out)) << c.in;
    }
}

TEST(TrimSpaces, KeepsArabicAndOtherBlanks)
{
    EXPECT_EQ(TrimSpaces(QString::fromUtf8(" علي ")), QString::fromUtf8("علي"));
    // The no-break space must stay, so QString::trimmed, which removes it, cannot stand in here.
    EXPECT_EQ(TrimSpaces(QString::fromUtf8("\u00a0x\u00a0")), QString::fromUtf8("\u00a0x\u00a0"));
}
