#pragma once

#include "practice/drawing.h"
#include "practice/judgement.h"
#include "practice/teaching.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tamreen {

// Six fixed triangle pictures: the upper three classified by their angles (lists
// coz1), the lower three by their sides (lists coz2). Nothing is drawn.
struct TriangleClassificationExercise {
    static constexpr int kListsPerRow = 3;

    QStringList angleEntries; // every coz1(i), in this order
    QStringList sideEntries;  // every coz2(i), in this order
    QList<int> expectedByAngles; // coz1(i) expects expectedByAngles[i]
    QList<int> expectedBySides;  // coz2(i) expects expectedBySides[i]
    // From right to left: the pictures zm(...) of each row and the list under each.
    QList<int> anglePictures;
    QList<int> angleListUnderPicture;
    QList<int> sidePictures;
    QList<int> sideListUnderPicture;
};

// Draws nothing and leaves `draw` untouched.
TriangleClassificationExercise generateTriangleClassification(Drawing &draw);

// `byAngles[i]` / `bySides[i]`: the position chosen in coz1(i) / coz2(i), -1 for none.
// Judged coz1(0..2), then coz2(0..2); the first wrong list makes the answer wrong and
// the focus stays.
Judgement checkTriangleClassification(const TriangleClassificationExercise &e, const QList<int> &byAngles,
                                      const QList<int> &bySides);

// The two captions, the pictures of each row from the right, and the entries.
QString describeTriangleClassification(const TriangleClassificationExercise &e);
// Which letters show a right or an obtuse angle, what the tick marks say, then the
// entry under each picture; `answer` holds the positions of coz1(0) .. coz1(2), then
// coz2(0) .. coz2(2).
Solution solveTriangleClassification(const TriangleClassificationExercise &e);

} // namespace tamreen
