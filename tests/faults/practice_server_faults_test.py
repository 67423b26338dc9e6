"""Verdicts while the real tamreen-server fails in every way a network can, through a
proxy in front of it; after each verdict the server holds what it acknowledged and
the counters show what the documented behaviour says:

- the upload gets no answer, the fetches are answered: "لايوجد اتصال", and the counters
  show what the server holds;
- the server is killed (SIGKILL) after storing the upload and before the fetches: "تم
  حفظ النتيجه", then one "لايوجد اتصال" for both fetches; the counters keep what they
  showed; the restarted server holds the acknowledged count, and the next verdict
  uploads the count after it (not 1);
- the upload, or both fetches, never answered: the time-out holds, the window comes
  back, the same rules;
- the upload answered by an HTML error page, binary bytes or 10 MB: the answer is a
  message of its own; nothing is stored and the counters show what the server holds;
- the server down for a whole correct verdict (killed as the upload arrives): one
  "لايوجد اتصال", the raised count kept on the screen; once the server is back the
  next verdict raises the count the server holds by one (its attempt id says it is one
  verdict), so the verdict the server never received is not invented.

The exercise is the angle classification (Form3, list position 5, skill 23): its three
lists left empty are always wrong; filled as below, right."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from faults import (DROP, HANG, KILL_AFTER, KILL_BEFORE, Answer, ByteMessageReader, Practice, binary_bytes,  # noqa: E402
                    html_error_page, ten_megabytes, texts)
from e2e import (CORRECT, NO_CONNECTION, PROGRAM_TITLE, SAVED, WRONG, Case, Skipped, check,  # noqa: E402
                 missing_panels, next_message, without_attempt)

TIMEOUT = 2  # RequestTimeoutSeconds
NAME = "هدى"
PASSWORD = "شمس&5 +"
POSITION = 5
START = (2, 5)
# Every pair of counts the counters must show at some point, drawn beforehand by the
# same window on other skills.
KNOWN = [(2, 5), (2, 6), (2, 7), (2, 8), (2, 9), (3, 9), (4, 9)]

ANSWERS = {"an HTML error page": html_error_page(502), "binary bytes": binary_bytes(), "10 MB": ten_megabytes()}


def body(case):
    missing = missing_panels(case, "first_half", [POSITION])
    if missing:
        raise Skipped(f"exercise panels not in the source yet: {', '.join(missing)}")
    display = case.display
    reader = ByteMessageReader(case, dict(texts(WRONG, CORRECT, SAVED, NO_CONNECTION), **ANSWERS))
    practice = Practice(case, NAME, PASSWORD, POSITION, START, KNOWN, TIMEOUT)
    proxy, server, process = practice.proxy, practice.server, practice.process
    check(practice.shows() == START, f"at the start the counters show {practice.shows()}")
    display.key(*["Tab"] * 4)  # past the three lists to the confirm button

    on_confirm = [True]

    def verdict(what, correct, messages, sent, held, shown, timeouts=(0, 0)):
        """One verdict: `messages` in order, the upload of count `sent` then both
        fetches, the server holding `held` and the counters showing `shown` afterwards.
        `timeouts`: how many requests time out before the last message, and after it."""
        before = len(proxy.log())
        if correct:
            # Back to coz(0), unless a correct verdict already put the focus there; the
            # lists start empty.
            if on_confirm[0]:
                display.key("shift+Tab", "shift+Tab", "shift+Tab")
            display.key("Down", "Tab")                  # coz(0): "قايمه"
            display.key("Down", "Down", "Tab")          # coz(1): "حاده"
            display.key("Down", "Down", "Down", "Tab")  # coz(2): "منفرجه"
        started = time.monotonic()
        display.key("space")
        got = [next_message(display, reader, process, timeout=3 * TIMEOUT + 10) for _ in messages]
        took = time.monotonic() - started
        check(got == messages, f"{what}: messages {got}, expected {messages}")
        check(process.poll() is None, f"{what}: the program ended")
        # At most one "no connection" a verdict: nothing more comes.
        time.sleep(timeouts[1] * TIMEOUT + 0.5)
        boxes = display.windows(process.pid, "^" + PROGRAM_TITLE + "$")
        check(not boxes, f"{what}: another message: {reader.read(boxes[0]) if boxes else ''}")
        requests = [without_attempt(r) for r in proxy.since(before)]
        expected = [practice.upload_request(correct, sent)] + practice.fetch_requests()
        check(requests == expected, f"{what}: requests\n  got      " + "\n           ".join(requests) +
              "\n  expected " + "\n           ".join(expected))
        if timeouts[0]:
            check(timeouts[0] * TIMEOUT * 0.8 <= took <= timeouts[0] * TIMEOUT + 5,
                  f"{what}: the last message after {took:.1f} s, {timeouts[0]} time-outs of {TIMEOUT} s")
        if server.process.poll() is not None:
            server.start()
            case.log(f"{what}: the server restarted")
        check(practice.held() == held, f"{what}: the server holds {practice.held()}, expected {held}")
        counters = practice.shows()
        check(counters == shown, f"{what}: the counters show {counters}, expected {shown}")
        display.focus(practice.window)
        # A wrong verdict on lists leaves the focus on the button; a correct one draws a
        # new exercise with the focus in its first list.
        on_confirm[0] = not correct
        case.log(f"{what}: passed ({took:.1f} s)")

    proxy.next(practice.upload_path(False), DROP)
    verdict("the upload without an answer", False, [WRONG, NO_CONNECTION], 6, (2, 5), (2, 5))

    proxy.next(practice.upload_path(False), KILL_AFTER)
    verdict("the server killed between the upload and the fetches", False, [WRONG, SAVED, NO_CONNECTION], 6,
            (2, 6), (2, 6))
    verdict("the server back", False, [WRONG, SAVED], 7, (2, 7), (2, 7))

    proxy.next(practice.upload_path(False), HANG)
    verdict("the upload never answered", False, [WRONG, NO_CONNECTION], 8, (2, 7), (2, 7), timeouts=(1, 0))
    proxy.next("/aaxx/p.php", HANG)
    proxy.next("/aaxx/k.php", HANG)
    verdict("the fetches never answered", False, [WRONG, SAVED, NO_CONNECTION], 8, (2, 8), (2, 8),
            timeouts=(1, 1))

    for label, answer in ANSWERS.items():
        status = 502 if label == "an HTML error page" else 200
        proxy.next(practice.upload_path(False), Answer(answer, status))
        verdict(f"the upload answered {label}", False, [WRONG, label], 9, (2, 8), (2, 8))
    verdict("the server answering again", False, [WRONG, SAVED], 9, (2, 9), (2, 9))

    proxy.next(practice.upload_path(True), KILL_BEFORE)
    verdict("the server down for a whole correct verdict", True, [CORRECT, NO_CONNECTION], 3, (2, 9), (3, 9))
    verdict("the server back for the next correct verdict", True, [CORRECT, SAVED], 4, (3, 9), (3, 9))


Case("practice-server-faults").run(body)
