"""Every window fits a small screen at any zoom and scale: on a 1024 x 768 display at
Zoom 1.25 and 1.5, and on a 1366 x 768 display with QT_SCALE_FACTOR=2, the login window,
the practice window of each half (opened with --open) and the verdict's message boxes lie
inside the screen; the lowered zoom is said once on the terminal. The practice window is
of fixed size with its panel inside, so the answer boxes and the confirm button lie
inside the screen with it. Screenshots of each case, and of the inline verdict's band, are
kept in the test folder (and in TAMREEN_SHOT_DIR when it is set). Last, --open with a
position past the list is refused with the usage text and exit code 2."""

import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e import (PRACTICE_TITLE, PROGRAM_TITLE, Case, Display, Program, RecordingServer, check, message_boxes,
                 poll, stop_process)

CASES = [
    ("1024x768-zoom-1.25", (1024, 768), {"Zoom": "1.25"}, {}),
    ("1024x768-zoom-1.5", (1024, 768), {"Zoom": "1.5"}, {}),
    ("1366x768-scale-2", (1366, 768), {}, {"QT_SCALE_FACTOR": "2"}),
]
# (half, position): the second half's window, the taller, at multiplying fractions
# (four boxes); the first half's at fractions in words and figures.
WINDOWS = [(2, 1), (1, 1)]


def inside(geometry, screen):
    x, y, w, h = geometry
    return x >= 0 and y >= 0 and x + w <= screen[0] and y + h <= screen[1]


def keep_shot(case, display, name):
    path = case.path(f"{name}.png")
    display.screenshot(path)
    folder = os.environ.get("TAMREEN_SHOT_DIR")
    if folder:
        os.makedirs(folder, exist_ok=True)
        shutil.copy2(path, folder)
    return path


def settled_geometry(display, window):
    previous = None
    for _ in range(40):
        geometry = display.geometry(window)
        if geometry == previous:
            return geometry
        previous = geometry
        time.sleep(0.1)
    return previous


def first_box(display, process, window):
    """Presses Return in the practice window until a message box comes (the focus starts
    in the first field and Return moves on, then confirms): the box."""
    for _ in range(12):
        display.focus(window)
        display.key("Return")
        end = time.monotonic() + 1.5
        while time.monotonic() < end:
            boxes = message_boxes(display, process)
            if boxes:
                return boxes[0]
            time.sleep(0.1)
    check(False, "Return never confirmed")


def body(case):
    answers = {"/aaxx/msg.php": "", "/aaxx/p.php": "", "/aaxx/k.php": ""}
    answers.update({f"/mx/{kind}{skill}.php": "OK" for kind in ("up", "kp") for skill in range(17, 29)})
    server = RecordingServer(case, answers)

    for name, screen, settings, environment in CASES:
        display = Display(case, screen)
        for half, position in WINDOWS:
            program = Program(case, f"{name}-{half}", server.base, settings=settings, display=display)
            program.environment.update(environment)
            process = program.start("--open", f"{half}:{position}")
            login = display.wait_window(process.pid, "^Form1$", 20, "the login window")
            window = display.wait_window(process.pid, "^" + PRACTICE_TITLE + "$", 20, "the practice window")
            for w, what in ((login, "login window"), (window, "practice window")):
                geometry = settled_geometry(display, w)
                check(inside(geometry, screen), f"{name}: the {what} {geometry} runs off the {screen} screen")
            time.sleep(0.5)
            keep_shot(case, display, f"fit-{name}-half-{half}")

            box = first_box(display, process, window)
            time.sleep(0.3)
            geometry = settled_geometry(display, box)
            check(inside(geometry, screen), f"{name}: the verdict box {geometry} runs off the {screen} screen")
            keep_shot(case, display, f"fit-{name}-half-{half}-verdict")
            for _ in range(2):  # the verdict, then "saved"
                box = display.wait_window(process.pid, "^" + PROGRAM_TITLE + "$", 10, "a message box")
                display.focus(box)
                display.key("Return")
                poll(lambda: box not in message_boxes(display, process), 10, "the box to close")
            stop_process(process)
            with open(os.path.join(program.folder, "run0.log"), encoding="utf-8", errors="replace") as f:
                said = f.read().count("does not fit")
            check(said == 1, f"{name}: the lowered zoom was said {said} times on the terminal, not once")
        case.log(f"{name}: every window inside the screen")

    # The inline verdict's band, at a glance, on the small screen.
    display = Display(case, (1024, 768))
    program = Program(case, "inline", server.base, settings={"VerdictStyle": "inline"}, display=display)
    process = program.start("--open", "2:1")
    window = display.wait_window(process.pid, "^" + PRACTICE_TITLE + "$", 20, "the practice window")
    display.focus(window)
    display.key("Return", "Return", "Return", "Return")
    time.sleep(0.4)
    keep_shot(case, display, "inline-verdict")
    check(not message_boxes(display, process), "the inline style showed a message box for a verdict")
    stop_process(process)

    # A position past the list: the usage, exit code 2.
    program = Program(case, "past-the-list", server.base, display=display)
    process = program.start("--open", "1:99")
    code = process.wait(timeout=30)
    with open(os.path.join(program.folder, "run0.log"), encoding="utf-8", errors="replace") as f:
        output = f.read()
    check(code == 2, f"--open 1:99 ended with {code}, not 2")
    check("--open needs HALF:POSITION" in output, f"no usage text for --open 1:99: {output!r}")


Case("fit").run(body)
