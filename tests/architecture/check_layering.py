#!/usr/bin/env python3
"""The layering of src/ against the area declarations of CMake.

Usage: check_layering.py <build>/architecture/areas.json
       check_layering.py --self-test

The top CMakeLists.txt declares every area with karvento_area(); CMake writes
the declarations to areas.json (cmake/karvento_area.cmake). This script reads
the #include lines of every file in src/<area>/ and fails when

  - a core file (src/<area>/, outside ui/, in an area that is not widgets only)
    includes a header of Qt's Widgets module, a header of src/<area>/ui/, or
    names QApplication;
  - a core file includes a header of another area its DEPS do not list, or the
    widget part of any area;
  - a widget file (src/<area>/ui/, or the whole folder of a WIDGETS area)
    includes a header of another area that neither DEPS nor UI_DEPS list, or
    the widget part of an area UI_DEPS do not list;
  - a declared dependency is not used, or its PUBLIC/PRIVATE is wrong: PUBLIC
    when the part's headers include the area, PRIVATE when only .cpp files do;
  - a folder of src/ is not declared, a declared area has no folder, or the
    declarations form a cycle.

Files directly in src/ (main.cpp) belong to no area and are not checked.
"""

import json
import os
import re
import sys
import tempfile

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".cxx")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QAPPLICATION = re.compile(r"\bQApplication\b")


def widget_headers(qt_widgets_dir):
    """Header names of Qt's Widgets module, without the compatibility headers
    that only forward to QtGui or QtCore (qaction.h and the like)."""
    names = set(os.listdir(qt_widgets_dir))
    qt_dir = os.path.dirname(qt_widgets_dir.rstrip("/"))
    for other in ("QtGui", "QtCore"):
        other_dir = os.path.join(qt_dir, other)
        if os.path.isdir(other_dir):
            names -= set(os.listdir(other_dir))
    return names


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


class Area:
    def __init__(self, name, declaration):
        self.name = name
        self.widgets_only = bool(declaration.get("widgets_only", False))
        self.deps_public = list(declaration.get("deps_public", []))
        self.deps_private = list(declaration.get("deps_private", []))
        self.ui_deps_public = list(declaration.get("ui_deps_public", []))
        self.ui_deps_private = list(declaration.get("ui_deps_private", []))

    @property
    def deps(self):
        return set(self.deps_public) | set(self.deps_private)

    @property
    def ui_deps(self):
        return set(self.ui_deps_public) | set(self.ui_deps_private)

    def declaration(self):
        """How the declaration reads in CMake, for messages."""
        words = [f"karvento_area({self.name}"]
        if self.widgets_only:
            words.append("WIDGETS")
        for key, public, private in (("DEPS", self.deps_public, self.deps_private),
                                     ("UI_DEPS", self.ui_deps_public, self.ui_deps_private)):
            if public or private:
                words.append(key)
                words += public
                if private:
                    words += ["PRIVATE"] + private
        return " ".join(words) + ")"


class Include:
    def __init__(self, path, line, text, area, ui):
        self.path = path  # the including file, relative to the source folder's parent
        self.line = line
        self.text = text  # as written, e.g. "model/project.h" or <QDialog>
        self.area = area  # the area of the included header, or None
        self.ui = ui  # whether that header is in the area's widget part


def check(config):
    """Returns the list of problems (strings); empty when the layering holds."""
    src = config["source_dir"]
    widgets = widget_headers(config["qt_widgets_include_dir"])
    areas = {name: Area(name, d) for name, d in config["areas"].items()}
    problems = []

    folders = sorted(
        d for d in os.listdir(src)
        if os.path.isdir(os.path.join(src, d))
        and any(f.endswith(SOURCE_SUFFIXES) for _, _, fs in os.walk(os.path.join(src, d)) for f in fs))
    for folder in folders:
        if folder not in areas:
            problems.append(f"src/{folder}/ is not declared: add karvento_area({folder} ...) to CMakeLists.txt")
    for name in sorted(areas):
        if name not in folders:
            problems.append(f"karvento_area({name}) has no folder src/{name}/ with sources")
    for area in areas.values():
        for dep in sorted(area.deps | area.ui_deps):
            if dep not in areas:
                problems.append(f"{area.declaration()}: {dep} is not an area")
            elif dep == area.name:
                problems.append(f"{area.declaration()}: an area does not depend on itself")
        for key, public, private in (("DEPS", area.deps_public, area.deps_private),
                                     ("UI_DEPS", area.ui_deps_public, area.ui_deps_private)):
            for dep in sorted(set(public) & set(private)):
                problems.append(f"{area.declaration()}: {dep} is both PUBLIC and PRIVATE in {key}")
        for dep in sorted(area.deps & area.ui_deps):
            if areas.get(dep) is not None and not os.path.isdir(os.path.join(src, dep, "ui")):
                problems.append(f"{area.declaration()}: {dep} has no widgets; DEPS already lets the widgets use it")
        for dep in sorted(area.ui_deps):
            if dep in areas and areas[dep].widgets_only:
                problems.append(f"{area.declaration()}: {dep} is widgets only and cannot be used by another area")
    problems += cycles(areas)

    def resolve(including, quote, target):
        """(area, ui) of an included header of ours, or (None, False)."""
        if quote == '"':
            local = os.path.normpath(os.path.join(os.path.dirname(including), target))
            if os.path.isfile(local):
                target = os.path.relpath(local, src).replace(os.sep, "/")
        parts = target.split("/")
        if len(parts) > 1 and (parts[0] in areas or parts[0] in folders):
            owner = areas.get(parts[0])
            ui = parts[1] == "ui" or (owner is not None and owner.widgets_only)
            return parts[0], ui
        return None, False

    for name in sorted(n for n in areas if n in folders):
        area = areas[name]
        # What each part includes of other areas, to tell used and unused
        # declarations apart: {dep: [Include]} for all files and for headers.
        uses = {"core": {}, "ui": {}}
        header_uses = {"core": {}, "ui": {}}
        for root, dirs, files in os.walk(os.path.join(src, name)):
            dirs.sort()
            for file_name in sorted(files):
                if not file_name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(root, file_name)
                shown = os.path.relpath(path, os.path.dirname(src)).replace(os.sep, "/")
                relative = os.path.relpath(path, os.path.join(src, name)).replace(os.sep, "/")
                part = "ui" if area.widgets_only or relative.startswith("ui/") else "core"
                is_header = not file_name.endswith((".cpp", ".cc", ".cxx"))
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                if part == "core":
                    for n, line in enumerate(strip_comments(text).split("\n"), 1):
                        if QAPPLICATION.search(line) and not INCLUDE.match(line):
                            problems.append(f"{shown}:{n}: a core file uses QApplication "
                                            f"(QCoreApplication or QGuiApplication suffice)")
                for n, line in enumerate(text.split("\n"), 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    quote, target = m.group(1), m.group(2).strip()
                    dep, ui = resolve(path, quote, target)
                    inc = Include(shown, n, f"{quote}{target}{'>' if quote == '<' else quote}", dep, ui)
                    where = f"{shown}:{n}: {inc.text}"
                    if dep is None:
                        if part == "core" and (target.split("/")[0] == "QtWidgets" or target in widgets):
                            problems.append(f"{where}: a core file includes a widget header; "
                                            f"widgets belong in src/{name}/ui/")
                        continue
                    if dep == name:
                        if part == "core" and ui:
                            problems.append(f"{where}: a core file includes its area's widgets")
                        continue
                    if dep not in areas:
                        problems.append(f"{where}: src/{dep}/ is not a declared area")
                        continue
                    uses[part].setdefault(dep, []).append(inc)
                    if is_header:
                        header_uses[part].setdefault(dep, []).append(inc)
                    if part == "core":
                        if ui:
                            problems.append(f"{where}: a core file includes the widgets of {dep}")
                        elif dep not in area.deps:
                            problems.append(f"{where}: {name} does not declare {dep}; "
                                            f"add it to DEPS in {area.declaration()}")
                    elif ui and dep not in area.ui_deps:
                        problems.append(f"{where}: the widgets of {name} do not declare the widgets of {dep}; "
                                        f"add {dep} to UI_DEPS in {area.declaration()}")
                    elif dep not in area.deps and dep not in area.ui_deps:
                        problems.append(f"{where}: {name} does not declare {dep}; add it to "
                                        f"{'UI_DEPS' if area.widgets_only else 'DEPS or UI_DEPS'} "
                                        f"in {area.declaration()}")

        def first(incs):
            return f"{incs[0].path}:{incs[0].line} includes {incs[0].text}"

        # DEPS: used by the core, PUBLIC exactly when a core header includes it.
        for dep in sorted(area.deps):
            if dep not in uses["core"]:
                hint = " (if only its widgets use it, move it to UI_DEPS)" if dep in uses["ui"] else ""
                problems.append(f"{area.declaration()}: the core of {name} does not use {dep}; "
                                f"remove it from DEPS{hint}")
            elif dep in area.deps_public and dep not in header_uses["core"]:
                problems.append(f"{area.declaration()}: only .cpp files of {name} include {dep}; "
                                f"declare it PRIVATE")
            elif dep in area.deps_private and dep in header_uses["core"]:
                problems.append(f"{area.declaration()}: {first(header_uses['core'][dep])}; "
                                f"declare {dep} PUBLIC")
        # UI_DEPS: used by the widgets beyond what DEPS give; PUBLIC when a
        # widget header includes it.
        for dep in sorted(area.ui_deps):
            needed = [i for i in uses["ui"].get(dep, []) if i.ui or dep not in area.deps]
            in_headers = [i for i in header_uses["ui"].get(dep, []) if i.ui or dep not in area.deps]
            if not needed:
                problems.append(f"{area.declaration()}: the widgets of {name} do not use {dep}"
                                f"{' beyond what DEPS give' if dep in area.deps else ''}; "
                                f"remove it from UI_DEPS")
            elif dep in area.ui_deps_public and not in_headers:
                problems.append(f"{area.declaration()}: only .cpp files of {name}'s widgets include {dep}; "
                                f"declare it PRIVATE in UI_DEPS")
            elif dep in area.ui_deps_private and in_headers:
                problems.append(f"{area.declaration()}: {first(in_headers)}; declare {dep} PUBLIC in UI_DEPS")
        # A widget header that includes a PRIVATE core dependency hides it from
        # the users of the widgets.
        for dep in sorted(area.deps_private):
            core_in_headers = [i for i in header_uses["ui"].get(dep, []) if not i.ui]
            if core_in_headers and dep not in area.ui_deps_public:
                problems.append(f"{area.declaration()}: {first(core_in_headers)}; "
                                f"declare {dep} PUBLIC in DEPS")
    return problems


def cycles(areas):
    """The declarations as a graph of parts (core and widgets of each area); a
    cycle is reported once."""
    edges = {}
    for a in areas.values():
        widgets = f"{a.name} widgets"
        core = a.name
        if not a.widgets_only:
            edges.setdefault(core, set()).update(d for d in a.deps if d in areas)
            edges.setdefault(widgets, set()).add(core)
        edges.setdefault(widgets, set()).update(
            d if areas[d].widgets_only else f"{d} widgets" for d in a.ui_deps if d in areas)
    problems, state = [], {}

    def visit(node, path):
        state[node] = "open"
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == "open":
                loop = path[path.index(nxt):] + [nxt]
                problems.append("the declarations form a cycle: " + " -> ".join(loop))
            elif nxt not in state:
                visit(nxt, path + [nxt])
        state[node] = "done"

    for node in sorted(edges):
        if node not in state:
            visit(node, [node])
    return problems


def self_test():
    """The check against a small tree with one of each mistake."""
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "src")
        qt = os.path.join(tmp, "qt", "QtWidgets")
        files = {
            "qt/QtWidgets/QDialog": "", "qt/QtWidgets/qaction.h": "", "qt/QtGui/qaction.h": "",
            "src/base/base.h": "#include <QString>\n",
            "src/base/base.cpp": '#include "base/base.h"\n#include <qaction.h>\n',
            "src/base/ui/panel.h": "#include <QDialog>\n",
            "src/base/ui/panel.cpp": '#include "base/ui/panel.h"\n',
            "src/top/top.h": '#include "base/base.h"\n',
            "src/top/top.cpp": ('#include "top/top.h"\n#include <QDialog>\n#include "top/ui/view.h"\n'
                                '#include "other/other.h"\n#include "base/ui/panel.h"\n'
                                "// QApplication in a comment is fine\n"
                                "int f() { return QApplication::exec(); }\n"),
            "src/top/ui/view.h": '#include "base/ui/panel.h"\n',
            "src/top/ui/view.cpp": '#include "view.h"\n#include "other/other.h"\n',
            "src/other/other.h": "",
            "src/other/other.cpp": '#include "other/other.h"\n',
            "src/stray/stray.h": "",
        }
        for rel, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(tmp, rel)), exist_ok=True)
            with open(os.path.join(tmp, rel), "w", encoding="utf-8") as f:
                f.write(text)
        config = {"source_dir": src, "qt_widgets_include_dir": qt, "areas": {
            "base": {},
            "top": {"deps_private": ["base"], "ui_deps_private": ["base"]},
            "other": {"deps_public": ["base"]},
        }}
        got = check(config)
        expected = [
            "src/stray/ is not declared",
            "src/top/top.cpp:2: <QDialog>: a core file includes a widget header",
            "src/top/top.cpp:3: \"top/ui/view.h\": a core file includes its area's widgets",
            "src/top/top.cpp:4: \"other/other.h\": top does not declare other; add it to DEPS",
            "src/top/top.cpp:5: \"base/ui/panel.h\": a core file includes the widgets of base",
            "src/top/top.cpp:7: a core file uses QApplication",
            "src/top/ui/view.cpp:2: \"other/other.h\": top does not declare other",
            "karvento_area(top DEPS PRIVATE base UI_DEPS PRIVATE base): src/top/top.h:1 includes "
            "\"base/base.h\"; declare base PUBLIC",
            "karvento_area(top DEPS PRIVATE base UI_DEPS PRIVATE base): src/top/ui/view.h:1 includes "
            "\"base/ui/panel.h\"; declare base PUBLIC in UI_DEPS",
            "karvento_area(other DEPS base): the core of other does not use base",
        ]
        missing = [e for e in expected if not any(p.startswith(e) for p in got)]
        unexpected = [p for p in got if not any(p.startswith(e) for e in expected)]
        for p in missing:
            print(f"self-test: not reported: {p}")
        for p in unexpected:
            print(f"self-test: reported wrongly: {p}")
        if missing or unexpected:
            return 1
        # The same tree, put right, passes.
        fixed = dict(config, areas={
            "base": {}, "top": {"deps_public": ["base"], "ui_deps_public": ["base"]}, "other": {},
            "stray": {}})
        for rel in ("src/top/top.cpp", "src/top/ui/view.cpp"):
            with open(os.path.join(tmp, rel), "w", encoding="utf-8") as f:
                f.write('#include "top/top.h"\n#include "view.h"\n' if "ui" in rel else '#include "top/top.h"\n')
        got = check(fixed)
        for p in got:
            print(f"self-test: reported wrongly: {p}")
        if got:
            return 1
        # A cycle.
        cyclic = dict(fixed, areas=dict(fixed["areas"], base={"deps_public": ["top"]}))
        if not any(p.startswith("the declarations form a cycle") for p in check(cyclic)):
            print("self-test: a cycle is not reported")
            return 1
    print("self-test: every mistake is reported")
    return 0


def main(argv):
    if len(argv) == 2 and argv[1] == "--self-test":
        return self_test()
    if len(argv) != 2:
        print(__doc__.strip().split("\n\n")[1], file=sys.stderr)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        config = json.load(f)
    problems = check(config)
    for p in problems:
        print(p)
    if problems:
        print(f"\n{len(problems)} layering problem(s); the declarations are in CMakeLists.txt, "
              f"their meaning in cmake/karvento_area.cmake")
        return 1
    print(f"layering ok: {len(config['areas'])} areas, every #include of src/ as declared")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
