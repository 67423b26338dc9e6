"""A login whose hand-over fails, pressed again.

The real server answers the login and the practice window's load, and then the
fetches of the student's counts time out (a busy server, a network gone for a moment):
the login says "لايوجد اتصال" and the login window stays, as it should. The child
presses دخول again with the same name and password, the server answers everything,
and the practice window opens. Its counts must be fetched again, although its identity
labels already hold the same texts (and so raise no change), and the next verdict must
upload the count after the server's, never 1 over it."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from faults import FORWARD, HANG, ByteMessageReader, FaultProxy, Expectations, RealServer, texts  # noqa: E402
from e2e import (NO_CONNECTION, PRACTICE_TITLE, SAVED, WRONG, Case, Program, Skipped, check, encode,  # noqa: E402
                 missing_panels, next_message)

NAME = "سلمى"
PASSWORD = "نور&3"
POSITION, SKILL = 5, 23  # the angle classification: confirmed with its lists empty, wrong
HELD = (2, 5)


def body(case):
    if missing_panels(case, "first_half", [POSITION]):
        raise Skipped("the angle classification panel is not in the source yet")
    display = case.display
    expect = Expectations(case)
    reader = ByteMessageReader(case, texts(WRONG, SAVED, NO_CONNECTION))
    server = RealServer(case)
    server.add_student(NAME, PASSWORD, 1)
    server.start()
    server.upload("correct", SKILL, NAME, PASSWORD, HELD[0])
    server.upload("wrong", SKILL, NAME, PASSWORD, HELD[1])
    proxy = FaultProxy(case, server)

    program = Program(case, "app", proxy.base, {"RequestTimeoutSeconds": 3})
    process = program.start()
    window = program.login_window(process)
    display.type(NAME)
    display.key("Tab")
    display.type(PASSWORD)
    # The load's fetches (with the labels still empty) are answered, the student's not.
    proxy.next("/aaxx/p.php", FORWARD, HANG)
    proxy.next("/aaxx/k.php", FORWARD, HANG)
    display.key("Return")
    check(next_message(display, reader, process, timeout=15) == NO_CONNECTION, "the failed hand-over's message")
    check(not display.windows(process.pid, "^" + PRACTICE_TITLE + "$"), "a practice window opened")
    check(process.poll() is None, "the program ended")

    before = len(proxy.log())
    display.focus(window)
    display.key("Return")  # the focus is still in the password box
    practice = display.wait_window(process.pid, "^" + PRACTICE_TITLE + "$", 15, "the practice window")
    name, password = encode(NAME), encode(PASSWORD)
    fetches = [f"/aaxx/p.php?&st_na={name}&password={password}", f"/aaxx/k.php?&st_na={name}&password={password}"]
    after_login = proxy.since(before)[1:]
    expect.expect(after_login == fetches,
                 f"the retried login fetched {after_login or 'nothing'}, not the student's counts")

    display.key(*["Down"] * POSITION)
    display.key(*["Tab"] * 4)
    before = len(proxy.log())
    display.key("space")
    got = [next_message(display, reader, process), next_message(display, reader, process)]
    check(got == [WRONG, SAVED], f"the verdict's messages {got}")
    check(process.poll() is None, "the program ended")
    upload = proxy.since(before)[0]
    expect.expect(upload.split("&aid=")[0].endswith(f"&co0={HELD[1] + 1}"),
                 f"the first verdict uploaded {upload.rsplit('=', 1)[-1]} over the server's {HELD[1]}: {upload}")
    held = server.held(NAME, PASSWORD, SKILL)
    expect.expect(held == (HELD[0], HELD[1] + 1), f"the server holds {held} after one wrong verdict on {HELD}")
    display.focus(practice)
    expect.finish()


Case("login-retry-after-failed-handover").run(body)
