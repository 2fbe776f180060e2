#!/usr/bin/env python3
"""End to end under a window manager (openbox on a 1280 x 1024 Xvfb), the menus used with the mouse: a View
item that gives the picture the keyboard leaves the emulator's window active after its tool window is shown,
an item that does not leaves the tool window active, and the full-screen view, left by Esc or closed, shows
the emulator's window again where it stood."""
import os
import shutil
import subprocess
import sys
import time

from Xlib import X

from test_run import TestDisplay, display_env, end_processes, mapped_windows, program_folder, start_window_manager, wait_for

emulator_program, firmware = sys.argv[1:3]
SETTLE_SECONDS = 1.5   # what showing a window still maps or focuses has happened by then

# The menu bar's menus in order (the top-level items "Reset", "Reset2" and "Help" open none) and their items.
MENUS = ["File", "Media", "Options", "Speed", "View"]
OPTIONS = ["FullScreen", "Screen BW", "Screen DIB", "Screen noise", "Sound", "Ignore CPU error", "Undocumented",
           "32K", "Basic 2.2"]
VIEW = ["TVC monitor", "Z80 monitor", "Assembler", "Printer", "Serial", "SAA1099", "SN76489", "YM3812", "YM2413",
        "SID6581", "AY-3-8910", "ErrorSim", "Tools"]
# The View items whose window the picture leaves in the background, with the captions of those windows.
FOCUS_ITEMS = [("TVC monitor", "HW Monitor"), ("Z80 monitor", "Z80mon"), ("Assembler", "Assembler"),
               ("ErrorSim", "Error simulation")]
OTHER_ITEMS = [("Tools", "Tools"), ("Printer", "Printer")]


class Desktop:
    """The display with its window manager and the emulator's window, used through xdotool as a user would."""

    def __init__(self, xvfb, env, main_id):
        self.env = env
        self.connection = xvfb.connect()
        self.root = self.connection.screen().root
        self.main = self.connection.create_resource_object("window", main_id)

    def xdotool(self, *arguments):
        return subprocess.run(["xdotool", *arguments], env=self.env, capture_output=True, text=True).stdout.strip()

    def client_place(self):
        """Where the main window's client area stands on the screen."""
        place = self.root.translate_coords(self.main, 0, 0)
        return place.x, place.y

    def active(self):
        found = self.xdotool("getactivewindow")
        return int(found) if found else 0

    def active_name(self):
        return self.xdotool("getwindowname", str(self.active()))

    def popups(self):
        """The mapped menus: override-redirect windows of some size."""
        found = []
        for window in self.root.query_tree().children:
            try:
                if window.get_attributes().override_redirect and window.get_attributes().map_state == X.IsViewable:
                    geometry = window.get_geometry()
                    if geometry.width > 20 and geometry.height > 20:
                        found.append((geometry.x, geometry.y, geometry.width, geometry.height))
            except Exception:   # a menu may go while it is looked at
                pass
        return found

    def choose(self, menu, items, item):
        """Clicks the first menu open, slides the mouse along the menu bar until the menu wanted opens (menus
        open one after the other as the mouse passes over them), then clicks its item; items are of one height."""
        left, top = self.client_place()
        bar_y = top + 10
        self.xdotool("mousemove", str(left + 12), str(bar_y), "click", "1")
        assert wait_for(lambda: len(self.popups()) == 1, 5), "the first menu did not open"
        menu_left = None
        seen = []
        for x in range(left + 12, left + 640, 8):
            self.xdotool("mousemove", str(x), str(bar_y))
            shown = wait_for(lambda: self.popups(), 0.2)
            if len(shown) == 1 and (not seen or seen[-1] != shown[0][0]):
                seen.append(shown[0][0])
                if len(seen) == MENUS.index(menu) + 1:
                    menu_left, menu_top, width, height = shown[0]
                    break
        assert menu_left is not None, f"menu {menu} not found along the bar: {seen}"
        row = height / len(items)
        self.xdotool("mousemove", str(menu_left + width // 2), str(int(menu_top + (items.index(item) + 0.5) * row)),
                     "click", "1")
        assert wait_for(lambda: not self.popups(), 5), f"the menu stayed open after {item}"

    def activate_main(self):
        self.xdotool("windowactivate", "--sync", str(self.main.id))
        assert wait_for(lambda: self.active() == self.main.id, 5), "the emulator's window could not be activated"

    def is_mapped(self, window_id):
        return self.connection.create_resource_object("window", window_id).get_attributes().map_state == X.IsViewable


def check_focus_items(desktop):
    faults = []
    for item, caption in FOCUS_ITEMS:
        desktop.activate_main()
        desktop.choose("View", VIEW, item)
        mapped_windows(desktop.env, caption, 10)
        time.sleep(SETTLE_SECONDS)
        if desktop.active() != desktop.main.id:
            faults.append(f'after "{item}" the active window is {desktop.active_name()!r}')
    for item, caption in OTHER_ITEMS:
        desktop.activate_main()
        desktop.choose("View", VIEW, item)
        window = int(mapped_windows(desktop.env, caption, 10)[0])
        time.sleep(SETTLE_SECONDS)
        if desktop.active() != window:
            faults.append(f'after "{item}" its window is not the active one: {desktop.active_name()!r} is')
    return faults


def check_full_screen_returns_in_place(desktop):
    """Twice: left by Esc, then closed by the window manager's close key."""
    faults = []
    desktop.activate_main()
    desktop.xdotool("windowmove", "--sync", str(desktop.main.id), "200", "150")
    time.sleep(SETTLE_SECONDS)
    before = desktop.client_place()
    for leave in ("Escape", "alt+F4"):
        desktop.activate_main()
        desktop.choose("Options", OPTIONS, "FullScreen")
        view = int(mapped_windows(desktop.env, "TVC", 10)[0])
        assert wait_for(lambda: not desktop.is_mapped(desktop.main.id), 5), "the main window stayed shown"
        desktop.xdotool("windowactivate", "--sync", str(view))
        time.sleep(SETTLE_SECONDS)
        desktop.xdotool("key", leave)
        assert wait_for(lambda: desktop.is_mapped(desktop.main.id), 10), f"{leave} did not bring the main window back"
        time.sleep(SETTLE_SECONDS)
        after = desktop.client_place()
        if after != before:
            faults.append(f"after {leave} the main window stands at {after}, before the view at {before}")
    return faults


def main():
    folder = program_folder("tvc_menu_focus_", [emulator_program], firmware)
    xvfb = TestDisplay("1280x1024x24")
    env = display_env(xvfb, SDL_AUDIODRIVER="dummy")
    manager = emulator = None
    try:
        manager = start_window_manager(xvfb, env)
        log = open(os.path.join(folder, "emulator.log"), "ab")
        emulator = subprocess.Popen([os.path.join(folder, os.path.basename(emulator_program))], cwd=folder, env=env,
                                    stdout=log, stderr=subprocess.STDOUT)
        desktop = Desktop(xvfb, env, int(mapped_windows(env, "KavriTVC")[0]))
        time.sleep(3)   # start-up has mapped and focused what it does

        faults = check_focus_items(desktop)
        faults += check_full_screen_returns_in_place(desktop)
        assert emulator.poll() is None, f"the emulator ended with {emulator.returncode}"
        assert not faults, "; ".join(faults)
        print("1 passed, 0 failed")
    finally:
        end_processes(emulator, manager)
        xvfb.stop()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
