"""First half: a student of the real skills server answers the angle classification
(list position 5, skill 23, a fixed key) once wrong and once right with the keyboard
alone; each verdict says its message and "تم حفظ النتيجه", and afterwards the server
holds the counts the counters show.

The lists are judged in the order coz(0), coz(1), coz(2), which expect "قايمه" (0),
"حاده" (1) and "منفرجه" (2). The wrong try numbers them by the pictures as they stand,
right to left (acute, right, obtuse): coz(0) under the middle picture gets "حاده"."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e import CORRECT, SAVED, WRONG, Case, Practice

POSITION = 5            # angle classification
REFERENCE_POSITION = 6  # triangle classification, skill 24: holds the end counts
START = (2, 5)          # correct, wrong of skill 23 before
END = (3, 6)            # after one wrong and one right answer


def body(case):
    practice = Practice(case, 1, "سارة", "نجمة&42", POSITION, REFERENCE_POSITION, START, END)
    d = practice.display
    # From Co, Tab goes straight into the panel: coz(0), coz(1), coz(2), confirm.
    d.key("Tab")
    d.key("Down", "Down", "Tab")           # coz(0): "حاده"
    d.key("Down", "Tab")                   # coz(1): "قايمه"
    d.key("Down", "Down", "Down", "Tab")   # coz(2): "منفرجه"
    practice.confirm([WRONG, SAVED])
    case.log("wrong answer judged and saved")

    # The focus stayed on the confirm button; back to coz(0) and put it right.
    d.key("shift+Tab", "shift+Tab", "shift+Tab")
    d.key("Up", "Tab")                     # coz(0): "قايمه"
    d.key("Down", "Tab")                   # coz(1): "حاده"
    d.key("Tab")                           # coz(2) keeps "منفرجه"
    practice.confirm([CORRECT, SAVED])
    case.log("right answer judged and saved")
    practice.check_counts()


Case("practice-first-half").run(body)
