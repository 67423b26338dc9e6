/*
 * Builds the nine exercise panels in one list, handing each the same context and parent. The list
 * holds plain pointers, so destroying it deletes no panel.
 */
#include "skills/first_half/first_half_panels.h"

#include "skills/first_half/read_write_fractions_panel.h"
#include "skills/first_half/equivalent_fractions_panel.h"
#include "skills/first_half/order_fractions_panel.h"
#include "skills/first_half/add_subtract_fractions_panel.h"
#include "skills/first_half/fraction_word_problems_panel.h"
#include "skills/first_half/angle_classification_panel.h"
#include "skills/first_half/triangle_classification_panel.h"
#include "skills/first_half/parallel_lines_panel.h"
#include "skills/first_half/quadrilateral_properties_panel.h"

namespace tamreen {

QList<SkillPanel *> createFirstHalfPanels(PracticeContext &context, QWidget *parent)
{
    // Inserting a panel shifts all later ones: one placed before OrderFractionsPanel moves that
    // from index 2 to 3, so the skill list must change with it. Braced initialisers run left to
    // right, so the panels are also constructed in this order.
    return {
        new ReadWriteFractionsPanel(context, parent),
        new EquivalentFractionsPanel(context, parent),
        new OrderFractionsPanel(context, parent),
        new AddSubtractFractionsPanel(context, parent),
        new FractionWordProblemsPanel(context, parent),
        new AngleClassificationPanel(context, parent),
        new TriangleClassificationPanel(context, parent),
        new ParallelLinesPanel(context, parent),
        new QuadrilateralPropertiesPanel(context, parent),
    };
}

} // namespace tamreen
