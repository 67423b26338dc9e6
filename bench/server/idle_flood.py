#!/usr/bin/env python3
"""Holds N half-open connections to a server (half a request line each, from 127.0.0.1),
then times a student's visit from 127.0.0.2 on fresh connections: login, an upload and
both counts fetches, ROUNDS times. Prints one JSON line.

  idle_flood.py PORT IDLE ROUNDS NAME PASSWORD SKILL
"""
import json
import resource
import socket
import statistics
import sys
import time

port, idle, rounds = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
name, password, skill = sys.argv[4], sys.argv[5], int(sys.argv[6])
TIMEOUT = 15.0

soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))

held = []
for _ in range(idle):
    s = socket.create_connection(("127.0.0.1", port), timeout=5)
    s.sendall(b"GET /aaxx/msg.php?&st_na=ms")
    held.append(s)
time.sleep(1.0)  # the server has accepted them


def get(target):
    s = socket.socket()
    s.bind(("127.0.0.2", 0))
    s.settimeout(TIMEOUT)
    s.connect(("127.0.0.1", port))
    s.sendall(f"GET {target} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n".encode())
    data = b""
    while True:
        b = s.recv(65536)
        if not b:
            break
        data += b
    s.close()
    head, _, body = data.partition(b"\r\n\r\n")
    return head.split(b" ")[1].decode() if head else "0", body.decode()


def visit(count):
    q = f"username={name}&password={password}"
    steps = [
        (f"/mmxx/login.php?&{q}", lambda b: b in ("1", "2")),
        (f"/mx/up{skill}.php?&{q}&st_na={name}&co0={count}", lambda b: b == "OK"),
        (f"/aaxx/p.php?&st_na={name}&password={password}", lambda b: b.split("---")[skill] == str(count)),
        (f"/aaxx/k.php?&st_na={name}&password={password}", lambda b: len(b.split("---")) == 101),
    ]
    start = time.monotonic()
    for target, right in steps:
        status, body = get(target)
        if status != "200" or not right(body):
            raise RuntimeError(f"{target}: {status} {body[:80]}")
    return time.monotonic() - start


times, failures = [], 0
for r in range(rounds):
    try:
        times.append(visit(1000 + r))
    except (OSError, RuntimeError, IndexError) as e:
        failures += 1
        print(f"round {r}: {e}", file=sys.stderr)
still_open = 0
for s in held:
    try:
        s.setblocking(False)
        still_open += 1 if s.recv(1, socket.MSG_PEEK) else 0
    except BlockingIOError:
        still_open += 1  # nothing to read, not closed
    except OSError:
        pass
    s.close()
ms = sorted(t * 1000 for t in times)
print(json.dumps({
    "idle": idle, "rounds": rounds, "answered": len(times), "failures": failures,
    "p50_ms": statistics.median(ms) if ms else None, "max_ms": ms[-1] if ms else None,
    "still_open": still_open,
}))
