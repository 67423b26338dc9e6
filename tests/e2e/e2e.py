"""Harness of the end-to-end tests: the real tamreen program on its own Xvfb display,
driven with xdotool (keys, windows) and XTest (typed text), against an HTTP server on
loopback.

Every wait is bounded and polls; nothing sleeps blindly where a state can be seen.
What a test cannot read from X (the text of a message box, the number on a counter)
it reads by comparing pixels with pictures the program itself drew of known texts.
"""

import argparse
import ctypes
import http.server
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import traceback
import urllib.parse
import urllib.request

SKIP = 77  # ctest's SKIP_RETURN_CODE for the e2e tests

# The program's own texts.
PROGRAM_TITLE = "تمرين رياضيات الصف الرابع"
PRACTICE_TITLE = "صف رابع"
ALREADY_RUNNING = "البرنامج شغال"
NO_CONNECTION = "لايوجد اتصال"
CORRECT = "الاجابه صحيحه"
WRONG = "الاجابه خطأ"
SAVED = "تم حفظ النتيجه"

SCREEN = (1280, 1024)


class Failure(Exception):
    pass


class Skipped(Exception):
    """A piece the test needs is not built yet."""


# Every bounded wait for a state is this many times longer: the sanitizer stage runs
# the program several times slower (tools/sanitize.sh sets it).
SLOWDOWN = max(1.0, float(os.environ.get("TAMREEN_TEST_SLOWDOWN") or 1))


def patience(seconds):
    """The end of a wait of `seconds`, stretched by SLOWDOWN."""
    return time.monotonic() + seconds * SLOWDOWN


def check(condition, message):
    if not condition:
        raise Failure(message)


def poll(probe, timeout, what, interval=0.05):
    """Calls probe() until it returns something true; fails after `timeout` seconds."""
    end = patience(timeout)
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure(f"timed out after {timeout * SLOWDOWN:g} s waiting for {what}")
        time.sleep(interval)


def encode(value):
    """A value as the program must send it: UTF-8, every byte outside RFC 3986's
    unreserved characters as %XX."""
    return urllib.parse.quote(value, safe="-._~", encoding="utf-8")


def trim_spaces(text):
    return text.strip(" ")


def without_attempt(path):
    """An upload's address without the attempt the program sends after the upload's own
    values (aid, ex, en, sol): what an older server reads."""
    return path.split("&aid=", 1)[0]


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


# ---------------------------------------------------------------------------
# The test's frame: temp folder, processes, a screenshot on failure.

class Case:
    """One test run: a fresh temp folder, everything started is stopped at the end, and a
    failure leaves a screenshot and the logs in the folder, which is then kept."""

    def __init__(self, name):
        parser = argparse.ArgumentParser()
        parser.add_argument("--bin-dir", required=True)
        parser.add_argument("--source-dir", required=True)
        parser.add_argument("--keep", action="store_true", help="keep the temp folder")
        parser.add_argument("--verdict-style", choices=("boxes", "inline"), default="boxes",
                            help="the VerdictStyle setting of every program the test starts")
        self.args = parser.parse_args()
        self.name = name
        self.bin_dir = os.path.abspath(self.args.bin_dir)
        self.source_dir = os.path.abspath(self.args.source_dir)
        self.folder = tempfile.mkdtemp(prefix=f"tamreen-e2e-{name}-")
        self.display = None
        self._cleanups = []
        self.started = time.monotonic()

    def path(self, *parts):
        return os.path.join(self.folder, *parts)

    def on_exit(self, action):
        self._cleanups.append(action)

    def log(self, text):
        print(f"[{time.monotonic() - self.started:6.2f}s] {text}", flush=True)

    def run(self, body):
        code = 0
        try:
            for tool in ("Xvfb", "xdotool", "import"):
                check(shutil.which(tool), f"{tool} is missing (./test.sh installs it)")
            self.display = Display(self)
            body(self)
            self.log("passed")
        except Skipped as s:
            print(f"SKIPPED: {s}", flush=True)
            code = SKIP
        except Exception as e:  # noqa: BLE001 - every failure is reported the same way
            code = 1
            print(f"FAILED: {e}", flush=True)
            if not isinstance(e, Failure):
                traceback.print_exc()
            if self.display:
                shot = self.path("failure.png")
                self.display.screenshot(shot)
                print(f"screenshot: {shot}", flush=True)
        finally:
            for action in reversed(self._cleanups):
                try:
                    action()
                except Exception:  # noqa: BLE001
                    traceback.print_exc()
            if code == 1 or self.args.keep:
                print(f"test folder kept: {self.folder}", flush=True)
            else:
                shutil.rmtree(self.folder, ignore_errors=True)
        self.log(f"took {time.monotonic() - self.started:.1f} s")
        sys.exit(code)


def stop_process(process, timeout=5):
    if process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait(timeout)


# ---------------------------------------------------------------------------
# X: the display, windows, keys, pictures.

class Display:
    def __init__(self, case, screen=SCREEN):
        self.case = case
        self.screen = screen
        read_end, write_end = os.pipe()
        log = open(case.path("xvfb.log"), "wb")
        # -displayfd: Xvfb picks a free display number itself and tells it.
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-noreset",
             "-screen", "0", f"{screen[0]}x{screen[1]}x24"],
            pass_fds=(write_end,), stdout=log, stderr=subprocess.STDOUT)
        os.close(write_end)
        case.on_exit(lambda: stop_process(self.process))
        number = b""
        end = patience(15)
        os.set_blocking(read_end, False)
        while not number.endswith(b"\n"):
            check(self.process.poll() is None, "Xvfb ended at start (see xvfb.log)")
            check(time.monotonic() < end, "Xvfb did not start within 15 s")
            try:
                chunk = os.read(read_end, 16)
            except BlockingIOError:
                chunk = b""
            number += chunk
            if not chunk:
                time.sleep(0.02)
        os.close(read_end)
        self.name = ":" + number.decode().strip()
        self.keyboard = None
        case.log(f"Xvfb on display {self.name}")
        # The pointer stays off every window, so nothing is drawn hovered.
        self.xdotool("mousemove", str(screen[0] - 1), str(screen[1] - 1))

    def env(self):
        env = dict(os.environ)
        env["DISPLAY"] = self.name
        env.setdefault("LANG", "C.UTF-8")
        return env

    def xdotool(self, *args, timeout=10):
        result = subprocess.run(["xdotool", *args], env=self.env(), capture_output=True, text=True,
                                timeout=timeout)
        return result

    def windows(self, pid, title_pattern):
        """Visible windows of process `pid` whose title matches the regular expression."""
        r = self.xdotool("search", "--all", "--onlyvisible", "--pid", str(pid), "--name", title_pattern)
        return [int(w) for w in r.stdout.split()]

    def wait_window(self, pid, title_pattern, timeout=15, what=None):
        what = what or f"a window titled {title_pattern!r}"
        # Polled rather than xdotool's --sync: a search that meets a window being
        # destroyed (a message box just closed) can end at once with nothing found.
        deadline = patience(timeout)
        while True:
            found = self.windows(pid, title_pattern)
            if found:
                return found[0]
            if time.monotonic() > deadline:
                raise Failure(f"timed out after {timeout * SLOWDOWN:g} s waiting for {what}")
            time.sleep(0.05)

    def wait_gone(self, pid, title_pattern, timeout=10, what="the window to close"):
        poll(lambda: not self.windows(pid, title_pattern), timeout, what)

    def focus(self, window):
        # No window manager: the test gives the input focus itself.
        self.xdotool("windowfocus", "--sync", str(window), timeout=10)

    def key(self, *keys):
        r = self.xdotool("key", "--delay", "40", *keys)
        check(r.returncode == 0, f"xdotool key {keys}: {r.stderr.strip()}")

    def type(self, text):
        if self.keyboard is None:
            self.keyboard = Keyboard(self.name)
            self.case.on_exit(self.keyboard.close)
        self.keyboard.type(text)

    def geometry(self, window):
        r = self.xdotool("getwindowgeometry", "--shell", str(window))
        values = dict(line.split("=", 1) for line in r.stdout.split() if "=" in line)
        check("X" in values, f"no geometry for window {window}: {r.stderr.strip()}")
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def capture(self, window, crop=None):
        """The window's pixels as a PPM picture (bytes), or None if the window is gone.
        `crop` is (x, y, width, height) inside the window."""
        args = ["import", "-window", str(window)]
        if crop:
            x, y, w, h = crop
            args += ["-crop", f"{w}x{h}+{x}+{y}", "+repage"]
        r = subprocess.run(args + ["ppm:-"], env=self.env(), capture_output=True, timeout=15)
        if r.returncode != 0 or not r.stdout.startswith(b"P6"):
            return None
        return r.stdout

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env(), capture_output=True, timeout=15)


class Keyboard:
    """Types text with XTest on keys of its own: each character gets a free keycode once,
    and keeps it. (xdotool type rebinds a spare key for every character outside the
    keymap, Arabic letters included, and a program under load that reads the keymap
    late then sees another character than the one typed.)"""

    def __init__(self, display_name):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
        self.x11.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int,
                                                 ctypes.POINTER(ctypes.c_int)]
        self.x11.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                    ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
        self.x11.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                              ctypes.POINTER(ctypes.c_int)]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x11.XFree.argtypes = [ctypes.c_void_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(display_name.encode())
        check(self.display, f"cannot open display {display_name}")
        low, high = ctypes.c_int(), ctypes.c_int()
        self.x11.XDisplayKeycodes(self.display, ctypes.byref(low), ctypes.byref(high))
        per = ctypes.c_int()
        count = high.value - low.value + 1
        symbols = self.x11.XGetKeyboardMapping(self.display, low.value, count, ctypes.byref(per))
        self.free = [low.value + i for i in range(count)
                     if all(symbols[i * per.value + j] == 0 for j in range(per.value))]
        self.x11.XFree(symbols)
        self.keys = {}

    def _key(self, character):
        if character not in self.keys:
            check(self.free, "no free keycode left to type with")
            code = ord(character)
            keysym = code if 0x20 <= code <= 0x7E or 0xA0 <= code <= 0xFF else 0x01000000 | code
            keycode = self.free.pop()
            self.x11.XChangeKeyboardMapping(self.display, keycode, 1, (ctypes.c_ulong * 1)(keysym), 1)
            self.x11.XSync(self.display, 0)
            self.keys[character] = keycode
        return self.keys[character]

    def type(self, text):
        keycodes = [self._key(c) for c in text]
        # The new keys are bound before the first press, and never change while typing.
        time.sleep(0.2)
        for keycode in keycodes:
            self.xtst.XTestFakeKeyEvent(self.display, keycode, 1, 0)
            self.xtst.XTestFakeKeyEvent(self.display, keycode, 0, 0)
            self.x11.XSync(self.display, 0)
            time.sleep(0.03)

    def close(self):
        if self.display:
            self.x11.XCloseDisplay(self.display)
            self.display = None


def save_ppm(picture, path):
    with open(path, "wb") as f:
        f.write(picture)


def ppm_pixels(picture):
    """The pixel bytes of a P6 picture."""
    header_end = 0
    fields = 0
    while fields < 4:
        while picture[header_end:header_end + 1].isspace():
            header_end += 1
        while not picture[header_end:header_end + 1].isspace():
            header_end += 1
        fields += 1
    return picture[header_end + 1:]


def ppm_is_plain(picture):
    """True when every pixel has one colour: a window not painted yet."""
    header_end = 0
    fields = 0
    # P6 <w> <h> <max> then one whitespace byte, then the pixels.
    while fields < 4:
        while picture[header_end:header_end + 1].isspace():
            header_end += 1
        while not picture[header_end:header_end + 1].isspace():
            header_end += 1
        fields += 1
    pixels = picture[header_end + 1:]
    return pixels == pixels[:3] * (len(pixels) // 3)


# ---------------------------------------------------------------------------
# The program.

class Program:
    """A copy of build/bin/tamreen with its settings.ini and skill files in a folder of
    its own (the program keeps ser.mdb and takes its single-copy lock by that folder)."""

    def __init__(self, case, name, server_base, settings=None, display=None):
        self.case = case
        self.display = display or case.display
        self.folder = case.path(name)
        os.makedirs(self.folder)
        for file in ("tamreen", "settings.ini", "مهارات.mdb", "مهارات4.mdb"):
            source = os.path.join(case.bin_dir, file)
            check(os.path.exists(source), f"{source} is missing: build the program first")
            shutil.copy2(source, self.folder)
        settings = {"VerdictStyle": case.args.verdict_style, **(settings or {})}
        self._edit_settings(settings)
        self.server_base = server_base
        home = case.path("home")
        self.environment = self.display.env()
        self.environment.update({
            "QT_QPA_PLATFORM": "xcb",  # test.sh runs everything else offscreen
            "HOME": home,
            "XDG_CONFIG_HOME": os.path.join(home, "config"),
            "XDG_CACHE_HOME": os.path.join(home, "cache"),
            "XDG_RUNTIME_DIR": os.path.join(home, "runtime"),
            "NO_AT_BRIDGE": "1",
        })
        os.makedirs(self.environment["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        self.processes = []

    def _edit_settings(self, changes):
        path = os.path.join(self.folder, "settings.ini")
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
        for key, value in changes.items():
            line = f"{key}={value}"
            for i, old in enumerate(lines):
                if old.split("=", 1)[0].strip() == key:
                    lines[i] = line
                    break
            else:
                lines.insert(lines.index("[General]") + 1, line)
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")

    def start(self, *arguments):
        n = len(self.processes)
        out = open(os.path.join(self.folder, f"run{n}.log"), "wb")
        process = subprocess.Popen(
            [os.path.join(self.folder, "tamreen"), "--server-base", self.server_base, *arguments],
            cwd=self.case.folder, env=self.environment, stdout=out, stderr=subprocess.STDOUT)
        self.processes.append(process)
        self.case.on_exit(lambda: stop_process(process))
        return process

    def login_window(self, process, timeout=15):
        window = self.display.wait_window(process.pid, "^Form1$", timeout, "the login window Form1")
        self.display.focus(window)
        return window


def message_boxes(display, process):
    return display.windows(process.pid, "^" + PROGRAM_TITLE + "$")


class MessageReader:
    """Tells which known text a message box shows, by comparing its pixels with boxes
    of those texts drawn by the program itself: a second copy signs in against a
    server whose refusal answers are exactly those texts, and each box is kept."""

    def __init__(self, case, texts):
        self.case = case
        self.display = case.display
        self.pictures = {}
        server = RecordingServer(case, {"/mmxx/login.php": list(texts), "/aaxx/msg.php": ""})
        program = Program(case, "reference-messages", server.base)
        process = program.start()
        window = program.login_window(process)
        for text in texts:
            self.display.focus(window)
            self.display.key("Return")  # Enter in Text4 presses دخول
            box = self.display.wait_window(process.pid, "^" + PROGRAM_TITLE + "$", 10,
                                           f"the refusal box of {text!r}")
            self.pictures[text] = self._steady(box, text)
            self.display.key("Return")
            self.display.wait_gone(process.pid, "^" + PROGRAM_TITLE + "$", 10, "the refusal box to close")
        stop_process(process)
        server.stop()
        self.verdict_pictures = {}
        if CORRECT in texts or WRONG in texts:
            self._verdict_references()
        for a in texts:
            for b in texts:
                check(a == b or self.pictures[a] != self.pictures[b],
                      f"the boxes of {a!r} and {b!r} look the same: the pictures cannot tell them apart")

    def _verdict_references(self):
        """The verdict boxes are drawn large and in colour: their references come from
        real verdicts, on the angle classification (a fixed key: coz(0), coz(1), coz(2)
        expect their entries 0, 1, 2) opened without signing in."""
        ok = {f"/mx/{kind}23.php": "OK" for kind in ("up", "kp")}
        server = RecordingServer(self.case, {**ok, "/aaxx/p.php": "", "/aaxx/k.php": "", "/aaxx/msg.php": ""})
        program = Program(self.case, "reference-verdicts", server.base, settings={"VerdictStyle": "boxes"})
        process = program.start("--open", "1:6")
        d = self.display
        window = d.wait_window(process.pid, "^" + PRACTICE_TITLE + "$", 15, "the practice window")

        def close(box):
            d.focus(box)
            d.key("Return")
            poll(lambda: box not in message_boxes(d, process), 10, "the box to close")

        def verdict(text):
            box = d.wait_window(process.pid, "^" + PROGRAM_TITLE + "$", 10, f"the verdict box of {text!r}")
            self.verdict_pictures[text] = self._steady(box, text)
            close(box)
            close(d.wait_window(process.pid, "^" + PROGRAM_TITLE + "$", 10, "the saved message"))
            d.focus(window)

        # The focus starts in coz(0): Return moves on twice, then confirms nothing chosen.
        d.focus(window)
        d.key("Return", "Return", "Return")
        verdict(WRONG)
        d.key("shift+Tab", "shift+Tab", "Down", "Tab", "Down", "Down", "Tab", "Down", "Down", "Down", "Return")
        verdict(CORRECT)
        stop_process(process)
        server.stop()

    def _steady(self, window, text):
        previous = None
        end = patience(10)
        while time.monotonic() < end:
            time.sleep(0.15)
            picture = self.display.capture(window)
            if picture and picture == previous and not ppm_is_plain(picture):
                save_ppm(picture, self.case.path(f"reference-{len(self.pictures)}.ppm"))
                return picture
            previous = picture
        raise Failure(f"the reference box of {text!r} never settled")

    def read(self, window, timeout=10):
        """The known text the box `window` shows; fails if it shows none of them."""
        picture = None
        end = patience(timeout)
        while time.monotonic() < end:
            picture = self.display.capture(window)
            for text, reference in self.pictures.items():
                if picture == reference:
                    return text
            for text, reference in self.verdict_pictures.items():
                if picture == reference:
                    return text
            time.sleep(0.1)
        path = self.case.path(f"unknown-message-{window}.ppm")
        if picture:
            save_ppm(picture, path)
        raise Failure(f"the message box shows none of {list(self.pictures)} (its picture: {path})")


def next_message(display, reader, process, timeout=15):
    """Waits for the next message box of `process`, reads it, presses OK (Enter) and
    waits for it to close. Returns its text."""
    box = display.wait_window(process.pid, "^" + PROGRAM_TITLE + "$", timeout, "a message box")
    text = reader.read(box)
    display.focus(box)
    display.key("Return")
    poll(lambda: box not in message_boxes(display, process), 10, f"the box {text!r} to close")
    return text


def expect_no_message(display, reader, process, seconds):
    """Fails if `process` shows a message box within `seconds`."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        boxes = message_boxes(display, process)
        if boxes:
            raise Failure(f"an unexpected message: {reader.read(boxes[0])!r}")
        time.sleep(0.1)


# ---------------------------------------------------------------------------
# Servers.

HANG = object()  # an answer that never comes


class RecordingServer:
    """Answers from a table and records every request path, exactly as received, in order.

    `answers` maps a path ("/mmxx/login.php") to a text, to a list of texts given one per
    request (the last one repeats), or to HANG. Unknown paths get 404."""

    def __init__(self, case, answers, port=0):
        self.requests = []
        self.answers = {k: (list(v) if isinstance(v, list) else v) for k, v in answers.items()}
        self._lock = threading.Lock()
        self._stopping = threading.Event()
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.0"

            def do_GET(self):
                with server._lock:
                    server.requests.append(self.path)
                    answer = server._answer(self.path.split("?", 1)[0])
                if answer is HANG:
                    server._stopping.wait(60)
                    return
                if answer is None:
                    self.send_error(404)
                    return
                body = answer.encode("utf-8")
                self.send_response(200)
                self.send_header("Content-Type", "text/html; charset=utf-8")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args):
                pass

        class Server(http.server.ThreadingHTTPServer):
            daemon_threads = True
            block_on_close = False  # a hanging answer must not hold up the end

        self.httpd = Server(("127.0.0.1", port), Handler)
        self.port = self.httpd.server_address[1]
        self.base = f"http://127.0.0.1:{self.port}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()
        case.on_exit(self.stop)

    def _answer(self, path):
        answer = self.answers.get(path)
        if isinstance(answer, list):
            return answer.pop(0) if len(answer) > 1 else answer[0]
        return answer

    def log(self):
        with self._lock:
            return list(self.requests)

    def stop(self):
        if self._stopping.is_set():
            return
        self._stopping.set()
        self.httpd.shutdown()
        self.httpd.server_close()


def postgres_database(case):
    """A fresh database in the test cluster named by TAMREEN_TEST_PG_CLUSTER, as a URI
    for --db; None when no cluster is given (the database is then an SQLite file)."""
    cluster = os.environ.get("TAMREEN_TEST_PG_CLUSTER")
    if not cluster:
        return None
    with open(os.path.join(cluster, "uri")) as f:
        admin = f.read().strip()
    name = "e2e_" + "".join(c if c.isalnum() else "_" for c in case.name.lower()) + f"_{os.getpid()}"
    r = subprocess.run(["psql", "-q", "-v", "ON_ERROR_STOP=1", admin, "-c",
                        f"CREATE DATABASE {name} ENCODING 'UTF8' TEMPLATE template0"],
                       capture_output=True, text=True, timeout=60)
    check(r.returncode == 0, f"CREATE DATABASE {name}: {r.stderr.strip()}")
    return admin.replace("/postgres?", f"/{name}?", 1)


class SkillsServer:
    """The real tamreen-server with a database of its own: an SQLite file, or a fresh
    PostgreSQL database when the test runs against the test cluster."""

    def __init__(self, case):
        self.case = case
        self.binary = os.path.join(case.bin_dir, "tamreen-server")
        if not os.access(self.binary, os.X_OK):
            raise Skipped(f"{self.binary} is not built")
        self.db = postgres_database(case) or case.path("skills.db")
        self.process = None

    def add_student(self, name, password, half):
        r = subprocess.run([self.binary, "add-student", "--db", self.db, "--name", name, "--half", str(half)],
                           input=password + "\n", capture_output=True, text=True, timeout=30)
        check(r.returncode == 0, f"add-student failed: {r.stderr.strip()}")

    def start(self):
        port_file = self.case.path("server.port")
        log = open(self.case.path("server.log"), "wb")
        self.process = subprocess.Popen(
            [self.binary, "serve", "--db", self.db, "--listen", "127.0.0.1:0", "--port-file", port_file,
             "--access-log", self.case.path("access.log")], stdout=log, stderr=subprocess.STDOUT)
        self.case.on_exit(lambda: stop_process(self.process))

        def port():
            check(self.process.poll() is None, "tamreen-server ended at start (see server.log)")
            if os.path.exists(port_file):
                with open(port_file) as f:
                    return f.read().strip()
            return None
        self.base = f"http://127.0.0.1:{poll(port, 15, 'the skills server to listen')}/"

    def get(self, path_and_query):
        with urllib.request.urlopen(self.base + path_and_query, timeout=10) as r:
            return trim_spaces(r.read().decode("utf-8"))

    def upload(self, kind, skill, name, password, count):
        """Brings a count up to `count`: the server takes a count only as the stored one
        plus one, so it is raised one verdict at a time."""
        script = {"correct": "up", "wrong": "kp"}[kind]
        held = self.counts(kind, name, password)[skill]
        check(held <= count, f"{kind} count {held} of skill {skill} is above {count}")
        for value in range(held + 1, count + 1):
            answer = self.get(f"mx/{script}{skill}.php?&username={encode(name)}&password={encode(password)}"
                              f"&st_na={encode(name)}&co0={value}")
            check(answer == "OK", f"the server did not store {kind} count {value} of skill {skill}: {answer!r}")

    def counts(self, kind, name, password):
        """The server's count list of one kind, as integers (missing pieces are 0)."""
        script = {"correct": "p", "wrong": "k"}[kind]
        answer = self.get(f"aaxx/{script}.php?&st_na={encode(name)}&password={encode(password)}")
        pieces = [int(p) if p.strip() else 0 for p in answer.split("---")] if answer else []
        return pieces + [0] * (101 - len(pieces))


# ---------------------------------------------------------------------------
# The practice window.

# The row of the two counters ls and lk with their captions, in window coordinates:
# below the skill list (and its focus frame), above the exercise panels and right of
# Form3's exit button (whose look follows the focus); the same on Form3 and Form5.
COUNTER_ROW = (120, 102, 38)


def counter_row(display, window):
    x, y, h = COUNTER_ROW
    picture = display.capture(window, (x, y, display.geometry(window)[2] - x, h))
    check(picture, "cannot capture the practice window")
    return picture


def missing_panels(case, half, positions):
    """Whether the panels of list positions 0..max(positions) are in the source: the
    screen lists its panels in the dispatch order, so a panel missing before position p
    would move the one at p."""
    names = {
        "first_half": ["read_write_fractions", "equivalent_fractions", "order_fractions",
                       "add_subtract_fractions", "fraction_word_problems", "angle_classification",
                       "triangle_classification", "parallel_lines", "quadrilateral_properties"],
        "second_half": ["multiply_fractions", "divide_fractions", "fraction_division_problem", "mixed_numbers",
                        "mixed_number_problems", "angle_measure", "triangle_construction", "write_decimals",
                        "place_value", "order_numbers", "rounding", "add_subtract_numbers"],
    }[half]
    missing = [n for n in names[:max(positions) + 1]
               if not os.path.exists(os.path.join(case.source_dir, "src", "skills", half, f"{n}_panel.h"))]
    return missing


def sign_in(display, program, process, name, password):
    """Types the name and password into Form1 (the focus starts in Text4) and presses دخول
    with Tab, Tab, Space; returns the practice window."""
    program.login_window(process)
    display.type(name)
    display.key("Tab")
    display.type(password)
    display.key("Tab", "space")
    window = display.wait_window(process.pid, "^" + PRACTICE_TITLE + "$", 20, "the practice window")
    return window


class Practice:
    """A student of the real skills server on the practice window of their half, with the
    server's counts of two skills set beforehand: the skill the test practises, at list
    position `position`, and a reference skill at `reference_position` that holds the
    counts the practised one must end with. The reference skill's counter row is the
    picture of those numbers as the screen draws them."""

    def __init__(self, case, half, name, password, position, reference_position, start_counts, end_counts):
        panels = "first_half" if half == 1 else "second_half"
        missing = missing_panels(case, panels, [position, reference_position])
        if missing:
            raise Skipped(f"exercise panels not in the source yet: {', '.join(missing)}")
        self.case, self.display = case, case.display
        self.name, self.password = name, password
        offset = 18 if half == 1 else 17
        self.skill, self.reference_skill = offset + position, offset + reference_position
        self.reader = MessageReader(case, [CORRECT, WRONG, SAVED])

        self.server = SkillsServer(case)
        self.server.add_student(name, password, half)
        self.server.start()
        for kind, count in zip(("correct", "wrong"), start_counts):
            self.server.upload(kind, self.skill, name, password, count)
        for kind, count in zip(("correct", "wrong"), end_counts):
            self.server.upload(kind, self.reference_skill, name, password, count)
        self.end_counts = end_counts

        self.program = Program(case, "app", self.server.base)
        self.process = self.program.start()
        self.window = sign_in(self.display, self.program, self.process, name, password)
        case.log(f"signed in; the practice window is {self.window}")

        # The focus starts in the skill list Co, at position 0; arrows move it, and each
        # move selects (the counters follow).
        self.display.key(*["Down"] * reference_position)
        self.reference_row = self._settled_row()
        steps = position - reference_position
        self.display.key(*(["Down"] * steps if steps > 0 else ["Up"] * -steps))
        self.start_row = self._settled_row()
        check(self.start_row != self.reference_row,
              f"the counters of skill {self.skill} ({start_counts}) look like those of skill "
              f"{self.reference_skill} ({end_counts})")
        save_ppm(self.reference_row, case.path("counters-reference.ppm"))
        save_ppm(self.start_row, case.path("counters-start.ppm"))

    def _settled_row(self):
        previous = None
        end = patience(5)
        while time.monotonic() < end:
            time.sleep(0.15)
            row = counter_row(self.display, self.window)
            if row == previous:
                return row
            previous = row
        raise Failure("the counters never settled")

    def confirm(self, expected_messages):
        """Presses Space on the focused confirm button and closes the messages, which must
        be `expected_messages` in this order; then gives the practice window the focus back.
        In the inline verdict style the verdict and "saved" come as no box at all."""
        if self.case.args.verdict_style == "inline":
            expected_messages = [m for m in expected_messages if m not in (CORRECT, WRONG, SAVED)]
        self.display.key("space")
        got = []
        for _ in expected_messages:
            got.append(next_message(self.display, self.reader, self.process))
        check(got == list(expected_messages), f"messages {got}, expected {list(expected_messages)}")
        if self.case.args.verdict_style == "inline":
            expect_no_message(self.display, self.reader, self.process, 1.5)
        check(self.process.poll() is None, "the program ended")
        self.display.focus(self.window)

    def check_counts(self):
        """The server holds the end counts, the counters show them, and the reference skill
        kept its own."""
        correct = self.server.counts("correct", self.name, self.password)
        wrong = self.server.counts("wrong", self.name, self.password)
        held = (correct[self.skill], wrong[self.skill])
        check(held == tuple(self.end_counts), f"the server holds {held} for skill {self.skill}, "
              f"expected {tuple(self.end_counts)}")
        reference = (correct[self.reference_skill], wrong[self.reference_skill])
        check(reference == tuple(self.end_counts), f"skill {self.reference_skill} changed to {reference}")
        row = self._settled_row()
        save_ppm(row, self.case.path("counters-end.ppm"))
        check(row != self.start_row, "the counters still show the counts from before")
        check(row == self.reference_row,
              f"the counters do not show {tuple(self.end_counts)} (pictures: counters-*.ppm)")
