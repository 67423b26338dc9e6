"""A counts fetch answered by something that is not a counts list: an HTML error page
(a proxy's 502, say), binary bytes, 10 MB of text.

Read piece by piece, such an answer would give the screen 0 (or whatever number a piece
happened to start with) for the student's real count, and the next verdict would upload
that plus one over what the server holds. The program treats it as no answer: the
counts the screen had stay, and "لايوجد اتصال" is shown once.

Each case: a wrong verdict whose upload is stored and whose two fetches get the answer
(its two messages, then "لايوجد اتصال" once, no crash); then a wrong verdict with the
server answering: it must upload the stored count plus one, and the server must hold it."""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from faults import (Answer, ByteMessageReader, Expectations, Practice, binary_bytes, html_error_page,  # noqa: E402
                    ten_megabytes, texts)
from e2e import NO_CONNECTION, PROGRAM_TITLE, SAVED, WRONG, Case, Skipped, check, missing_panels, next_message  # noqa: E402

NAME = "رنا"
PASSWORD = "ورد&8"
POSITION = 5  # the angle classification, skill 23: confirmed with its lists empty, wrong
START = (2, 5)

ANSWERS = {
    "an HTML error page": Answer(html_error_page(502), 502),
    "binary bytes": Answer(binary_bytes(), content_type="application/octet-stream"),
    "10 MB of text": Answer(ten_megabytes()),
}


def body(case):
    if missing_panels(case, "first_half", [POSITION]):
        raise Skipped("the angle classification panel is not in the source yet")
    display = case.display
    expect = Expectations(case)
    reader = ByteMessageReader(case, texts(WRONG, SAVED, NO_CONNECTION))
    practice = Practice(case, NAME, PASSWORD, POSITION, START, [], 3)
    proxy, process = practice.proxy, practice.process
    display.key(*["Tab"] * 4)  # to the confirm button

    def wrong_verdict(what, expected=(WRONG, SAVED)):
        before = len(proxy.log())
        display.key("space")
        got = [next_message(display, reader, process) for _ in expected]
        check(got == list(expected), f"{what}: messages {got}")
        check(process.poll() is None, f"{what}: the program ended")
        check(not display.windows(process.pid, "^" + PROGRAM_TITLE + "$"), f"{what}: a third message")
        display.focus(practice.window)
        return int(re.search(r"&co0=(\d+)", proxy.since(before)[0]).group(1))

    for label, answer in ANSWERS.items():
        held = practice.held()[1]
        proxy.next("/aaxx/p.php", answer)
        proxy.next("/aaxx/k.php", answer)
        sent = wrong_verdict(f"the fetches answered {label}", (WRONG, SAVED, NO_CONNECTION))
        check(sent == held + 1, f"the upload before the fetches answered {label} sent {sent}, the server had {held}")
        sent = wrong_verdict(f"after the fetches answered {label}")
        expect.expect(sent == held + 2, f"after the fetches answered {label} the next verdict uploaded {sent} "
                     f"over the server's {held + 1}")
        now = practice.held()[1]
        expect.expect(now == held + 2, f"after the fetches answered {label} the server holds {now}, not {held + 2}")
    expect.finish()


Case("counts-answer-not-a-list").run(body)
