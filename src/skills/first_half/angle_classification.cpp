#include "skills/first_half/angle_classification.h"

#include "skills/first_half/angle_classification_texts.h"

namespace tamreen {

AngleClassificationExercise generateAngleClassification(Drawing &)
{
    AngleClassificationExercise e;
    for (QStringView entry : angle_classification_texts::kEntries)
        e.entries << entry.toString();
    e.expected = {0, 1, 2};
    // Right: the acute angle over coz(1); middle: the right angle over coz(0);
    // left: the obtuse angle over coz(2).
    e.pictures = {0, 3, 1};
    e.listUnderPicture = {1, 0, 2};
    return e;
}

Judgement checkAngleClassification(const AngleClassificationExercise &e, const QList<int> &selected)
{
    return JudgeChoices(selected, e.expected);
}

} // namespace tamreen
