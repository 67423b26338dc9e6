#pragma once

#include <QString>
#include <optional>

namespace tamreen {

// --open HALF:POSITION, as typed: HALF 1 or 2, POSITION counted from 1.
struct OpenSwitch {
    bool firstHalf = true;
    int listIndex = 0; // the combo box's index, counted from 0
};

// nullopt for anything else (the caller explains the form and ends).
std::optional<OpenSwitch> parseOpenSwitch(const QString &value);

} // namespace tamreen
