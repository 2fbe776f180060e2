#!/usr/bin/env python3
"""End to end under a window manager (openbox on Xvfb) with the Hungarian keyboard layout, the TVC's own:
each of the 71 keys of the TVC's key matrix is pressed on the PC key of the same symbol, through XTEST by
its keycode as a person presses it, and the demo firmware must light that key's square alone; letters go
by their symbol with Ctrl too. The squares show what the emulated program reads from the key matrix."""
import os
import shutil
import subprocess
import sys
import time

from Xlib import X
from Xlib.ext import xtest

from test_run import (TestDisplay, close_and_expect_end, display_env, end_processes, mapped_windows, program_folder,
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


def main():
    program, firmware = sys.argv[1], sys.argv[2]
    folder = program_folder("tvc_hu_", [program], firmware)
    xvfb = TestDisplay("1280x1024x24")
    env = display_env(xvfb, SDL_AUDIODRIVER="dummy")
    manager = emulator = None
    try:
        subprocess.run(["setxkbmap", "hu"], env=env, check=True)
        query = subprocess.run(["setxkbmap", "-query"], env=env, check=True, capture_output=True, text=True).stdout
        assert "layout:     hu" in query, f"the Hungarian layout was not set: {query}"
        connection = xvfb.connect()
        manager = start_window_manager(xvfb, env)

        emulator = subprocess.Popen([os.path.join(folder, os.path.basename(program))], cwd=folder, env=env,
                                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        window_id = int(mapped_windows(env, "KavriTVC")[0])
        window = connection.create_resource_object("window", window_id)
        subprocess.run(["xdotool", "windowactivate", "--sync", str(window_id)], env=env, check=False)
        focused = lambda: connection.get_input_focus().focus
        assert wait_for(lambda: getattr(focused(), "id", focused()) == window_id, 10), "the emulator has no keyboard"

        squares = wait_for_squares(connection, window)
        faults = []
        for what, keycodes, expected in KEYS:
            fault = press_and_watch(connection, squares, keycodes, expected)
            if fault:
                faults.append(f"{what}: {fault}")
        reached = {p for _, keycodes, expected in KEYS if len(keycodes) == 1 for p in expected}
        reached.add((7, 0))   # Alt, with Shift held
        assert len(reached) == 71, f"the key list covers {len(reached)} positions"
        assert not faults, "; ".join(faults)
        close_and_expect_end(emulator, xvfb, [window_id])
        print("1 passed, 0 failed")
    finally:
        end_processes(emulator, manager)
        xvfb.stop()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
