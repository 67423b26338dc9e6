#pragma once

#include <QStringView>

// Texts of the triangle-classification exercise, and what screen readers say for it.
namespace tamreen::triangle_classification_texts {

inline constexpr QStringView kAngleCaption = u"حدد نوع المثلث من حيث الزاوياء";
inline constexpr QStringView kSideCaption = u"حدد نوع المثلث من حيث الاضلاع";
// Masculine words, agreeing with "triangle"; the angle exercise uses the feminine ones.
inline constexpr QStringView kAngleEntries[3] = {u"قائم", u"حاد", u"منفرج"};
inline constexpr QStringView kSideEntries[3] = {u"مختلف الاضلاع", u"متطابق الضلعين", u"متطابق الاضلاع"};
// By place, right to left; they never give the answer away.
inline constexpr QStringView kAngleListNames[3] = {u"نوع المثلث الأيمن من حيث الزوايا",
                                                   u"نوع المثلث الأوسط من حيث الزوايا",
                                                   u"نوع المثلث الأيسر من حيث الزوايا"};
inline constexpr QStringView kSideListNames[3] = {u"نوع المثلث الأيمن من حيث الأضلاع",
                                                  u"نوع المثلث الأوسط من حيث الأضلاع",
                                                  u"نوع المثلث الأيسر من حيث الأضلاع"};
// Picture zm(n).
inline constexpr QStringView kPictureNames[6] = {
    u"المثلث أ ب ج", u"المثلث س ص ع", u"المثلث د هـ و",
    u"صورة المثلث الأيمن في الصف الثاني", u"صورة المثلث الأوسط في الصف الثاني", u"صورة المثلث الأيسر في الصف الثاني",
};

} // namespace tamreen::triangle_classification_texts
