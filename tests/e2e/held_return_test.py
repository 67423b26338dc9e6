"""A held Return key is one verdict: with the focus on the confirm button of the angle
classification (list position 5, skill 23), Return is pressed and held for 1.5 s, so the
display's auto-repeat sends many more presses. The repeats must neither confirm again
nor close the verdict's message box; the messages then close with fresh presses, and the
real skills server holds exactly one more wrong count. In the inline verdict style no box
comes at all, and the count is the same."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e import SAVED, WRONG, Case, Failure, Practice, check, expect_no_message, next_message

POSITION = 5            # angle classification, nothing selected: a wrong answer
REFERENCE_POSITION = 6  # triangle classification, skill 24: holds the end counts
START = (2, 5)
END = (2, 6)            # one wrong verdict, however long the key is held


def body(case):
    practice = Practice(case, 1, "سارة", "نجمة&42", POSITION, REFERENCE_POSITION, START, END)
    d = practice.display
    d.key("Tab", "Tab", "Tab", "Tab")  # coz(0), coz(1), coz(2), then the confirm button
    d.xdotool("keydown", "Return")
    time.sleep(1.5)
    d.xdotool("keyup", "Return")
    case.log("Return held for 1.5 s")

    if case.args.verdict_style == "inline":
        expect_no_message(d, practice.reader, practice.process, 3)
        check(practice.process.poll() is None, "the program ended")
        practice.check_counts()
        return
    try:
        got = [next_message(d, practice.reader, practice.process) for _ in range(2)]
    except Failure:
        # The repeats may have answered every box already: the counts then tell how often.
        d.focus(practice.window)
        practice.check_counts()
        raise
    check(got == [WRONG, SAVED], f"messages {got}, expected {[WRONG, SAVED]}")
    expect_no_message(d, practice.reader, practice.process, 1.5)
    check(practice.process.poll() is None, "the program ended")
    d.focus(practice.window)
    practice.check_counts()


Case("held-return").run(body)
