"""ser.mdb, the remembered login, in every state a disk, a copy or a curious child can
leave it, read by the real program; and the program's folder read-only.

What the boxes hold is read from the login request: Enter presses دخول, and the login
sends the two boxes exactly as they stand. Each case: the program starts, shows the
login window, fills the boxes as documented (a protected password that cannot be
unprotected leaves the password box empty, and is never shown as a password), and the
login goes out."""

import os
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from faults import ReadOnlyProgram, as_user  # noqa: E402
from e2e import PRACTICE_TITLE, Case, Program, RecordingServer, check, poll, stop_process  # noqa: E402

NAME = "أمل"
PASSWORD = "سر&1 +x"
ANSWERS = {"/aaxx/msg.php": "", "/mmxx/login.php": "1", "/aaxx/p.php": "", "/aaxx/k.php": ""}


def cp1256(text):
    return text.encode("cp1256")


def login_values(request):
    """(user name, password) of a recorded login request."""
    query = request.split("?", 1)[1]
    values = dict(part.split("=", 1) for part in query.split("&") if "=" in part)
    return urllib.parse.unquote(values["username"]), urllib.parse.unquote(values["password"])


def start_and_login(case, program, server, expect_window=False):
    """Starts the program, presses Enter in the login window and returns what the login
    request carried; the program is stopped again."""
    display = case.display
    logins = len([r for r in server.log() if r.startswith("/mmxx/login.php")])
    process = program.start()
    window = program.login_window(process, timeout=20)
    check(process.poll() is None, "the program ended at its start")
    display.focus(window)
    display.key("Return")
    request = poll(lambda: [r for r in server.log() if r.startswith("/mmxx/login.php")][logins:], 15,
                   "the login request")[0]
    if expect_window:
        display.wait_window(process.pid, "^" + PRACTICE_TITLE + "$", 15, "the practice window")
    check(process.poll() is None, "the program ended at the login")
    stop_process(process)
    return login_values(request)


def body(case):
    server = RecordingServer(case, ANSWERS)
    program = Program(case, "app", server.base)
    ser = os.path.join(program.folder, "ser.mdb")

    # A start without ser.mdb creates none; the login remembers, protected.
    process = program.start()
    window = program.login_window(process)
    check(not os.path.exists(ser), "ser.mdb was created at the start")
    case.display.type(NAME)
    case.display.key("Tab")
    case.display.type(PASSWORD)
    case.display.key("Return")
    case.display.wait_window(process.pid, "^" + PRACTICE_TITLE + "$", 15, "the practice window")
    stop_process(process)
    with open(ser, "rb") as f:
        protected = f.read()
    name_line, password_line = protected.split(b"\r\n")[:2]
    check(name_line == cp1256(NAME), f"the remembered name line {name_line!r}")
    check(cp1256(PASSWORD) not in password_line and PASSWORD.encode() not in password_line,
          "the password is stored in the clear")
    check(start_and_login(case, program, server) == (NAME, PASSWORD), "the protected password is not restored")
    case.log("remembered and restored, protected")

    binary = bytes(range(256)) * 4
    huge = 40 * 1024 * 1024
    cases = [
        ("another user's protected line", protected, (NAME, ""), "other"),
        ("the protected line cut in its middle", protected[:len(name_line) + 2 + len(password_line) // 2], (NAME, "")),
        ("the protected line cut after its mark", protected[:len(name_line) + 2 + 10], (NAME, "")),
        ("an empty file", b"", ("", "")),
        ("one line without a line end", cp1256("ليلى"), ("ليلى", "")),
        ("the plain form", cp1256("علي") + b"\r\n" + cp1256("كلمة 2") + b"\r\n", ("علي", "كلمة 2")),
        ("two lines of high bytes", bytes(range(0xC1, 0xFF)) + b"\r\n" + bytes(range(0xA1, 0xC0)) + b"\r\n",
         (bytes(range(0xC1, 0xFF)).decode("cp1256"), bytes(range(0xA1, 0xC0)).decode("cp1256"))),
        ("binary bytes", binary, None),
        ("40 MB without a line end", None, "z"),
        ("two lines, then 40 MB", cp1256("علي") + b"\r\npw12\r\n", ("علي", "pw12")),
        ("a folder named ser.mdb", "folder", ("", "")),
    ]
    for label, content, expected, *user in cases:
        if os.path.isdir(ser):
            os.rmdir(ser)
        elif os.path.exists(ser):
            os.remove(ser)
        if content == "folder":
            os.mkdir(ser)
        else:
            with open(ser, "wb") as f:
                if content is None or label == "two lines, then 40 MB":
                    if content:
                        f.write(content)
                    f.write(b"z" * huge)
                else:
                    f.write(content)
        if user:
            as_user(program, user[0])
        started = time.monotonic()
        got = start_and_login(case, program, server, expect_window=True)
        if user:
            as_user(program, "first")  # a fresh home; nobody's key
        case.log(f"{label}: the login carried {len(got[0])} and {len(got[1])} characters "
                 f"({time.monotonic() - started:.1f} s)")
        if expected == "z":
            check(got[0] and set(got[0]) == {"z"} and len(got[0]) <= 65536 and got[1] == "",
                  f"{label}: the boxes held {len(got[0])} characters and {got[1][:20]!r}")
        elif expected is not None:
            check(got == expected, f"{label}: the boxes held {got!r}, expected {expected!r}")
        check(os.path.isdir(ser) if content == "folder" else os.path.isfile(ser), f"{label}: ser.mdb changed kind")

    # The program's folder read-only: it starts, the login goes on, nothing is remembered.
    locked = ReadOnlyProgram(case, "read-only", server.base)
    locked.lock()
    process = locked.start()
    locked.login_window(process)
    case.display.type(NAME)
    case.display.key("Tab")
    case.display.type(PASSWORD)
    case.display.key("Return")
    case.display.wait_window(process.pid, "^" + PRACTICE_TITLE + "$", 15, "the practice window from a read-only folder")
    login = [r for r in server.log() if r.startswith("/mmxx/login.php")][-1]
    check(login_values(login) == (NAME, PASSWORD), f"the login from a read-only folder: {login}")
    stop_process(process)
    check(not os.path.exists(os.path.join(locked.folder, "ser.mdb")), "ser.mdb written into a read-only folder")
    check(start_and_login(case, locked, server, expect_window=True) == ("", ""),
          "a read-only folder remembered the login")
    case.log("read-only folder: signed in, nothing remembered")


Case("remembered-login").run(body)
