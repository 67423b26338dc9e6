#pragma once

#include <QString>
#include <optional>

namespace tamreen {

// --open HALF:POSITION, as typed: HALF 1 or 2, POSITION counted from 1.
struct OpenSwitch {
    bool firstHalf = true;
    int listIndex = 0; // the combo box's index, counted from 0
};

// What a wrong --open is answered with, on the terminal (the program then ends with 2).
inline constexpr char kOpenUsage[] = "tamreen: --open needs HALF:POSITION, HALF 1 or 2 and POSITION counted "
                                     "from 1 up to the length of that half's skill list, for example --open 1:5\n";

// nullopt for anything else (the caller explains the form and ends).
std::optional<OpenSwitch> parseOpenSwitch(const QString &value);

} // namespace tamreen
