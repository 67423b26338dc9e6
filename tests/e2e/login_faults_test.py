"""A login that gets no answer says "لايوجد اتصال" within RequestTimeoutSeconds, and the
login window stays usable: once the server is back, the same typed name and password
sign in. Two ways of getting no answer: nothing listens on the port (refused at once),
and a server that takes the request and never answers (the time-out)."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e import (HANG, NO_CONNECTION, PRACTICE_TITLE, PROGRAM_TITLE, Case, MessageReader, Program,
                 RecordingServer, check, encode, free_port, message_boxes)

TIMEOUT = 2  # RequestTimeoutSeconds in the copied settings.ini
NAME = "salma"
PASSWORD = "pw&1"
LOGIN = f"/mmxx/login.php?&username={encode(NAME)}&password={encode(PASSWORD)}"
ANSWERS = {"/aaxx/msg.php": "", "/aaxx/p.php": "", "/aaxx/k.php": ""}


def attempt(case, reader, program, process, window):
    """Presses Enter in the password box; returns the seconds until the box came, after
    checking it says "لايوجد اتصال" and closing it."""
    display = case.display
    display.focus(window)
    started = time.monotonic()
    display.key("Return")
    box = display.wait_window(process.pid, "^" + PROGRAM_TITLE + "$", TIMEOUT + 10, "the no-connection box")
    took = time.monotonic() - started
    check(reader.read(box) == NO_CONNECTION, "the box's text")
    display.focus(box)
    display.key("Return")
    display.wait_gone(process.pid, "^" + PROGRAM_TITLE + "$", 10, "the box to close")
    check(process.poll() is None, "the program ended after the failed login")
    check(not display.windows(process.pid, "^" + PRACTICE_TITLE + "$"), "a practice window opened")
    return took


def sign_in_again(case, process, window, server):
    """The login window still works: Enter again, and the practice window opens with the
    same typed values."""
    display = case.display
    display.focus(window)
    display.key("Return")
    display.wait_window(process.pid, "^" + PRACTICE_TITLE + "$", 15, "the practice window after the retry")
    logins = [r for r in server.log() if r.startswith("/mmxx/login.php")]
    check(logins and logins[-1] == LOGIN, f"the retry's login request: {logins}")
    check(not message_boxes(display, process), "a message box is open")


def refused(case, reader):
    port = free_port()  # nothing listens here until the server comes back
    program = Program(case, "refused", f"http://127.0.0.1:{port}/", {"RequestTimeoutSeconds": TIMEOUT})
    process = program.start()
    window = program.login_window(process)
    case.display.type(NAME)
    case.display.key("Tab")
    case.display.type(PASSWORD)
    took = attempt(case, reader, program, process, window)
    case.log(f"refused connection: the box came after {took:.2f} s")
    check(took < TIMEOUT + 3, f"the box came only after {took:.1f} s")
    server = RecordingServer(case, dict(ANSWERS, **{"/mmxx/login.php": "1"}), port=port)
    sign_in_again(case, process, window, server)
    process.terminate()


def silent(case, reader):
    server = RecordingServer(case, dict(ANSWERS, **{"/mmxx/login.php": [HANG, "1"]}))
    program = Program(case, "silent", server.base, {"RequestTimeoutSeconds": TIMEOUT})
    process = program.start()
    window = program.login_window(process)
    case.display.type(NAME)
    case.display.key("Tab")
    case.display.type(PASSWORD)
    took = attempt(case, reader, program, process, window)
    case.log(f"silent server: the box came after {took:.2f} s")
    check(TIMEOUT * 0.8 <= took <= TIMEOUT + 3,
          f"the box came after {took:.1f} s; the time-out is {TIMEOUT} s")
    sign_in_again(case, process, window, server)
    process.terminate()


def body(case):
    reader = MessageReader(case, [NO_CONNECTION])
    refused(case, reader)
    silent(case, reader)


Case("login-faults").run(body)
