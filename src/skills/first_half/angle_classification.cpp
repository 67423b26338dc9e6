/*
 * Supplies the one fixed exercise of three angle pictures and judges, describes and solves it.
 * Entries, expected positions and picture order are tied together by index, so a change to one
 * must be carried through the others. Judging works in list order, while the displayed answer is
 * read in picture order through `listUnderPicture`. Description and solution return empty values
 * while `entries` is empty.
 */
#include "skills/first_half/angle_classification.h"

#include "skills/first_half/angle_classification_texts.h"
#include "skills/first_half/teaching_steps.h"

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
    // Indexed by place, not by list: place 0 holds coz(1), whose expected position 1 is "حاده",
    // the entry that fits picture zi(0).
    e.listUnderPicture = {1, 0, 2};
    return e;
}

Judgement checkAngleClassification(const AngleClassificationExercise &e, const QList<int> &selected)
{
    return JudgeChoices(selected, e.expected);
}


QString describeAngleClassification(const AngleClassificationExercise &e)
{
    if (e.entries.isEmpty()) // not drawn yet
        return {};
    namespace t = teaching_texts;
    using teaching::cat;
    return cat({t::kAnglePictures, t::kBetweenGroups, u" ", t::kChoices, u" ", e.entries.join(cat({t::kBetween, u" "}))});
}

Solution solveAngleClassification(const AngleClassificationExercise &e)
{
    if (e.entries.isEmpty()) // not drawn yet
        return {};
    using namespace teaching;
    namespace t = teaching_texts;
    Solution s;
    s.steps << step(t::kRightAngleLook) << step(t::kAcuteAngleLook) << step(t::kObtuseAngleLook)
            << step(t::kAngleCompare);
    QList<MathTerm> answer;
    for (int k = 0; k < e.listUnderPicture.size(); ++k) {
        const int list = e.listUnderPicture[k];
        if (k > 0)
            answer << between();
        answer << MathTerm::word(e.entries.value(e.expected[list]));
    }
    // Unlike the answer step above, these positions stay in list order: 0, 1, 2 for coz(0) to
    // coz(2).
    for (int position : e.expected)
        s.answer << QString::number(position);
    s.steps << step(t::kAngleAnswer, answer);
    return s;
}

} // namespace tamreen
