#!/usr/bin/env python3
"""End to end under a window manager (openbox on Xvfb) with the Hungarian keyboard layout, the TVC's own:
each of the 71 keys of the TVC's key matrix is pressed on the PC key of the same symbol, through XTEST by
its keycode as a person presses it, and the demo firmware must light that key's square alone; letters go
by their symbol with Ctrl too. The squares show what the emulated program reads from the key matrix.
The layout then changes while the emulator runs: to US and Hungarian with the Hungarian group locked
(the group comes from the key event), where a key pressed on the Hungarian group and released after a
switch to the US group must be released on the TVC too, and key events on the Hungarian group of a layout
already read light their squares and ask the X server nothing about the keyboard; then to US alone, and
back to Hungarian."""
import ctypes
import shutil
import subprocess
import sys
import threading
import time

from Xlib import X
from Xlib.ext import record, xtest

from test_run import (TestDisplay, close_and_expect_end, display_env, end_processes, mapped_windows, program_folder,
                      run_test, start_from,
                      start_window_manager, wait_for)

GREY, YELLOW = 0xC0C0C0, 0xFFFF00   # an unlit and a lit key square, as X pixels 0xRRGGBB
SHIFT, CTRL, ALT = 50, 37, 64        # keycodes of the left modifiers

# (what is pressed, the keycodes in order, the matrix positions (row, bit) that must light).
KEYS = [
    ("5", [14], [(0, 0)]), ("3", [12], [(0, 1)]), ("2", [11], [(0, 2)]), ("0 left of 1", [49], [(0, 3)]),
    ("6", [15], [(0, 4)]), ("í", [94], [(0, 5)]), ("1", [10], [(0, 6)]), ("4", [13], [(0, 7)]),
    ("keypad -", [82], [(1, 0)]), ("8", [17], [(1, 1)]), ("9", [18], [(1, 2)]), ("ü", [20], [(1, 3)]),
    ("keypad *", [63], [(1, 4)]), ("ó", [21], [(1, 5)]), ("ö", [19], [(1, 6)]), ("7", [16], [(1, 7)]),
    ("T", [28], [(2, 0)]), ("E", [26], [(2, 1)]), ("W", [25], [(2, 2)]), ("F5", [71], [(2, 3)]),
    ("Z", [29], [(2, 4)]), ("F6", [72], [(2, 5)]), ("Q", [24], [(2, 6)]), ("R", [27], [(2, 7)]),
    ("F8", [74], [(3, 0)]), ("I", [31], [(3, 1)]), ("O", [32], [(3, 2)]), ("ő", [34], [(3, 3)]),
    ("F7", [73], [(3, 4)]), ("ú", [35], [(3, 5)]), ("P", [33], [(3, 6)]), ("U", [30], [(3, 7)]),
    ("G", [42], [(4, 0)]), ("D", [40], [(4, 1)]), ("S", [39], [(4, 2)]), ("keypad /", [106], [(4, 3)]),
    ("H", [43], [(4, 4)]), ("keypad +", [86], [(4, 5)]), ("A", [38], [(4, 6)]), ("F", [41], [(4, 7)]),
    ("Backspace", [22], [(5, 0)]), ("K", [45], [(5, 1)]), ("L", [46], [(5, 2)]), ("á", [48], [(5, 3)]),
    ("Return", [36], [(5, 4)]), ("ű", [51], [(5, 5)]), ("é", [47], [(5, 6)]), ("J", [44], [(5, 7)]),
    ("B", [56], [(6, 0)]), ("C", [54], [(6, 1)]), ("X", [53], [(6, 2)]), ("Shift", [SHIFT], [(6, 3)]),
    ("N", [57], [(6, 4)]), ("Caps Lock", [66], [(6, 5)]), ("Y", [52], [(6, 6)]), ("V", [55], [(6, 7)]),
    ("Shift+Alt", [SHIFT, ALT], [(6, 3), (7, 0)]), (",", [59], [(7, 1)]), (".", [60], [(7, 2)]),
    ("End", [115], [(7, 3)]), ("Ctrl", [CTRL], [(7, 4)]), ("Space", [65], [(7, 5)]),
    ("- right of .", [61], [(7, 6)]), ("M", [58], [(7, 7)]),
    ("Insert", [118], [(8, 0)]), ("Up", [111], [(8, 1)]), ("Down", [116], [(8, 2)]), ("F9", [75], [(8, 3)]),
    ("F10", [76], [(8, 4)]), ("Right", [114], [(8, 5)]), ("Left", [113], [(8, 6)]),
    # Caps Lock once more, to leave it as it was.
    ("Caps Lock again", [66], [(6, 5)]),
    # With a modifier: letters by symbol with Ctrl, the other keys keep their place with Shift.
    ("Ctrl+Z", [CTRL, 29], [(7, 4), (2, 4)]), ("Ctrl+Y", [CTRL, 52], [(7, 4), (6, 6)]),
    ("Shift+ö", [SHIFT, 19], [(6, 3), (1, 6)]), ("Shift+0", [SHIFT, 49], [(6, 3), (0, 3)]),
    ("Shift+-", [SHIFT, 61], [(6, 3), (7, 6)]),
]


def pixels(connection, x, y, width, height):
    """The screen's pixels in the rectangle, one 0xRRGGBB integer each, row by row."""
    image = connection.screen().root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFF)
    return memoryview(image.data).cast("I")


def runs(values, wanted):
    """The [start, end) ranges of consecutive indices whose value is wanted."""
    found, start = [], None
    for index, value in enumerate(list(values) + [None]):
        if value == wanted and start is None:
            start = index
        elif value != wanted and start is not None:
            found.append((start, index))
            start = None
    return found


class KeySquares:
    """The demo firmware's nine rows of eight key squares, found on the screen as the lowest nine bands of
    grey squares in the emulator's window while no key is held."""

    def __init__(self, connection, window):
        geometry = window.get_geometry()
        origin = window.translate_coords(connection.screen().root, 0, 0)
        left, top, width, height = -origin.x, -origin.y, geometry.width, geometry.height
        data = pixels(connection, left, top, width, height)
        grey_rows = [y for y in range(height) if list(data[y * width:(y + 1) * width]).count(GREY) >= 200]
        bands = runs([y in grey_rows for y in range(height)], True)[-9:]
        assert len(bands) == 9, f"the key squares are not on the screen: grey bands {bands}"
        middle = (bands[-1][0] + bands[-1][1]) // 2
        columns = runs(data[middle * width:(middle + 1) * width], GREY)
        assert len(columns) == 8, f"the key squares are not on the screen: grey columns {columns}"
        self.box = (left + columns[0][0], top + bands[0][0], columns[-1][1] - columns[0][0], bands[-1][1] - bands[0][0])
        self.centres = {(row, bit): ((a + b) // 2 - columns[0][0], (c + d) // 2 - bands[0][0])
                        for row, (c, d) in enumerate(bands) for bit, (a, b) in enumerate(columns)
                        if (row, bit) != (8, 7)}
        self.connection = connection

    def lit(self):
        x, y, width, height = self.box
        data = pixels(self.connection, x, y, width, height)
        return sorted(p for p, (cx, cy) in self.centres.items() if data[cy * width + cx] == YELLOW)


def wait_for_squares(connection, window, seconds=60):
    """The key squares once the firmware has drawn them (a loaded machine starts slowly)."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            return KeySquares(connection, window)
        except AssertionError:
            if time.monotonic() > deadline:
                raise
            time.sleep(0.5)


def press_and_watch(connection, squares, keycodes, expected):
    """Holds the keys down in order, waits for the expected squares, releases them in reverse order and
    waits for every square to go out. A fault as a text, or None."""
    for keycode in keycodes:
        xtest.fake_input(connection, X.KeyPress, keycode)
        connection.sync()
        time.sleep(0.05)
    wait_for(lambda: squares.lit() == sorted(expected), 5)
    time.sleep(0.2)   # a further square would show by now
    held = squares.lit()
    for keycode in reversed(keycodes):
        xtest.fake_input(connection, X.KeyRelease, keycode)
        connection.sync()
    faults = []
    if held != sorted(expected):
        faults.append(f"lit {held} instead of {sorted(expected)}")
    if not wait_for(lambda: not squares.lit(), 5):
        faults.append(f"still lit after the release: {squares.lit()}")
    return "; ".join(faults) or None


# Where the US layout differs: by place, with Y and Z by their symbol.
US_KEYS = [
    ("0", [19], [(0, 3)]), ("`", [49], [(1, 6)]), ("-", [20], [(7, 6)]), ("=", [21], [(1, 5)]),
    ("/", [61], [(1, 3)]), ("Y", [29], [(6, 6)]), ("Z", [52], [(2, 4)]),
]


class KeyboardGroup:
    """The X server's keyboard group, locked and read through libX11's XKB calls (python-xlib has none);
    libX11, like the programs, reaches the test's display through its abstract socket."""

    CORE_KEYBOARD = 0x100

    def __init__(self, xvfb):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.display = ctypes.c_void_p(self.x11.XOpenDisplay(xvfb.name.encode()))
        assert self.display.value, f"libX11 cannot open display {xvfb.name}"

    def lock(self, group):
        assert self.x11.XkbLockGroup(self.display, self.CORE_KEYBOARD, group), "XkbLockGroup failed"
        self.x11.XSync(self.display, 0)
        state = ctypes.create_string_buffer(32)   # an XkbStateRec, whose first byte is the effective group
        assert self.x11.XkbGetState(self.display, self.CORE_KEYBOARD, state) == 0, "XkbGetState failed"
        assert state.raw[0] == group, f"the keyboard is in group {state.raw[0]}, not {group}"

    def close(self):
        self.x11.XCloseDisplay(self.display)


class KeyboardRequests:
    """Counts one X client's requests that read the keyboard's description or names (every XKB request,
    and GetAtomName), recorded through the server's RECORD extension while active."""

    GET_ATOM_NAME = 17

    def __init__(self, xvfb, client_window):
        self.control, self.recording = xvfb.connect(), xvfb.connect()
        xkb = self.control.query_extension("XKEYBOARD").major_opcode
        none = (0, 0)
        self.context = self.control.record_create_context(0, [client_window], [{
            "core_requests": (self.GET_ATOM_NAME, self.GET_ATOM_NAME), "core_replies": none,
            "ext_requests": (xkb, xkb, 0, 0xFFFF), "ext_replies": (0, 0, 0, 0), "delivered_events": none,
            "device_events": none, "errors": none, "client_started": False, "client_died": False}])
        self.control.sync()
        self.requests, self.started = [], threading.Event()
        self.thread = threading.Thread(
            target=lambda: self.recording.record_enable_context(self.context, self._take), daemon=True)
        self.thread.start()
        assert self.started.wait(10), "the recording did not start"

    def _take(self, reply):
        """Splits the recorded data into requests: (major, minor) each, by their lengths in 4-byte units."""
        if reply.category == record.StartOfData:
            self.started.set()
        if reply.category != record.FromClient:
            return
        data, offset = reply.data, 0
        while offset + 4 <= len(data):
            length = int.from_bytes(data[offset + 2:offset + 4], "little")
            if length == 0:   # a big request: its length follows in 32 bits
                length = int.from_bytes(data[offset + 4:offset + 8], "little")
            self.requests.append((data[offset], data[offset + 1]))
            offset += max(length, 1) * 4

    def stop(self):
        """The requests recorded: the server sends what it holds before it ends the recording."""
        self.control.record_disable_context(self.context)
        self.control.sync()
        self.thread.join(10)
        assert not self.thread.is_alive(), "the recording did not end"
        self.control.record_free_context(self.context)
        self.control.close()
        return self.requests


def set_layout(env, group, layout):
    """Gives the keyboard the layouts (comma-separated, as setxkbmap takes them) and locks the group."""
    subprocess.run(["setxkbmap", "-layout", layout], env=env, check=True)
    query = subprocess.run(["setxkbmap", "-query"], env=env, check=True, capture_output=True, text=True).stdout
    assert f"layout:     {layout}\n" in query, f"the layout {layout} was not set: {query}"
    group.lock(1 if layout == "us,hu" else 0)


def click(connection, squares):
    """A click on the emulator's picture, in the key squares' box."""
    x, y, _, _ = squares.box
    xtest.fake_input(connection, X.MotionNotify, x=x + 1, y=y + 1)
    for event in (X.ButtonPress, X.ButtonRelease):
        xtest.fake_input(connection, event, 1)
    connection.sync()
    wait_for(lambda: not squares.lit(), 5)


def release_after_group_change(connection, squares, group):
    """Holds ö (right of 9) on the Hungarian group, locks the US group, releases it: ö must go out, and
    the key then gives 0 on the US group. A fault as a text, or None."""
    xtest.fake_input(connection, X.KeyPress, 19)
    connection.sync()
    held = wait_for(lambda: squares.lit() == [(1, 6)], 5)
    group.lock(0)
    xtest.fake_input(connection, X.KeyRelease, 19)
    connection.sync()
    faults = [] if held else [f"lit {squares.lit()} instead of [(1, 6)] while held"]
    if not wait_for(lambda: not squares.lit(), 5):
        faults.append(f"still lit after the release on the US group: {squares.lit()}")
        click(connection, squares)   # a click on the picture releases every TVC key, for the checks after
    if fault := press_and_watch(connection, squares, [19], [(0, 3)]):
        faults.append(f"pressed again on the US group: {fault}")
    return "; ".join(faults) or None


def requests_at_key_events(xvfb, window_id, connection, squares, group):
    """Presses the keys of the matrix's first three rows (digits and letters, and the Hungarian keys, the
    keypad's - and * and F5 and F6, which need the group names) on the Hungarian group of a layout the
    emulator has already read, while its requests for the keyboard's description are recorded: each key
    must light its square, and no request is needed. Faults as texts."""
    group.lock(1)
    recording = KeyboardRequests(xvfb, window_id)
    faults = [f"{what}: {fault}" for what, keycodes, expected in KEYS[:24]
              if (fault := press_and_watch(connection, squares, keycodes, expected))]
    if asked := recording.stop():
        faults.append(f"the key events asked the X server for the keyboard {len(asked)} times "
                      f"(major, minor opcodes {sorted(set(asked))})")
    return faults


def main():
    program, firmware = sys.argv[1], sys.argv[2]
    folder = program_folder("tvc_hu_", [program], firmware)
    xvfb = TestDisplay("1280x1024x24")
    env = display_env(xvfb, SDL_AUDIODRIVER="dummy")
    manager = emulator = group = None
    try:
        group = KeyboardGroup(xvfb)
        set_layout(env, group, "hu")
        connection = xvfb.connect()
        manager = start_window_manager(xvfb, env)

        emulator = start_from(folder, program, env)
        window_id = int(mapped_windows(env, "KavriTVC")[0])
        window = connection.create_resource_object("window", window_id)
        subprocess.run(["xdotool", "windowactivate", "--sync", str(window_id)], env=env, check=False)
        focused = lambda: connection.get_input_focus().focus
        assert wait_for(lambda: getattr(focused(), "id", focused()) == window_id, 10), "the emulator has no keyboard"

        squares = wait_for_squares(connection, window)
        faults = []
        # Each layout in turn while the emulator runs, Hungarian again at the end with the matrix's first
        # two rows (digits and Hungarian keys), where the layouts differ most.
        for layout, keys in (("hu", KEYS), ("us,hu", KEYS), ("us", US_KEYS), ("hu", KEYS[:16])):
            set_layout(env, group, layout)
            for what, keycodes, expected in keys:
                fault = press_and_watch(connection, squares, keycodes, expected)
                if fault:
                    faults.append(f"{layout}, {what}: {fault}")
            if layout == "us,hu" and (fault := release_after_group_change(connection, squares, group)):
                faults.append(f"us,hu, ö released on the US group: {fault}")
            if layout == "us,hu":
                faults += [f"us,hu, recorded, {fault}"
                           for fault in requests_at_key_events(xvfb, window_id, connection, squares, group)]
        reached = {p for _, keycodes, expected in KEYS if len(keycodes) == 1 for p in expected}
        reached.add((7, 0))   # Alt, with Shift held
        assert len(reached) == 71, f"the key list covers {len(reached)} positions"
        assert not faults, "; ".join(faults)
        close_and_expect_end(emulator, xvfb, [window_id])
        print("1 passed, 0 failed")
    finally:
        end_processes(emulator, manager)
        if group:
            group.close()
        xvfb.stop()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    run_test(main)
