"""The worked solution, the marks and the praise, with the keyboard alone against the real
skills server. A first-half student answers the angle classification (list position 5,
skill 23) wrong; "كيف أحلها؟" comes after the messages, Tab reaches it from the confirm
button and Return opens the steps; a second wrong answer brings the answer into the open
steps; then the right answer takes the button away (and earns no praise, the answer having
been shown); a wrong answer put right without the steps earns a line of praise, and the
marks show the answers in red and green. The server holds every count the verdicts made,
and the program started again shows the same answers in its marks, read from the server.
Screenshots of each stage are kept in the test folder (and in TAMREEN_SHOT_DIR when set)."""

import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e import CORRECT, SAVED, WRONG, Case, Practice, check, patience, ppm_pixels, save_ppm, Program, sign_in, stop_process

POSITION = 5            # angle classification
REFERENCE_POSITION = 6  # triangle classification, skill 24: holds the end counts
START = (2, 5)
END = (4, 8)            # after wrong, wrong, right, wrong, right

# The column at the left of the first-half window: the marks above, the solution button
# at the panels' top row, the praise under it; the panels right of it.
SIDE = 100
PANELS_TOP = 146
MARKS = (8, 6, 260, 46)
BUTTON = (6, PANELS_TOP + 24, SIDE - 12, 44)
PRAISE_BOX = (6, PANELS_TOP + 84, SIDE - 12, 200)
RIGHT, WRONG_MARK, PRAISE = (0, 120, 0), (190, 0, 0), (0, 84, 128)


def ppm_size(picture):
    fields = picture.split(None, 4)
    return int(fields[1]), int(fields[2])


def has_colour(picture, colour, tolerance=12):
    """Whether a pixel of a P6 picture (8 or 16 bits a channel) is near `colour`."""
    maxval = int(picture.split(None, 4)[3])
    pixels = ppm_pixels(picture)
    size = 2 if maxval > 255 else 1

    def channel(at):
        value = int.from_bytes(pixels[at:at + size], "big")
        return value * 255 // maxval

    for i in range(0, len(pixels) - 3 * size + 1, 3 * size):
        if all(abs(channel(i + k * size) - colour[k]) <= tolerance for k in range(3)):
            return True
    return False


def keep(case, display, name):
    path = case.path(f"{name}.png")
    display.screenshot(path)
    folder = os.environ.get("TAMREEN_SHOT_DIR")
    if folder:
        os.makedirs(folder, exist_ok=True)
        shutil.copy2(path, os.path.join(folder, f"e2e-solution-{name}.png"))


def changed_rows(before, after):
    """The first and last row in which two pictures of one size differ, or None."""
    width, _ = ppm_size(before)
    a, b = ppm_pixels(before), ppm_pixels(after)
    stride = width * 3
    rows = [r for r in range(len(a) // stride) if a[r * stride:(r + 1) * stride] != b[r * stride:(r + 1) * stride]]
    return (rows[0], rows[-1]) if rows else None


def body(case):
    practice = Practice(case, 1, "سارة", "نجمة&42", POSITION, REFERENCE_POSITION, START, END)
    d, window = practice.display, practice.window
    _, _, width, height = d.geometry(window)
    panels = (SIDE, PANELS_TOP, width - SIDE, height - PANELS_TOP)
    button, marks, praise = BUTTON, MARKS, PRAISE_BOX
    no_button = d.capture(window, button)
    # The server's record of the skill (the setup's verdicts, the last five wrong) is in
    # the marks before this sitting's first answer.
    check(has_colour(d.capture(window, marks), WRONG_MARK), "the marks do not show the server's record")

    d.key("Tab")
    d.key("Down", "Down", "Tab")           # coz(0): "حاده", wrong
    d.key("Down", "Tab")                   # coz(1): "قايمه"
    d.key("Down", "Down", "Down", "Tab")   # coz(2): "منفرجه"
    practice.confirm([WRONG, SAVED])
    check(d.capture(window, button) != no_button, "no solution button after a wrong verdict")
    first_marks = d.capture(window, marks)
    save_ppm(first_marks, case.path("marks-after-wrong.ppm"))
    check(has_colour(first_marks, WRONG_MARK), "no red mark after the wrong answer")
    closed = d.capture(window, panels)
    case.log("wrong answer judged; the solution button is there")

    # From the confirm button, Tab to "كيف أحلها؟" and Return: the steps, and nothing counted.
    d.key("Tab", "Return")
    steps = None
    end = patience(5)
    while time.monotonic() < end and not steps:
        time.sleep(0.15)
        steps = changed_rows(closed, d.capture(window, panels))
    check(steps, "Return on the solution button showed nothing")
    steps_picture = d.capture(window, panels)
    keep(case, d, "steps")
    case.log(f"the steps are open (rows {steps})")

    # Back to the confirm button; the same wrong answer again: the open steps end with the answer.
    d.key("shift+Tab")
    practice.confirm([WRONG, SAVED])
    with_answer = changed_rows(steps_picture, d.capture(window, panels))
    check(with_answer, "the second wrong verdict did not add the answer to the steps")
    keep(case, d, "answer")
    case.log("the answer came with the second wrong verdict")

    # Put it right: the right answer takes the button away; typed after the answer was
    # shown, it earns no praise.
    d.key("shift+Tab", "shift+Tab", "shift+Tab")
    d.key("Up", "Tab")                     # coz(0): "قايمه"
    d.key("Down", "Tab")                   # coz(1): "حاده"
    d.key("Tab")                           # coz(2) keeps "منفرجه"
    practice.confirm([CORRECT, SAVED])
    check(not has_colour(d.capture(window, praise), PRAISE), "praise for an answer typed after seeing it")

    # The same key again (this skill's exercise starts over): wrong, then right without
    # the steps, which earns a line of praise.
    # The new exercise has the focus in coz(0), its lists empty: the first wrong answer again.
    d.key("Down", "Down", "Tab", "Down", "Tab", "Down", "Down", "Down", "Tab")
    practice.confirm([WRONG, SAVED])
    d.key("shift+Tab", "shift+Tab", "shift+Tab")
    d.key("Up", "Tab", "Down", "Tab", "Tab")  # coz(0) "قايمه", coz(1) "حاده"
    practice.confirm([CORRECT, SAVED])
    seen_praise = False
    end = patience(1.5)
    while time.monotonic() < end and not seen_praise:
        seen_praise = has_colour(d.capture(window, praise), PRAISE)
    if seen_praise:
        keep(case, d, "praise")
    check(seen_praise, "no line of praise after a wrong answer put right")
    check(d.capture(window, button) == no_button, "the solution button is still there after the right answer")
    row = d.capture(window, marks)
    save_ppm(row, case.path("marks.ppm"))
    check(has_colour(row, RIGHT) and has_colour(row, WRONG_MARK), "the marks do not show right and wrong answers")
    keep(case, d, "marks")
    practice.check_counts()

    # The marks come from the server's record: the program started again, from a folder of
    # its own (another machine: nothing remembered there), shows before any answer of the
    # new sitting the wrong and right answers of the last one.
    stop_process(practice.process)
    again_program = Program(case, "app-again", practice.server.base)
    process = again_program.start()
    window = sign_in(d, again_program, process, practice.name, practice.password)
    d.key(*["Down"] * POSITION)
    again = None
    end = patience(5)
    while time.monotonic() < end:
        time.sleep(0.15)
        again = d.capture(window, marks)
        if has_colour(again, RIGHT) and has_colour(again, WRONG_MARK):
            break
    keep(case, d, "marks-after-restart")
    check(has_colour(again, RIGHT) and has_colour(again, WRONG_MARK),
          "after a restart of the program the marks no longer show the last answers")
    stop_process(process)


Case("solution").run(body)
