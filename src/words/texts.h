#pragma once

// The Arabic words and joiners of the number words, each kept exactly as it is
// written, spaces included. Only number_words.cpp uses them.

#include <QStringView>

namespace tamreen::words_texts {

// Words of a units digit and of a tens digit; digit 0 has the empty word.
inline constexpr QStringView kOnesWords[10] = {
    u"",
    u"واحد",
    u"اثنان",
    u"ثلاثة",
    u"اربعة",
    u"خمسة",
    u"ستة",
    u"سبعة",
    u"ثمانية",
    u"تسعة",
};
inline constexpr QStringView kTensWords[10] = {
    u"",
    u"عشر",
    u"عشرون",
    u"ثلاثون",
    u"اربعون",
    u"خمسون",
    u"ستون",
    u"سبعون",
    u"ثمانون",
    u"تسعون",
};

// Between two parts; the letter attaches to the following word.
inline constexpr QStringView kPartJoiner = u" و";
// Turns the tens word of 1 into ten.
inline constexpr QStringView kTenSuffix = u"ة";
inline constexpr QStringView kEleven = u"احدى عشر";
inline constexpr QStringView kTwelve = u"اثنى عشر";
// Between a units word and the ten of 13 to 19.
inline constexpr QStringView kUnitsTenSpace = u" ";
inline constexpr QStringView kOneHundred = u"مائة";
inline constexpr QStringView kTwoHundred = u"مئتان";
inline constexpr QStringView kOneThousand = u"الف";
inline constexpr QStringView kTwoThousand = u"الفان";
// 3 to 10 thousands.
inline constexpr QStringView kThousandsPlural = u" آلاف";
// More than 10 thousands.
inline constexpr QStringView kThousandsSingular = u" الف";
inline constexpr QStringView kOneMillion = u"مليون";
inline constexpr QStringView kTwoMillion = u"مليونان";
// 3 to 10 millions.
inline constexpr QStringView kMillionsPlural = u" ملايين";
// More than 10 millions.
inline constexpr QStringView kMillionsSingular = u" مليون";
inline constexpr QStringView kOneBillion = u"مليار";
inline constexpr QStringView kTwoBillion = u"ملياران";
// 3 billions or more: there is no plural form.
inline constexpr QStringView kBillions = u" مليار";
// Closes the words of an amount.
inline constexpr QStringView kAmountSpace = u" ";
// Puts the hundredths behind the words.
inline constexpr QStringView kAmountJoiner = u" و ";

} // namespace tamreen::words_texts
