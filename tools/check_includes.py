#!/usr/bin/env python3
"""Checks the include rules that ARCHITECTURE.md states, over src/ and backend/.

    tools/check_includes.py [SOURCE_DIR]     the tree (default: this file's tree)
    tools/check_includes.py --self-test      each rule caught on a small tree of its own

Prints one line per include that breaks a rule and exits 1, or prints a summary and
exits 0. The layers and their order below are the ones ARCHITECTURE.md draws: change
both together.
"""
import os
import re
import sys
import tempfile

# The program, bottom up: a layer may include its own files and those of lower ranks.
PROGRAM_RANKS = {
    "common": 0,
    "words": 1,
    "platform": 1,
    "server": 2,
    "files": 2,
    "practice": 3,
    "skills/first_half": 4,
    "skills/second_half": 4,
    "app": 5,
}
# The seams of platform/ that need widgets (message boxes, the browser, key presses).
PLATFORM_GUI = {"deliberate_keys", "message_box", "shell"}

# The server, bottom up. A file of the storage layer is named storage*, sqlite_*,
# postgres_* or pg_*; an engine file is one of the last three.
BACKEND_RANKS = {
    "base": 0,      # text helpers, names (NFC, skeletons), skill names, Arabic texts
    "storage": 1,   # the Storage interface, its rules, the factory and the engines
    "rules": 2,     # accounts and credentials: limits, lockouts, the hashing queue
    "pages": 2,     # the pages and the report, made from what storage gives
    "service": 3,   # Service::handle: one request in, one answer out
    "web_server": 4,
    "main": 5,
}
BACKEND_FILES = {
    "clock": "base", "names": "base", "skill_names": "base", "texts": "base", "utf8": "base",
    "web_text": "base", "database_location": "base", "request_deadline": "base",
    "account_rules": "rules", "credentials": "rules", "window_counter": "rules",
    "known_places": "rules", "migration": "rules",
    "attempt_rules": "storage",   # the item log's rules, over both engines
    "pages": "pages", "report": "pages", "report_page": "pages",
    "service": "service", "web_server": "web_server", "main": "main",
}
ENGINE_PREFIXES = ("sqlite_", "postgres_", "pg_")
ENGINE_LIBRARIES = {"sqlite3.h", "libpq-fe.h"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE = re.compile(r"\.(h|hpp|cpp|cc)$")


def qt_headers(module_names):
    """Names of the public headers of the given Qt modules, from the system's Qt."""
    roots = ["/usr/include/x86_64-linux-gnu/qt6", "/usr/include/aarch64-linux-gnu/qt6", "/usr/include/qt6"]
    names = set()
    for root in roots:
        for module in module_names:
            folder = os.path.join(root, module)
            if os.path.isdir(folder):
                names.update(n for n in os.listdir(folder) if n.startswith("Q") and "." not in n)
    return names


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1) == "<", m.group(2)


def sources(folder):
    for dirpath, _, filenames in os.walk(folder):
        for name in sorted(filenames):
            if SOURCE.search(name):
                yield os.path.join(dirpath, name)


def stem(path):
    return re.sub(r"\.[^.]+$", "", os.path.basename(path))


def program_layer(relative):
    """The layer of a path under src/ ("skills/first_half/x.h" -> "skills/first_half")."""
    parts = relative.split("/")
    if len(parts) >= 3 and parts[0] == "skills":
        return "skills/" + parts[1]
    return parts[0] if len(parts) >= 2 else None


def is_view(relative):
    """Files that may use widgets: app/, practice/view/, the skills' panels, platform's GUI seams."""
    layer = program_layer(relative)
    name = stem(relative)
    if layer == "app" or relative.startswith("practice/view/"):
        return True
    if layer and layer.startswith("skills/"):
        half = layer.split("/")[1]
        return name.endswith("_panel") or name == half + "_panels"
    return layer == "platform" and name in PLATFORM_GUI


def widget_header(header, widget_names):
    top = header.split("/")[0]
    if top in ("QtWidgets", "QtSvgWidgets", "QtOpenGLWidgets"):
        return True
    return "/" not in header and header in widget_names


def check_program(root, widget_names, problems):
    src = os.path.join(root, "src")
    count = 0
    for path in sources(src):
        relative = os.path.relpath(path, src)
        layer = program_layer(relative)
        if layer is None:
            continue
        count += 1
        if layer not in PROGRAM_RANKS:
            problems.append(f"src/{relative}: folder {layer}/ is no layer of ARCHITECTURE.md")
            continue
        view = is_view(relative)
        for line, system, header in includes(path):
            where = f"src/{relative}:{line}"
            if system:
                if not view and widget_header(header, widget_names):
                    problems.append(f"{where}: widget header <{header}> below app/ outside the panels and practice/view")
                continue
            target = header if "/" in header else os.path.join(os.path.dirname(relative), header)
            if header.startswith("backend/") or not os.path.exists(os.path.join(src, target)):
                if os.path.exists(os.path.join(root, "backend", os.path.basename(header))) and "/" not in header:
                    problems.append(f'{where}: "{header}" is the server\'s; the program speaks to it over HTTP only')
                continue
            target_layer = program_layer(target)
            if target_layer is None or target_layer == layer:
                if target_layer == layer and not view and is_view(target):
                    problems.append(f'{where}: "{header}" is a widget file; the model half may not include it')
                continue
            if target_layer not in PROGRAM_RANKS:
                problems.append(f'{where}: "{header}" is in no layer')
            elif PROGRAM_RANKS[target_layer] >= PROGRAM_RANKS[layer]:
                problems.append(f'{where}: {layer}/ may not include {target_layer}/ ("{header}")')
            elif not view and is_view(target):
                problems.append(f'{where}: "{header}" is a widget file; {layer}/ outside its views may not include it')
    return count


def backend_layer(name):
    # The storage: its interface, the rules over the engines' statements, the schema,
    # the factory, and the engines themselves.
    if name.startswith(ENGINE_PREFIXES + ("storage", "sql_", "schema", "open_storage", "group_commit")):
        return "storage"
    return BACKEND_FILES.get(name)


def check_backend(root, problems):
    backend = os.path.join(root, "backend")
    count = 0
    for path in sources(backend):
        relative = os.path.relpath(path, backend)
        if "/" in relative:
            continue
        count += 1
        name = stem(relative)
        layer = backend_layer(name)
        if layer is None:
            problems.append(f"backend/{relative}: in no layer of ARCHITECTURE.md (tools/check_includes.py BACKEND_FILES)")
            continue
        engine = name.startswith(ENGINE_PREFIXES)
        for line, system, header in includes(path):
            where = f"backend/{relative}:{line}"
            if system:
                if header in ENGINE_LIBRARIES and not engine:
                    problems.append(f"{where}: <{header}> outside the engine files")
                continue
            if "/" in header:
                if not header.startswith("common/"):
                    problems.append(f'{where}: the server takes nothing from src/ but common/ ("{header}")')
                continue
            target = stem(header)
            if not os.path.exists(os.path.join(backend, header)):
                continue
            if target.startswith(ENGINE_PREFIXES):
                if relative == "storage.h":
                    problems.append(f'{where}: the storage interface includes an engine ("{header}")')
                elif layer != "storage":
                    problems.append(f'{where}: engine header "{header}" outside the storage files')
                continue
            target_layer = backend_layer(target)
            if target_layer is None:
                continue  # reported on its own
            if target_layer != layer and BACKEND_RANKS[target_layer] >= BACKEND_RANKS[layer]:
                problems.append(f'{where}: {layer} may not include {target_layer} ("{header}")')
    return count


def check(root):
    problems = []
    widget_names = qt_headers(["QtWidgets", "QtSvgWidgets", "QtOpenGLWidgets"])
    if not widget_names:
        problems.append("no Qt Widgets headers found: cannot tell widget headers apart")
    files = check_program(root, widget_names, problems) + check_backend(root, problems)
    return files, problems


def self_test():
    """A tiny tree with one fault per rule: each must be reported, the clean files not."""
    tree = {
        "src/common/text.h": "#pragma once\n#include <QString>\n",
        "src/words/number_words.h": '#include "common/text.h"\n',
        "src/platform/http_get.h": '#include "words/number_words.h"\n',          # same rank
        "src/platform/message_box.cpp": "#include <QMessageBox>\n",               # a GUI seam: fine
        "src/files/data_files.cpp": '#include "practice/drawing.h"\n',            # upward
        "src/practice/drawing.h": "#include <QWidget>\n",                          # widgets in the model
        "src/practice/judgement.h": '#include "practice/view/widgets.h"\n',       # the view from the model
        "src/practice/view/widgets.h": "#include <QLabel>\n",
        "src/skills/first_half/a.h": '#include "skills/second_half/b.h"\n',        # the other half
        "src/skills/first_half/a_panel.cpp": '#include <QLabel>\n#include "practice/view/widgets.h"\n',
        "src/skills/second_half/b.h": '#include "practice/judgement.h"\n',
        "src/app/main.cpp": '#include <QApplication>\n#include "skills/first_half/a_panel.h"\n',
        "backend/storage.h": '#include "sqlite_storage.h"\n',                      # interface -> engine
        "backend/sqlite_storage.h": '#include <sqlite3.h>\n#include "storage.h"\n',
        "backend/service.cpp": '#include "sqlite_storage.h"\n#include "practice/drawing.h"\n',
        "backend/names.cpp": '#include "service.h"\n#include <libpq-fe.h>\n',       # upward; a library
        "backend/service.h": '#include "storage.h"\n#include "common/text.h"\n',
        "backend/gadget.cpp": "\n",                                                # in no layer
    }
    expected = [
        "src/platform/http_get.h:1: platform/ may not include words/",
        "src/files/data_files.cpp:1: files/ may not include practice/",
        "src/practice/drawing.h:1: widget header <QWidget>",
        "src/practice/judgement.h:1: \"practice/view/widgets.h\" is a widget file",
        "src/skills/first_half/a.h:1: skills/first_half/ may not include skills/second_half/",
        "backend/storage.h:1: the storage interface includes an engine",
        "backend/service.cpp:1: engine header \"sqlite_storage.h\" outside the storage files",
        "backend/service.cpp:2: the server takes nothing from src/ but common/",
        "backend/names.cpp:1: base may not include service",
        "backend/names.cpp:2: <libpq-fe.h> outside the engine files",
        "backend/gadget.cpp: in no layer",
    ]
    with tempfile.TemporaryDirectory() as root:
        for path, text in tree.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        _, problems = check(root)
    missed = [e for e in expected if not any(p.startswith(e) for p in problems)]
    extra = [p for p in problems if not any(p.startswith(e) for e in expected)]
    for m in missed:
        print(f"self-test: not caught: {m}")
    for x in extra:
        print(f"self-test: reported without a fault: {x}")
    print(f"self-test: {len(expected) - len(missed)} of {len(expected)} faults caught, {len(extra)} false reports")
    return 1 if missed or extra else 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    files, problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) break the rules of ARCHITECTURE.md")
        return 1
    print(f"include rules of ARCHITECTURE.md: {files} files, all kept")
    return 0


if __name__ == "__main__":
    sys.exit(main())
