"""The teacher sees the work: a first-half student of the real skills server answers the
angle classification (list position 5, skill 23) three times, the first wrong, and the
teacher's page of that student in headless Chromium shows the three attempts as the
child saw them, newest first: the entries in judging order, the verdicts, the exercise
as the panel described it (or "not recorded" where its panel cannot yet), and that the
second answer came after the child had opened the worked steps."""

import json
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e import CORRECT, SAVED, WRONG, Case, Practice, Skipped, check  # noqa: E402

POSITION = 5            # angle classification
REFERENCE_POSITION = 6  # triangle classification, skill 24: holds the end counts
START = (0, 0)
END = (2, 1)            # after one wrong and two right answers
NAME, PASSWORD = "ريم", "قمر&7"
TEACHER, TEACHER_PASSWORD = "mona", "teach-pass-1"

# What the student put in the three lists, in judging order coz(0), coz(1), coz(2).
WRONG_ENTRIES = ["حاده", "قايمه", "منفرجه"]
RIGHT_ENTRIES = ["قايمه", "حاده", "منفرجه"]


def server_texts(case):
    with open(os.path.join(case.source_dir, "backend", "texts.h"), encoding="utf-8") as f:
        return dict(re.findall(r'(k\w+)\[\] = "((?:[^"\\]|\\.)*)";', f.read()))


def body(case):
    node = shutil.which("node")
    if not node:
        raise Skipped("node (Debian package nodejs) is needed to drive Chromium")
    texts = server_texts(case)
    practice = Practice(case, 1, NAME, PASSWORD, POSITION, REFERENCE_POSITION, START, END)
    server = practice.server
    if not os.path.isfile(server.db):
        raise Skipped("the teacher's page is read from an SQLite school here")
    added = subprocess.run([server.binary, "add-teacher", "--db", server.db, "--name", TEACHER],
                           input=TEACHER_PASSWORD + "\n", capture_output=True, text=True, timeout=30)
    check(added.returncode == 0, f"add-teacher failed: {added.stderr.strip()}")

    d = practice.display
    d.key("Tab")
    d.key("Down", "Down", "Tab")           # coz(0): "حاده"
    d.key("Down", "Tab")                   # coz(1): "قايمه"
    d.key("Down", "Down", "Down", "Tab")   # coz(2): "منفرجه"
    practice.confirm([WRONG, SAVED])
    case.log("first answer: wrong, saved")
    # The worked steps, opened from the confirm button (Tab to "كيف أحلها؟", Return), then
    # back to the confirm button: the next answer is given after seeing them.
    d.key("Tab", "Return")
    time.sleep(0.5)
    d.key("shift+Tab")
    d.key("shift+Tab", "shift+Tab", "shift+Tab")
    d.key("Up", "Tab")                     # coz(0): "قايمه"
    d.key("Down", "Tab")                   # coz(1): "حاده"
    d.key("Tab")                           # coz(2) keeps "منفرجه"
    practice.confirm([CORRECT, SAVED])
    case.log("second answer: right, saved")
    # A new exercise: empty lists, the focus in coz(0).
    d.key("Down", "Tab")
    d.key("Down", "Down", "Tab")
    d.key("Down", "Down", "Down", "Tab")
    practice.confirm([CORRECT, SAVED])
    case.log("third answer: right, saved")
    practice.check_counts()

    with sqlite3.connect(server.db) as db:
        student = db.execute("SELECT id FROM students WHERE name = ?", (NAME,)).fetchone()[0]
        stored = [row[0] for row in db.execute(
            "SELECT exercise FROM attempts WHERE student_id = ? AND skill = 23 ORDER BY id DESC", (student,))]
    check(len(stored) == 3, f"the server kept {len(stored)} attempts of skill 23, not 3")

    folder = os.path.join(os.path.dirname(case.bin_dir), "screenshots", "e2e")
    os.makedirs(folder, exist_ok=True)
    shot = os.path.join(folder, "teacher-student-page.png")
    reader = os.path.join(case.source_dir, "tests", "e2e", "teacher_page.mjs")
    r = subprocess.run([node, reader, f"{server.base}report/student?id={student}", TEACHER, TEACHER_PASSWORD, shot],
                       capture_output=True, text=True, timeout=120)
    if r.returncode == 77:
        raise Skipped(r.stdout.strip())
    check(r.returncode == 0, f"the page could not be read: {r.stderr.strip()}")
    page = json.loads(r.stdout.strip().splitlines()[-1])
    case.log(f"screenshot: {shot}")
    check(page["dir"] == "rtl" and page["scripts"] == 0, "the page is right to left and runs no script")
    tables = [t for t in page["attempts"] if t["skill"] == 23]
    check(len(tables) == 1, "the page has no attempts of skill 23")
    rows = tables[0]["rows"]
    check(len(rows) == 3, f"the page shows {len(rows)} attempts of skill 23, not 3")
    expected = [(RIGHT_ENTRIES, texts["kRightVerdict"]), (RIGHT_ENTRIES, texts["kRightVerdict"]),
                (WRONG_ENTRIES, texts["kWrongVerdict"])]
    # Newest first: the third answer without the steps, the second after them, the first
    # before any.
    seen = [texts["kSolutionNone"], texts["kSolutionSteps"], texts["kSolutionNone"]]
    for shown, (entries, verdict), exercise, steps in zip(rows, expected, stored, seen):
        _, shown_exercise, shown_entries, shown_verdict, shown_steps = shown
        check(shown_steps == steps, f"the steps column shows {shown_steps!r}, expected {steps!r}")
        check(shown_entries == " ، ".join(entries), f"entries shown {shown_entries!r}, typed {entries}")
        check(shown_verdict == verdict, f"verdict shown {shown_verdict!r}, expected {verdict!r}")
        check(shown_exercise == (exercise or texts["kNotRecorded"]),
              f"the exercise shown {shown_exercise!r}, as the panel described it {exercise!r}")


Case("teacher-sees-work").run(body)
