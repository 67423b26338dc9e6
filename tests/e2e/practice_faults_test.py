"""The server goes away while a student practises: a verdict then says its message and
"لايوجد اتصال" once (the upload and both fetches fail), and the screen keeps the counts
it had plus the verdict's own. When the server is back, the next verdict uploads the
count that follows those kept counts, not a count restarted from 0 (which would
overwrite what the server holds), and then fetches both lists.

The exercise is the angle classification (Form3, list position 5, skill 23), confirmed
with its three lists left empty: always wrong."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e import (NO_CONNECTION, PROGRAM_TITLE, SAVED, WRONG, Case, MessageReader, Program, RecordingServer,
                 Skipped, check, encode, expect_no_message, missing_panels, next_message, sign_in, without_attempt)

NAME = "ليلى"
PASSWORD = "وردة&7"
SKILL = 23
WRONG_HELD = 5  # the server's wrong count of skill 23


def counts_answer(value):
    counts = ["0"] * 101
    counts[SKILL] = str(value)
    return "---".join(counts)


ANSWERS = {"/aaxx/msg.php": "", "/mmxx/login.php": "1", "/aaxx/p.php": counts_answer(2),
           "/aaxx/k.php": counts_answer(WRONG_HELD), f"/mx/kp{SKILL}.php": "OK"}


def body(case):
    missing = missing_panels(case, "first_half", [5])
    if missing:
        raise Skipped(f"exercise panels not in the source yet: {', '.join(missing)}")
    display = case.display
    reader = MessageReader(case, [WRONG, NO_CONNECTION, SAVED])

    server = RecordingServer(case, ANSWERS)
    port = server.port
    program = Program(case, "app", server.base, {"RequestTimeoutSeconds": 3})
    process = program.start()
    window = sign_in(display, program, process, NAME, PASSWORD)
    # Co to position 5, then past the three lists to the confirm button; the exit
    # button comes last in the tab order.
    display.key(*["Down"] * 5)
    display.key(*["Tab"] * 4)

    server.stop()
    display.key("space")
    got = [next_message(display, reader, process), next_message(display, reader, process)]
    check(got == [WRONG, NO_CONNECTION], f"messages without a server: {got}")
    expect_no_message(display, reader, process, 1.5)
    check(process.poll() is None, "the program ended")
    case.log("no connection: reported once")

    back = RecordingServer(case, ANSWERS, port=port)
    display.focus(window)
    display.key("space")
    got = [next_message(display, reader, process), next_message(display, reader, process)]
    check(got == [WRONG, SAVED], f"messages with the server back: {got}")
    name, password = encode(NAME), encode(PASSWORD)
    expected = [
        # held 5, +1 kept from the verdict without a server, +1 now
        f"/mx/kp{SKILL}.php?&username={name}&password={password}&st_na={name}&co0={WRONG_HELD + 2}",
        f"/aaxx/p.php?&st_na={name}&password={password}",
        f"/aaxx/k.php?&st_na={name}&password={password}",
    ]
    got = [without_attempt(r) for r in back.log()]
    check(got == expected, "requests once the server is back:\n  got      " +
          "\n           ".join(got) + "\n  expected " + "\n           ".join(expected))
    check("&aid=" in back.log()[0], "the upload carries its attempt after the upload's own values")
    check(not display.windows(process.pid, "^" + PROGRAM_TITLE + "$"), "a message is still open")


Case("practice-faults").run(body)
