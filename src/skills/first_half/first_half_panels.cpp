#include "skills/first_half/first_half_panels.h"

#if __has_include("skills/first_half/read_write_fractions_panel.h")
#include "skills/first_half/read_write_fractions_panel.h"
#define HAVE_ReadWriteFractionsPanel
#endif
#if __has_include("skills/first_half/equivalent_fractions_panel.h")
#include "skills/first_half/equivalent_fractions_panel.h"
#define HAVE_EquivalentFractionsPanel
#endif
#if __has_include("skills/first_half/order_fractions_panel.h")
#include "skills/first_half/order_fractions_panel.h"
#define HAVE_OrderFractionsPanel
#endif
#if __has_include("skills/first_half/add_subtract_fractions_panel.h")
#include "skills/first_half/add_subtract_fractions_panel.h"
#define HAVE_AddSubtractFractionsPanel
#endif
#if __has_include("skills/first_half/fraction_word_problems_panel.h")
#include "skills/first_half/fraction_word_problems_panel.h"
#define HAVE_FractionWordProblemsPanel
#endif
#if __has_include("skills/first_half/angle_classification_panel.h")
#include "skills/first_half/angle_classification_panel.h"
#define HAVE_AngleClassificationPanel
#endif
#if __has_include("skills/first_half/triangle_classification_panel.h")
#include "skills/first_half/triangle_classification_panel.h"
#define HAVE_TriangleClassificationPanel
#endif
#if __has_include("skills/first_half/parallel_lines_panel.h")
#include "skills/first_half/parallel_lines_panel.h"
#define HAVE_ParallelLinesPanel
#endif
#if __has_include("skills/first_half/quadrilateral_properties_panel.h")
#include "skills/first_half/quadrilateral_properties_panel.h"
#define HAVE_QuadrilateralPropertiesPanel
#endif

namespace tamreen {

QList<SkillPanel *> createFirstHalfPanels(PracticeContext &context, QWidget *parent)
{
    return {
#ifdef HAVE_ReadWriteFractionsPanel
        new ReadWriteFractionsPanel(context, parent),
#endif
#ifdef HAVE_EquivalentFractionsPanel
        new EquivalentFractionsPanel(context, parent),
#endif
#ifdef HAVE_OrderFractionsPanel
        new OrderFractionsPanel(context, parent),
#endif
#ifdef HAVE_AddSubtractFractionsPanel
        new AddSubtractFractionsPanel(context, parent),
#endif
#ifdef HAVE_FractionWordProblemsPanel
        new FractionWordProblemsPanel(context, parent),
#endif
#ifdef HAVE_AngleClassificationPanel
        new AngleClassificationPanel(context, parent),
#endif
#ifdef HAVE_TriangleClassificationPanel
        new TriangleClassificationPanel(context, parent),
#endif
#ifdef HAVE_ParallelLinesPanel
        new ParallelLinesPanel(context, parent),
#endif
#ifdef HAVE_QuadrilateralPropertiesPanel
        new QuadrilateralPropertiesPanel(context, parent),
#endif
    };
}

} // namespace tamreen
