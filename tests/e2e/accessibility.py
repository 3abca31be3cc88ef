#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader finds in the program, read through a real AT-SPI
# bus: the main window, the floating windows and every dialog (the export
# dialog too, behind its file dialog), each held against a table of roles
# and names.
#
#   accessibility.py PROGRAM [--dump]
#
# Starts its own X server and session bus, and the program in a fresh
# directory beside copies of its language modules. Exits 77 (skipped) when pyatspi, Xvfb,
# xdotool or dbus-run-session is missing; --dump prints the trees instead.
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import importlib.util

if importlib.util.find_spec("pyatspi") is None:
    print("skipped: pyatspi is not installed")
    sys.exit(77)
for tool in ["Xvfb", "xdotool", "dbus-run-session"]:
    if not shutil.which(tool):
        print("skipped: needs " + tool)
        sys.exit(77)

# First an X server and a session bus of our own, with a runtime folder
# of our own: the accessibility bus is found through both, and a second
# copy of this test running beside us must not find ours.
if not os.environ.get("CYCLARIN_A11Y_SESSION"):
    runtime = tempfile.mkdtemp(prefix="cyc-a11y-bus-")
    read, write = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write), "-noreset", "-screen", "0", "1280x1024x24",
         "-nolisten", "tcp"],
        pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        display = f.readline().strip()
    env = dict(os.environ, DISPLAY=":" + display, XDG_RUNTIME_DIR=runtime,
               CYCLARIN_A11Y_SESSION="1")
    env.pop("WAYLAND_DISPLAY", None)
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    code = subprocess.run(["dbus-run-session", "--", sys.executable] + sys.argv, env=env).returncode
    xvfb.terminate()
    xvfb.wait()
    shutil.rmtree(runtime, ignore_errors=True)
    sys.exit(code)

import gi  # noqa: E402

gi.require_version("Atspi", "2.0")
import pyatspi  # noqa: E402

program = os.path.abspath(sys.argv[1])
dump = "--dump" in sys.argv
failures = []

REGISTER = "Anna Berg;7;3;1961;\r\nBen Okafor;12;11;1990;\r\n"
PROFILE = """[Cyclarin]
Language={language}
NumDays=31
LDay1=7
LMonth1=3
LYear1=1961
Name1=Anna Berg
LDay2=12
LMonth2=11
LYear2=1990
Name2=Ben Okafor
LegendVisible=1
InterpretationVisible1=1
CriticalVisible=1
"""
USER_PROFILE = "[PM_National]\niCountry=44\niDate=1\nsDate=.\n[PM_ControlPanel]\nLogoDisplayTime=0\n"


def fail(message):
    failures.append(message)
    print("FAIL:", message)


def wait_for(what, probe, timeout=20.0):
    """Polls probe until it returns something true; a stale object on the
    bus counts as not yet."""
    end = time.monotonic() + timeout
    while True:
        try:
            result = probe()
            if result:
                return result
        except Exception:  # the tree changes under us while windows open
            pass
        if time.monotonic() > end:
            raise TimeoutError("timed out waiting for " + what)
        time.sleep(0.1)


def children(node):
    return [c for c in (node.getChildAtIndex(i) for i in range(node.childCount)) if c is not None]


def walk(node):
    yield node
    for child in children(node):
        yield from walk(child)


def show(node, depth=0):
    print("  " * depth + "%s | %r | %r" % (node.getRoleName(), node.name, node.description))
    for child in children(node):
        show(child, depth + 1)


# Controls a user works with; each must have a name.
CONTROL_ROLES = {
    "push button",
    "check box",
    "text",
    "list",
    "scroll bar",
    "table",
    "combo box",
    "radio button",
    "spin button",
    "slider",
    "table cell",
    "list item",
    "tree",
}


def controls_of(window):
    """(role, name) of every control, in tree order."""
    return [(n.getRoleName(), n.name) for n in walk(window) if n.getRoleName() in CONTROL_ROLES]


def check_window(label, window, role, name, expected):
    """The window's role and name, every control named, and the table's
    (role, name) pairs all present."""
    if dump:
        show(window)
        return
    if window.getRoleName() != role:
        fail("%s: role %r, not %r" % (label, window.getRoleName(), role))
    if window.name != name:
        fail("%s: name %r, not %r" % (label, window.name, name))
    found = controls_of(window)
    # In a dialog every control has a name.
    for control_role, control_name in found if role != "frame" else []:
        if not control_name.strip():
            fail("%s: a %s without a name" % (label, control_role))
    missing = [pair for pair in expected if pair not in found]
    for pair in missing:
        fail("%s: no %s named %r (found %r)" % (label, pair[0], pair[1], found))


class Run:
    """The program with a profile of its own."""

    def __init__(self, language=0):
        self.dir = tempfile.mkdtemp(prefix="cyc-a11y-")
        for name in os.listdir(os.path.dirname(program)):
            if name.endswith(".DLL") or name == "libcyclarin-window.so":
                shutil.copy(os.path.join(os.path.dirname(program), name), self.dir)
        shutil.copy(program, self.dir)
        with open(os.path.join(self.dir, "CYC.DAT"), "w", newline="") as f:
            f.write(REGISTER)
        with open(os.path.join(self.dir, "CYC.INI"), "w") as f:
            f.write(PROFILE.format(language=language))
        with open(os.path.join(self.dir, "profile.ini"), "w") as f:
            f.write(USER_PROFILE)
        runtime = os.path.join(self.dir, "run")
        os.mkdir(runtime, 0o700)
        env = dict(os.environ)
        env.update(QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime,
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LANG="C.UTF-8",
                   CYCLARIN_USER_PROFILE=os.path.join(self.dir, "profile.ini"))
        self.env = env
        self.log = open(os.path.join(self.dir, "log"), "w")
        self.process = subprocess.Popen([os.path.join(self.dir, "cyclarin")], env=env,
                                        stdout=self.log, stderr=subprocess.STDOUT)
        self.app = wait_for("the program on the bus", self.find_app)

    def find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            if app.name == "Cyclarin" and app.get_process_id() == self.process.pid:
                return app
        return None

    def window(self, role, name=None):
        """A top-level window of the program by role (and name)."""

        def probe():
            for window in children(self.app):
                if window.getRoleName() == role and (name is None or window.name == name):
                    if window.getState().contains(pyatspi.STATE_SHOWING):
                        return window
            return None

        return wait_for("a %s %r" % (role, name), probe)

    def gone(self, role, name):
        def probe():
            return not any(w.getRoleName() == role and w.name == name
                           and w.getState().contains(pyatspi.STATE_SHOWING)
                           for w in children(self.app))

        wait_for("the %s %r to close" % (role, name), probe)

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.log.close()
        shutil.rmtree(self.dir, ignore_errors=True)


def named(window, role, name):
    for node in walk(window):
        if node.getRoleName() == role and node.name == name:
            return node
    raise LookupError("no %s named %r" % (role, name))


def press(window, role, name):
    node = wait_for("%s %r" % (role, name), lambda: named(window, role, name))
    node.queryAction().doAction(0)


def type_into(node, text):
    node.queryEditableText().setTextContents(text)


def move_pointer(run, node):
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(extents.x + extents.width // 2),
                    str(extents.y + extents.height // 2)], env=run.env, check=True)


MAIN_TITLE = "Cyclarin - Anna Berg, Ben Okafor"
BUTTONS = ["People", "View options", "Pair matching", "Legend", "Interpretation", "Language",
           "Print", "Back one block", "Back one day", "Forward one day", "Forward one block",
           "Exit", "Program information"]
DAY_VALUES = re.compile(r"^\w+ \d\d\.\d\d\.\d{4}, Physical: -?\d+%, Emotional: -?\d+%, "
                        r"Intellectual: -?\d+%, Intuitional: -?\d+%$")

# Each dialog: the button that opens it, its title, its controls, and how it ends.
DIALOGS = [
    ("People", "People", [
        ("text", "Name"), ("list", "Name"), ("text", "Day"), ("text", "Month"), ("text", "Year"),
        ("push button", "OK"), ("push button", "Cancel"), ("push button", "Add"),
        ("push button", "Delete"), ("check box", "Add to display")], "Cancel"),
    ("View options", "View", [
        ("check box", "Physical Cycle"), ("check box", "Emotional Cycle"),
        ("check box", "Intellectual Cycle"), ("check box", "Intuitional Cycle"),
        ("scroll bar", "Range"), ("check box", "Today"), ("text", "Day"), ("text", "Month"),
        ("text", "Year"), ("check box", "Black/White"), ("check box", "Names"),
        ("radio button", "Standard"), ("radio button", "Colour-blind safe"),
        ("push button", "OK"), ("push button", "Cancel")], "Cancel"),
    ("Language", "Language", [("table", "Language"), ("push button", "OK")], "OK"),
    ("Pair matching", "Choose Pair", [
        ("text", "First person"), ("list", "First person"), ("text", "Second person"),
        ("list", "Second person"), ("text", "Day"), ("text", "Month"), ("text", "Year"),
        ("push button", "OK"), ("push button", "Cancel")], "Cancel"),
]

# The export's layout and size, after the file dialog (Ctrl+E).
EXPORT_CONTROLS = [
    ("radio button", "As on screen"), ("radio button", "As printed"),
    ("text", "Size in pixels"), ("list", "Size in pixels"),
    ("list item", "1280 × 720"), ("list item", "1920 × 1080"),
    ("push button", "OK"), ("push button", "Cancel")]


def check_main(run):
    main = run.window("frame", MAIN_TITLE)
    check_window("main window", main, "frame", MAIN_TITLE,
                 [("push button", name) for name in BUTTONS])
    chart = wait_for("the chart", lambda: named(main, "chart", "Biorhythm chart"))
    bands = children(chart)
    if not dump:
        if [(b.getRoleName(), b.name) for b in bands] != [("image", "Anna Berg"),
                                                            ("image", "Ben Okafor")]:
            fail("chart bands: %r" % [(b.getRoleName(), b.name) for b in bands])
        for band in bands:
            if not DAY_VALUES.match(band.description):
                fail("band %r: description %r" % (band.name, band.description))
        # The status line is named by what it shows: the person under the pointer.
        move_pointer(run, bands[1])
        status = wait_for("the status line", lambda: next(
            n for n in walk(main) if n.getRoleName() == "status bar"))
        try:
            wait_for("the status line's name", lambda: status.name == "Ben Okafor", 10)
        except TimeoutError:
            fail("status line: name %r, not 'Ben Okafor'" % status.name)

    legend = run.window("frame", "Legend")
    check_window("legend", legend, "frame", "Legend", [])
    if not dump:
        rows = [(n.getRoleName(), n.name) for n in walk(legend) if n.getRoleName() == "list item"]
        if rows != [("list item", c) for c in
                    ["Physical", "Emotional", "Intellectual", "Intuitional"]]:
            fail("legend rows: %r" % rows)

    interpretation = run.window("frame", "Interpretation - Anna Berg")
    check_window("interpretation", interpretation, "frame", "Interpretation - Anna Berg",
                 [("text", "Interpretation - Anna Berg")])

    critical = run.window("frame", "Critical days")
    check_window("critical days", critical, "frame", "Critical days", [
        ("spin button", "Days from the current day:"), ("push button", "Add to calendar…"),
        ("tree", "Critical days")])


def check_dialogs(run):
    main = run.window("frame", MAIN_TITLE)
    for button, title, expected, closer in DIALOGS:
        press(main, "push button", button)
        dialog = run.window("dialog", title)
        check_window(title, dialog, "dialog", title, expected)
        press(dialog, "push button", closer)
        run.gone("dialog", title)

    # The box of program information, and the print dialog or, without a
    # print queue, the message that says so.
    press(main, "push button", "Program information")
    logo = run.window("dialog")
    check_window("program information", logo, "dialog", "Cyclarin", [])
    press(main, "push button", "Print")
    printing = wait_for("the print dialog", lambda: next(
        w for w in children(run.app) if w.getRoleName() in ("dialog", "alert")
        and w.name != logo.name and w.getState().contains(pyatspi.STATE_SHOWING)))
    if printing.getRoleName() == "dialog":
        check_window("Print", printing, "dialog", "Print", [
            ("list", "Print"), ("push button", "OK"), ("push button", "Cancel"),
            ("push button", "Settings")])
        press(printing, "push button", "Cancel")
    else:
        check_window("no queue", printing, "alert", printing.name, [("push button", "OK")])
        press(printing, "push button", "OK")
    run.gone(printing.getRoleName(), printing.name)

    # A wrong date in the View dialog brings a message box: an alert.
    press(main, "push button", "View options")
    view = run.window("dialog", "View")
    for name, text in [("Day", "31"), ("Month", "2"), ("Year", "2001")]:
        type_into(named(view, "text", name), text)
    press(view, "push button", "OK")
    alert = run.window("alert")
    check_window("message box", alert, "alert", alert.name, [("push button", "OK")])
    if not dump and not alert.name:
        fail("message box without a name")
    press(alert, "push button", "OK")
    press(view, "push button", "Cancel")
    run.gone("dialog", "View")

    # Two persons of the register give the result dialog.
    press(main, "push button", "Pair matching")
    choose = run.window("dialog", "Choose Pair")
    type_into(named(choose, "text", "First person"), "Anna Berg")
    type_into(named(choose, "text", "Second person"), "Ben Okafor")
    press(choose, "push button", "OK")
    result = run.window("dialog", "Pair Matching")
    check_window("Pair Matching", result, "dialog", "Pair Matching", [
        ("text", "First person"), ("text", "Second person"),
        ("push button", "Back to Cyclarin")])
    press(result, "push button", "Back to Cyclarin")
    run.gone("dialog", "Pair Matching")


def check_export(run):
    """Ctrl+E: the file dialog, then the layout and size of the export."""
    run.window("frame", MAIN_TITLE)
    # Without a window manager the keys go where the input focus is put.
    subprocess.run(["xdotool", "search", "--name", "^%s$" % re.escape(MAIN_TITLE),
                    "windowfocus", "--sync", "key", "ctrl+e"], env=run.env, check=True)
    files = run.window("dialog", "Export chart")
    if dump:
        show(files)
    # A name in our own folder, so that nothing lands in the home folder.
    type_into(named(files, "text", "File name:"), os.path.join(run.dir, "chart.png"))
    press(files, "push button", "Save")
    dialog = run.window("dialog", "Export")
    check_window("Export", dialog, "dialog", "Export", EXPORT_CONTROLS)
    press(dialog, "push button", "Cancel")
    run.gone("dialog", "Export")
    if os.path.exists(os.path.join(run.dir, "chart.png")):
        fail("Export: cancelled, and yet written")


def check_german(run):
    """The names come from the active language module."""
    main = run.window("frame", MAIN_TITLE)
    press(main, "push button", "Personen")
    dialog = run.window("dialog", "Personen")
    check_window("Personen", dialog, "dialog", "Personen", [
        ("text", "Name"), ("text", "Tag"), ("text", "Monat"), ("text", "Jahr"),
        ("push button", "Abbrechen"), ("check box", "Zur Anzeige hinzufügen")])
    press(dialog, "push button", "Abbrechen")
    run.gone("dialog", "Personen")
    press(main, "push button", "Ansichtsoptionen")
    view = run.window("dialog", "Ansicht")
    check_window("Anzeige", view, "dialog", "Ansicht", [
        ("check box", "Körperlicher Zyklus"), ("scroll bar", "Zeitraum"),
        ("text", "Tag"), ("check box", "Schwarzweiß")])
    press(view, "push button", "Abbrechen")
    run.gone("dialog", "Ansicht")


for language, checks in [(0, [check_main, check_dialogs, check_export]), (1, [check_german])]:
    run = Run(language)
    try:
        for check in checks:
            try:
                check(run)
            except (TimeoutError, LookupError) as error:
                fail("%s: %s" % (check.__name__, error))
                with open(run.log.name) as log:
                    sys.stdout.write(log.read())
    finally:
        run.stop()

if failures:
    print("%d failures" % len(failures))
    sys.exit(1)
print("accessibility tree as expected")
