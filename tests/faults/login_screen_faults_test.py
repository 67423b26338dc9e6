"""The login screen against a server that answers 10 MB, binary bytes, an HTML error
page, or never answers; through a proxy in front of the real tamreen-server.

For each fault, a fresh start whose message of the day gets that answer: the login
window comes (after the time-out when nothing answers) and takes input. Then the login
gets the same answer: the answer is a refusal, shown in a box that fits on the screen,
and the window stays (a login that never answers is tests/e2e/login_faults). Then the
real server answers the same typed values, and the practice window opens."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from faults import (HANG, Answer, ByteMessageReader, FaultProxy, Expectations, RealServer, binary_bytes,  # noqa: E402
                    html_error_page, ten_megabytes)
from e2e import PRACTICE_TITLE, PROGRAM_TITLE, SCREEN, Case, Program, check, message_boxes, poll  # noqa: E402

TIMEOUT = 2  # RequestTimeoutSeconds
NAME = "مريم"
PASSWORD = "قمر&9 x"

FAULTS = {
    "10 MB": Answer(ten_megabytes()),
    "binary bytes": Answer(binary_bytes(), content_type="application/octet-stream"),
    "an HTML error page": Answer(html_error_page(500), status=500),
    "no answer": HANG,
}


def body(case):
    display = case.display
    reader = ByteMessageReader(case, {label: fault.body for label, fault in FAULTS.items() if fault != HANG})
    server = RealServer(case)
    server.add_student(NAME, PASSWORD, 1)
    server.start()
    proxy = FaultProxy(case, server)
    expect = Expectations(case)

    for i, (label, fault) in enumerate(FAULTS.items()):
        proxy.clear()
        proxy.every("/aaxx/msg.php", fault)
        program = Program(case, f"app-{i}", proxy.base, {"RequestTimeoutSeconds": TIMEOUT})
        started = time.monotonic()
        process = program.start()
        window = program.login_window(process, timeout=TIMEOUT + 20)
        took = time.monotonic() - started
        case.log(f"{label} as the message of the day: the login window after {took:.1f} s")
        # The request follows the window's first showing (and the loading of the HTTP library).
        poll(lambda: any(r.startswith("/aaxx/msg.php") for r in proxy.log()), TIMEOUT + 5,
             "the message-of-the-day request")
        if fault == HANG:
            # The window is mapped before the load step asks; it takes input once the
            # request has given up.
            time.sleep(max(0.0, started + TIMEOUT + 0.5 - time.monotonic()))
        check(process.poll() is None, f"the program ended with {label} as the message of the day")
        check(not message_boxes(display, process), f"{label} as the message of the day shows a message")
        display.type(NAME)
        display.key("Tab")
        display.type(PASSWORD)
        display.screenshot(case.path(f"login-window-{i}.png"))  # kept with --keep

        if fault != HANG:
            proxy.next("/mmxx/login.php", fault)
            display.key("Return")
            box = display.wait_window(process.pid, "^" + PROGRAM_TITLE + "$", TIMEOUT + 10, f"the box of {label}")
            shown = reader.read(box)
            check(shown == label, f"the login answered {label} shows the box of {shown}")
            x, y, w, h = display.geometry(box)
            # Its OK button must be on the screen for a child with a mouse.
            expect.expect(x >= 0 and y >= 0 and x + w <= SCREEN[0] and y + h <= SCREEN[1],
                         f"the box of a login answered {label} is {w}x{h} at {x},{y}: taller than the "
                         f"{SCREEN[0]}x{SCREEN[1]} screen, its OK button off the screen")
            display.focus(box)
            display.key("Return")
            display.wait_gone(process.pid, "^" + PROGRAM_TITLE + "$", 10, "the box to close")
            check(process.poll() is None, f"the program ended after the login answered {label}")
            check(not display.windows(process.pid, "^" + PRACTICE_TITLE + "$"), "a practice window opened")
            display.focus(window)

        # The same typed values, and the real server's answer this time.
        display.key("Return")
        display.wait_window(process.pid, "^" + PRACTICE_TITLE + "$", 15, "the practice window")
        check(process.poll() is None, "the program ended")
        case.log(f"{label}: signed in afterwards")
        process.terminate()
        process.wait(10)
    expect.finish()


Case("login-screen-faults").run(body)
