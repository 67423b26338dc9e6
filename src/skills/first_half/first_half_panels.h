#pragma once

#include "practice/view/practice_context.h"
#include "practice/view/skill_panel.h"

#include <QList>

namespace tamreen {

// The exercise panels of the first-half window, in the order of its skill list: the
// panel at index p belongs to list position p. Panels are chosen by position alone.
QList<SkillPanel *> createFirstHalfPanels(PracticeContext &context, QWidget *parent);

} // namespace tamreen
