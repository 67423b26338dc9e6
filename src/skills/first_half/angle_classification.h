#pragma once

#include "practice/drawing.h"
#include "practice/judgement.h"
#include "practice/teaching.h"

#include <QList>
#include <QStringList>

namespace tamreen {

// Three fixed pictures of an angle side by side, a list under each naming its kind.
// Nothing is drawn: every exercise is the same one with the lists emptied.
struct AngleClassificationExercise {
    static constexpr int kListCount = 3;

    // What every list coz(i) holds, in this order.
    QStringList entries;
    // coz(i) expects the entry at expected[i].
    QList<int> expected;
    // The lists do not stand in picture order. From right to left the pictures are
    // zi(pictures[k]) with the list coz(listUnderPicture[k]) under it.
    QList<int> pictures;
    QList<int> listUnderPicture;
};

// Draws nothing and leaves `draw` untouched; the parameter keeps the shape of every generator.
AngleClassificationExercise generateAngleClassification(Drawing &draw);

// `selected[i]` is the position chosen in coz(i), -1 for none. Lists are judged
// coz(0), coz(1), coz(2); the first wrong one makes the answer wrong and the focus stays.
Judgement checkAngleClassification(const AngleClassificationExercise &e, const QList<int> &selected);

// The three pictures, from the right, and the entries of the lists.
QString describeAngleClassification(const AngleClassificationExercise &e);
// What marks each kind of angle, then the entry under each picture from the right;
// `answer` holds the position to choose in coz(0) .. coz(2).
Solution solveAngleClassification(const AngleClassificationExercise &e);

} // namespace tamreen
