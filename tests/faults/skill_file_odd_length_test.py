"""A skill-name file of odd length, read by the real program: مهارات4.mdb cut in the
middle of a record, or carrying part of one more.

The record count is the length over 136 rounded, halves to even; a record held only in
part is listed with what is there, filled with spaces. Each case compares the skill
list Co of the program on the odd file with Co of the program on a whole file written
as the list must read it (the partial record filled up with spaces, or left out), at
the list's last entries. A msand.mdb of odd length of garbage lies beside the first:
it is counted, never read."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import faults  # noqa: E402,F401  (puts tests/e2e on the path)
from e2e import Case, Failure, Program, RecordingServer, check, patience, save_ppm, sign_in, stop_process  # noqa: E402

RECORD = 136
NAME_AT, NAME_WIDTH = 16, 100
# Co on Form3, in window pixels.
CO = (176, 68, 353, 33)
ANSWERS = {"/aaxx/msg.php": "", "/mmxx/login.php": "1", "/aaxx/p.php": "", "/aaxx/k.php": ""}
SKILL_FILE = "مهارات4.mdb"


def extra_record():
    """A record 28 whose name fills its whole field with narrow letters, so that Co
    shows all of it and where it was cut."""
    name = ("مهارة " + "l" * 30 + "i" * 30 + "|" * 34)[:NAME_WIDTH].encode("cp1256")
    return b"0" * NAME_AT + name + b" " * (RECORD - NAME_AT - NAME_WIDTH)


def padded(part):
    """A record as the list must read a part of it: the rest filled with spaces."""
    return part + b" " * (RECORD - len(part))


def settled(display, window, changed_from=None, quiet=0.3):
    """Co's picture once it holds still for `quiet` seconds (and, when `changed_from`
    is given, differs from that one first): on a busy machine a key can wait a while
    before the program draws what it did."""
    previous, since = None, None
    end = patience(30)
    while time.monotonic() < end:
        time.sleep(0.1)
        picture = display.capture(window, CO)
        if not picture or picture == changed_from:
            previous = None
            continue
        if picture != previous:
            previous, since = picture, time.monotonic()
        elif time.monotonic() - since >= quiet:
            return picture
    if changed_from is not None:
        raise Failure("the skill list did not move on the key Down")
    raise Failure("the skill list never settled")


def last_entries(case, server, folder, content, entries, extra_files=None):
    """Co's pictures at its entries `entries`-1 and `entries` and one Down further,
    with `content` as مهارات4.mdb."""
    program = Program(case, folder, server.base)
    with open(os.path.join(program.folder, SKILL_FILE), "wb") as f:
        f.write(content)
    for name, data in (extra_files or {}).items():
        with open(os.path.join(program.folder, name), "wb") as f:
            f.write(data)
    process = program.start()
    window = sign_in(case.display, program, process, "ali", "pw")
    first = settled(case.display, window)
    case.display.key(*["Down"] * (entries - 2))
    pictures = [settled(case.display, window, changed_from=first)]
    case.display.key("Down")
    pictures.append(settled(case.display, window, changed_from=pictures[0]))
    # At the last entry a Down changes nothing, so nothing can be waited for: a longer
    # stillness stands for "the key was handled".
    case.display.key("Down")
    pictures.append(settled(case.display, window, quiet=1.5))
    check(process.poll() is None, f"{folder}: the program ended")
    stop_process(process)
    return pictures


def body(case):
    server = RecordingServer(case, ANSWERS)
    with open(os.path.join(case.bin_dir, SKILL_FILE), "rb") as f:
        whole = f.read()
    check(len(whole) == 27 * RECORD, f"{SKILL_FILE} holds {len(whole) / RECORD} records, not 27")
    extra = extra_record()
    garbage = bytes((i * 31) % 256 for i in range(1072 * 2 + 501))

    cases = [
        # label, odd file, whole file as it must read, list entries (from record 19)
        ("one more record, cut inside its name (27.63 records)", whole + extra[:86],
         whole + padded(extra[:86]), 10),
        ("one more half record (27.5: 28, the even)", whole + extra[:68], whole + padded(extra[:68]), 10),
        ("the last record cut at its half (26.5: 26, the even)", whole[:26 * RECORD + 68], whole[:26 * RECORD], 8),
        ("less than half of one more record (27.44)", whole + extra[:60], whole, 9),
    ]
    uncut = last_entries(case, server, "uncut", whole + extra, 10)
    for i, (label, odd, expected, entries) in enumerate(cases):
        extra_files = {"msand.mdb": garbage} if i == 0 else None
        got = last_entries(case, server, f"odd-{i}", odd, entries, extra_files)
        want = last_entries(case, server, f"whole-{i}", expected, entries)
        for n, picture in enumerate(got):
            save_ppm(picture, case.path(f"co-odd-{i}-{n}.ppm"))
        check(got == want, f"{label}: Co differs from the whole file's at its last entries")
        check(got[1] != got[0], f"{label}: the last entry looks like the one before it")
        check(got[2] == got[1], f"{label}: Co moved past entry {entries}")
        if entries == 10:
            check(got[1] != uncut[1], f"{label}: the cut record is listed as if it were whole")
        case.log(f"{label}: {entries} entries, the last as the whole file's")


Case("skill-file-odd-length").run(body)
