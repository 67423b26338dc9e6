"""Login: the program signs in against a recording server; the server sees the message of
the day, the login with the values exactly as typed, then the first-half window's counts
fetches (first with an empty name at its load, then with the name), and the window
"صف رابع" opens. A second start while it runs says "البرنامج شغال" and asks nothing."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import subprocess

from e2e import (ALREADY_RUNNING, PRACTICE_TITLE, PROGRAM_TITLE, Case, Failure, MessageReader, Program,
                 RecordingServer, check, encode, message_boxes, poll, sign_in, trim_spaces)

# An Arabic name with a trailing space (sent to the login as typed, trimmed for the
# counts), and a password holding every character that would split a query.
NAME = "أحمد علي "
PASSWORD = "p&s+w =1%#?"


def body(case):
    display = case.display
    reader = MessageReader(case, [ALREADY_RUNNING])

    server = RecordingServer(case, {
        "/aaxx/msg.php": "مرحبا",
        "/mmxx/login.php": "1",
        "/aaxx/p.php": "0---0---0",
        "/aaxx/k.php": "0---0---0",
    })
    program = Program(case, "app", server.base)
    first = program.start()
    sign_in(display, program, first, NAME, PASSWORD)
    case.log("the practice window is open")

    name, password = trim_spaces(NAME), trim_spaces(PASSWORD)
    expected = [
        "/aaxx/msg.php?&st_na=msg",
        f"/mmxx/login.php?&username={encode(NAME)}&password={encode(PASSWORD)}",
        "/aaxx/p.php?&st_na=&password=",
        "/aaxx/k.php?&st_na=&password=",
        f"/aaxx/p.php?&st_na={encode(name)}&password={encode(password)}",
        f"/aaxx/k.php?&st_na={encode(name)}&password={encode(password)}",
    ]
    # The fetches run before the window is shown; a short look for stragglers.
    try:
        poll(lambda: len(server.log()) > len(expected), 0.5, "more requests")
    except Failure:
        pass  # none came, as it should be
    got = server.log()
    check(got == expected, "requests in order:\n  got      " + "\n           ".join(got) +
          "\n  expected " + "\n           ".join(expected))

    # A second copy of the same installation.
    before = server.log()
    second = program.start()
    box = display.wait_window(second.pid, "^" + PROGRAM_TITLE + "$", 15,
                              "the second copy's message box")
    check(reader.read(box) == ALREADY_RUNNING, "the second copy's box")
    check(server.log() == before, f"the second copy sent requests: {server.log()[len(before):]}")
    display.focus(box)
    display.key("Return")
    try:
        code = second.wait(10)
    except subprocess.TimeoutExpired:
        raise Failure("the second copy did not end after its message was closed") from None
    check(code == 0, f"the second copy ended with exit code {code}")
    check(server.log() == before, f"the second copy sent requests: {server.log()[len(before):]}")
    check(first.poll() is None, "the first copy ended too")
    check(display.windows(first.pid, "^" + PRACTICE_TITLE + "$"), "the first copy's practice window is gone")
    check(not message_boxes(display, first), "the first copy shows a message")


Case("login").run(body)
