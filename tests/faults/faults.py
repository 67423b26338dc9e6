"""What the fault tests add to the end-to-end harness (tests/e2e/e2e.py, imported, not
copied): a proxy that puts faults between the real program and the real skills server,
the real server killed and restarted, message boxes of answers given as raw bytes, and
the counters read against rows the same window drew of known counts."""

import http.server
import os
import signal
import subprocess
import sys
import threading
import time
import urllib.error
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import e2e  # noqa: E402
from e2e import (PROGRAM_TITLE, Failure, patience, MessageReader, Program, SkillsServer, check, counter_row,  # noqa: E402
                 encode, sign_in, stop_process)

# ---------------------------------------------------------------------------
# Faults.

FORWARD = "forward"          # to the real server, its answer back unchanged
DROP = "drop"                # the connection closed without an answer (a server gone)
HANG = "hang"                # the request taken, never answered (the time-out)
KILL_BEFORE = "kill-before"  # the real server killed as the request arrives: no answer
KILL_AFTER = "kill-after"    # forwarded, the server killed, then its answer sent back


class Answer:
    """An answer of the proxy's own instead of the server's: raw bytes and a status."""

    def __init__(self, body, status=200, content_type="text/html; charset=utf-8"):
        self.body, self.status, self.content_type = body, status, content_type

    def __repr__(self):
        return f"Answer({len(self.body)} bytes, {self.status})"


def html_error_page(status=502):
    """The page a web server or proxy in front of the skills server answers with."""
    reason = {500: "Internal Server Error", 502: "Bad Gateway", 503: "Service Unavailable"}[status]
    return (f"<html>\r\n<head><title>{status} {reason}</title></head>\r\n<body>\r\n"
            f"<center><h1>{status} {reason}</h1></center>\r\n<hr><center>nginx</center>\r\n"
            "</body>\r\n</html>\r\n").encode()


def binary_bytes(size=4096):
    """Bytes of every value, NUL and control bytes and bytes that are not UTF-8 included,
    the same on every run."""
    return bytes((i * 167 + (i >> 8) * 13) % 256 for i in range(size))


def ten_megabytes():
    """10 MB of text: Arabic and Latin words, digits, separators, no line ends."""
    word = "مرحبا 123---456 hello ".encode()
    return (word * (10_000_000 // len(word) + 1))[:10_000_000]


class Expectations:
    """Checks gathered so that every case still runs: `finish()` fails once at the end,
    naming each that did not hold."""

    def __init__(self, case):
        self.case = case
        self.seen = []

    def expect(self, condition, message):
        if not condition:
            self.seen.append(message)
            self.case.log(f"NOT AS EXPECTED: {message}")

    def finish(self):
        check(not self.seen, "not as expected:\n  " + "\n  ".join(self.seen))


# ---------------------------------------------------------------------------
# The real server, killed and restarted.

class RealServer(SkillsServer):
    """The real tamreen-server (e2e.SkillsServer), which can also be killed with SIGKILL
    and started again on the same database."""

    def start(self):
        port_file = self.case.path("server.port")
        if os.path.exists(port_file):
            os.remove(port_file)  # or the restart would read the old port
        super().start()

    def kill(self):
        if self.process and self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
            self.process.wait(10)

    def restart(self):
        self.kill()
        self.start()

    def held(self, name, password, skill):
        """(correct, wrong) of one skill as the server holds them, asked directly."""
        return (self.counts("correct", name, password)[skill], self.counts("wrong", name, password)[skill])


# ---------------------------------------------------------------------------
# The proxy.

class FaultProxy:
    """Stands between the program and the real server on a loopback port of its own.
    Each request is forwarded unless a fault is planned for its path: `next(path, ...)`
    plans faults for the next requests of that path, one each; `every(path, fault)`
    for all of them until `clear()`. Every request path is recorded as received."""

    def __init__(self, case, server=None, port=0):
        self.case = case
        self.server = server  # a RealServer, or None: then every answer must be planned
        self.requests = []
        self._next = {}
        self._every = {}
        self._lock = threading.Lock()
        self._stopping = threading.Event()
        proxy = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.0"

            def do_GET(self):
                fault = proxy._take(self.path)
                if fault == HANG:
                    proxy._stopping.wait(120)
                    self.close_connection = True
                    return
                if fault == DROP:
                    self.close_connection = True
                    return
                if fault == KILL_BEFORE:
                    proxy.server.kill()
                    self.close_connection = True  # nothing listens any more
                    return
                if isinstance(fault, Answer):
                    self._send(fault.status, fault.content_type, fault.body)
                    return
                answer = proxy._forward(self.path)
                if answer is None:  # the server is down: so is the connection
                    self.close_connection = True
                    return
                if fault == KILL_AFTER:
                    proxy.server.kill()
                self._send(*answer)

            def _send(self, status, content_type, body):
                self.send_response(status)
                self.send_header("Content-Type", content_type)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                try:
                    self.wfile.write(body)
                except (BrokenPipeError, ConnectionResetError):
                    pass  # the program stopped reading (a body past its limit)

            def log_message(self, *args):
                pass

        class Server(http.server.ThreadingHTTPServer):
            daemon_threads = True
            block_on_close = False

        self.httpd = Server(("127.0.0.1", port), Handler)
        self.port = self.httpd.server_address[1]
        self.base = f"http://127.0.0.1:{self.port}/"
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()
        case.on_exit(self.stop)

    def _take(self, full_path):
        path = full_path.split("?", 1)[0]
        with self._lock:
            self.requests.append(full_path)
            queue = self._next.get(path)
            if queue:
                return queue.pop(0)
            return self._every.get(path, FORWARD)

    def _forward(self, full_path):
        if self.server is None:
            return None
        try:
            with urllib.request.urlopen(self.server.base + full_path.lstrip("/"), timeout=30) as r:
                return r.status, r.headers.get("Content-Type", "text/plain"), r.read()
        except urllib.error.HTTPError as e:
            return e.code, e.headers.get("Content-Type", "text/plain"), e.read()
        except (urllib.error.URLError, ConnectionError, OSError):
            return None

    def next(self, path, *faults):
        with self._lock:
            self._next.setdefault(path, []).extend(faults)

    def every(self, path, fault):
        with self._lock:
            self._every[path] = fault

    def clear(self):
        with self._lock:
            self._next.clear()
            self._every.clear()

    def log(self):
        with self._lock:
            return list(self.requests)

    def since(self, count):
        return self.log()[count:]

    def stop(self):
        if self._stopping.is_set():
            return
        self._stopping.set()
        self.httpd.shutdown()
        self.httpd.server_close()


# ---------------------------------------------------------------------------
# The program with a read-only folder.

class ReadOnlyProgram(Program):
    """A Program (e2e.py) whose folder it cannot write: the folder and its files are
    read-only, and as root it runs without the capabilities that ignore file modes.
    The harness's own run logs are made beforehand and stay writable."""

    DROP_CAPS = ["setpriv", "--bounding-set", "-dac_override,-dac_read_search",
                 "--inh-caps", "-dac_override,-dac_read_search", "--"]

    def lock(self, starts=4):
        for n in range(starts):
            open(os.path.join(self.folder, f"run{n}.log"), "wb").close()
        for file in os.listdir(self.folder):
            path = os.path.join(self.folder, file)
            if not file.startswith("run"):
                os.chmod(path, os.stat(path).st_mode & ~0o222)
        os.chmod(self.folder, 0o555)
        self.case.on_exit(lambda: os.chmod(self.folder, 0o755))

    def start(self):
        n = len(self.processes)
        out = open(os.path.join(self.folder, f"run{n}.log"), "wb")
        prefix = self.DROP_CAPS if os.geteuid() == 0 else []
        process = subprocess.Popen(
            prefix + [os.path.join(self.folder, "tamreen"), "--server-base", self.server_base],
            cwd=self.case.folder, env=self.environment, stdout=out, stderr=subprocess.STDOUT)
        self.processes.append(process)
        self.case.on_exit(lambda: stop_process(process))
        return process


def as_user(program, name):
    """Makes the next starts of `program` run as another user of the machine: a home,
    configuration folder (where the key of remembered passwords lives) and runtime
    folder of their own."""
    home = program.case.path(f"home-{name}")
    program.environment.update({
        "HOME": home,
        "XDG_CONFIG_HOME": os.path.join(home, "config"),
        "XDG_CACHE_HOME": os.path.join(home, "cache"),
        "XDG_RUNTIME_DIR": os.path.join(home, "runtime"),
    })
    os.makedirs(program.environment["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)


# ---------------------------------------------------------------------------
# Message boxes of raw answers.

class ByteMessageReader(MessageReader):
    """MessageReader (e2e.py) for answers given as raw bytes: `answers` maps a label to
    the bytes a server answers; read() returns the label of the box shown. The reference
    boxes are drawn by a copy of the program whose login gets exactly those bytes, so
    any other place that shows such an answer must show the same box."""

    def __init__(self, case, answers, folder="reference-messages"):
        self.case = case
        self.display = case.display
        self.pictures = {}
        server = FaultProxy(case)
        server.every("/aaxx/msg.php", Answer(b""))
        server.next("/mmxx/login.php", *[Answer(body) for body in answers.values()])
        program = Program(case, folder, server.base)
        process = program.start()
        window = program.login_window(process)
        for label in answers:
            self.display.focus(window)
            self.display.key("Return")  # Enter in Text4 presses دخول
            box = self.display.wait_window(process.pid, "^" + PROGRAM_TITLE + "$", 15, f"the box of {label!r}")
            self.pictures[label] = self._steady(box, label)
            self.display.focus(box)
            self.display.key("Return")
            self.display.wait_gone(process.pid, "^" + PROGRAM_TITLE + "$", 10, f"the box of {label!r} to close")
        stop_process(process)
        server.stop()
        # The verdicts are drawn large and in colour: their references come from real ones.
        self.verdict_pictures = {}
        if e2e.CORRECT in answers or e2e.WRONG in answers:
            self._verdict_references()
        labels = list(answers)
        for i, a in enumerate(labels):
            for b in labels[i + 1:]:
                check(self.pictures[a] != self.pictures[b], f"the boxes of {a!r} and {b!r} look the same")


def texts(*strings):
    """Labels and answers for ByteMessageReader of plain texts."""
    return {s: s.encode() for s in strings}


# ---------------------------------------------------------------------------
# A practice window against the real server through the proxy.

class Practice:
    """A first-half student of the real server on Form3, through a FaultProxy, with
    their counts of skill `skill` set beforehand; and rows of the two counters as the
    window draws them for known counts, from other skills whose counts were set to those
    numbers. `shows()` says which known counts the counters show now."""

    OFFSET = 18

    def __init__(self, case, name, password, position, start, known, timeout):
        self.case, self.display = case, case.display
        self.name, self.password = name, password
        self.position = position
        self.skill = self.OFFSET + position
        self.server = RealServer(case)
        self.server.add_student(name, password, 1)
        self.server.start()
        self._set(self.skill, start)
        others = [p for p in range(9) if p != position]
        check(len(known) <= len(others), "more known counts than skills to show them")
        places = dict(zip(others, known))
        for p, counts in places.items():
            self._set(self.OFFSET + p, counts)
        self.proxy = FaultProxy(case, self.server)
        self.program = Program(case, "app", self.proxy.base, {"RequestTimeoutSeconds": timeout})
        self.process = self.program.start()
        self.window = sign_in(self.display, self.program, self.process, name, password)

        # The focus starts in Co at position 0; each arrow selects.
        self.rows = {}
        at = 0
        for p in sorted(places):
            self._move(p - at)
            at = p
            self.rows[places[p]] = self.settled_row()
        self._move(position - at)
        pictures = list(self.rows.values())
        check(len(set(pictures)) == len(pictures), "two different counts look the same on the counters")

    def _move(self, steps):
        if steps:
            self.display.key(*(["Down"] * steps if steps > 0 else ["Up"] * -steps))

    def _set(self, skill, counts):
        for kind, count in zip(("correct", "wrong"), counts):
            self.server.upload(kind, skill, self.name, self.password, count)

    def settled_row(self):
        previous = None
        end = patience(5)
        while time.monotonic() < end:
            time.sleep(0.15)
            row = counter_row(self.display, self.window)
            if row == previous:
                return row
            previous = row
        raise Failure("the counters never settled")

    def shows(self):
        row = self.settled_row()
        for counts, picture in self.rows.items():
            if row == picture:
                return counts
        path = self.case.path(f"counters-unknown-{time.monotonic():.0f}.ppm")
        e2e.save_ppm(row, path)
        return f"none of {list(self.rows)} (picture: {path})"

    def held(self):
        return self.server.held(self.name, self.password, self.skill)

    def upload_path(self, correct):
        return f"/mx/{'up' if correct else 'kp'}{self.skill}.php"

    def upload_request(self, correct, count):
        n, p = encode(self.name), encode(self.password)
        return f"{self.upload_path(correct)}?&username={n}&password={p}&st_na={n}&co0={count}"

    def fetch_requests(self):
        n, p = encode(self.name), encode(self.password)
        return [f"/aaxx/p.php?&st_na={n}&password={p}", f"/aaxx/k.php?&st_na={n}&password={p}"]
