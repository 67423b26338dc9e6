"""Second half: a student of the real skills server numbers the five step cards of the
triangle construction (list position 6, skill 23; always the same exercise: box tk6(i)
expects i + 1) once wrong and once right with the keyboard alone; each verdict says its
message and "تم حفظ النتيجه", and afterwards the server holds the counts the counters show.

The wrong try gets the last card wrong, so the focus must go to tk6(4): the right try
only retypes that box and goes on to the confirm button."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e import CORRECT, SAVED, WRONG, Case, Practice

POSITION = 6            # triangle construction steps
REFERENCE_POSITION = 7  # write decimals, skill 24: holds the end counts
START = (2, 5)          # correct, wrong of skill 23 before
END = (3, 6)            # after one wrong and one right answer


def body(case):
    practice = Practice(case, 2, "يوسف", "قمر#2024", POSITION, REFERENCE_POSITION, START, END)
    d = practice.display
    # From Co, Tab goes straight into the panel: tk6(0) to tk6(4), confirm.
    d.key("Tab")
    for entry in ("1", "2", "3", "4", "6"):
        d.type(entry)
        d.key("Tab")
    practice.confirm([WRONG, SAVED])
    case.log("wrong answer judged and saved")

    # The wrong box tk6(4) has the focus now.
    d.key("ctrl+a")
    d.type("5")
    d.key("Tab")
    practice.confirm([CORRECT, SAVED])
    case.log("right answer judged and saved")
    practice.check_counts()


Case("practice-second-half").run(body)
