#pragma once

class QApplication;

namespace tamreen {

// The whole program reads right to left, in an Arabic font found on the machine.
// Called once by main(), and by the widget tests so they see what the student sees.
void applyArabicLook(QApplication &app);

} // namespace tamreen
