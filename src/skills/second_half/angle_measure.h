#pragma once

// Angle measure: one of three protractor pictures is shown and the student types the
// measure of its angle in degrees.

#include "practice/drawing.h"
#include "practice/judgement.h"

#include <QString>

namespace tamreen {

namespace angle_measure_texts {
inline constexpr char kCaption[] = "قياس الزاويه  "; // ap1(13), trailing spaces included
inline constexpr char kEquals[] = "=";
} // namespace angle_measure_texts

constexpr int kAnglePictureCount = 3;
// Tk5, the one answer box, is field 0 of the panel.
constexpr int kAngleMeasureBox = 0;

// The measure each picture zi(i) carries as its hidden text: "120", "160", "20".
QString AngleMeasureOfPicture(int picture);

struct AngleMeasureExercise {
    int picture = 0;        // zi(picture) is the one on show
    QString ExpectedAnswer; // tag of Tk5: the measure of that picture
};

// Reseeds, then picks one of the three pictures with equal chances.
AngleMeasureExercise generateAngleMeasure(Drawing &draw);

// Tk5 read as a number must equal the picture's measure; a wrong entry keeps the
// focus in Tk5.
Judgement checkAngleMeasure(const AngleMeasureExercise &exercise, const QString &entry);

} // namespace tamreen
