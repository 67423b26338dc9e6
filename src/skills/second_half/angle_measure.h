#pragma once

// Angle measure: one of three protractor pictures is shown and the student types the
// measure of its angle in degrees.

#include "practice/drawing.h"
#include "practice/judgement.h"
#include "practice/teaching.h"

#include <QString>

namespace tamreen {

constexpr int kAnglePictureCount = 3;
// The one answer box is field 0 of the panel.
constexpr int kAngleMeasureBox = 0;

// The measure each picture shows: "120", "160", "20".
QString AngleMeasureOfPicture(int picture);

struct AngleMeasureExercise {
    int picture = 0;  // the protractor picture on show, 0 to 2
    QString expected; // the measure of that picture
};

// Reseeds, then picks one of the three pictures with equal chances.
AngleMeasureExercise generateAngleMeasure(Drawing &draw);

// The entry read as a number must equal the picture's measure; a wrong entry keeps
// the focus in the box.
Judgement checkAngleMeasure(const AngleMeasureExercise &exercise, const QString &entry);

// The exercise as the child sees it, one line of plain text for the teacher's record.
QString describeAngleMeasure(const AngleMeasureExercise &e);
// The worked solution of this exercise; its answer is what the checker accepts.
Solution solveAngleMeasure(const AngleMeasureExercise &e);

} // namespace tamreen
