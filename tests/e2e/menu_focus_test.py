#!/usr/bin/env python3
"""End to end under a window manager (openbox on a 1280 x 1024 Xvfb), the menus used with the mouse: a View
item that gives the picture the keyboard leaves the emulator's window active after its tool window is shown,
an item that does not leaves its tool window active, the first time, when the window is chosen again from
behind the main window, and when it was minimised (it comes back); the TAPE window's buttons and file list
give the keyboard back to the main window; the full-screen view takes the keyboard whatever tool window is
open, and left by Esc or closed it shows the emulator's window again where it stood."""
import shutil
import sys
import time

from desktop import CAPTIONS, Desktop
from test_run import (TestDisplay, close_like_a_window_manager, display_env, end_processes, mapped_windows,
                      program_folder, run_test, start_from, start_window_manager, wait_for)

emulator_program, firmware = sys.argv[1:3]
PLACE_SECONDS = 1.5   # a window moved or shown again stands where the window manager puts it by then

# The View items whose window the picture leaves in the background, and those whose window is left active.
FOCUS_ITEMS = ["TVC monitor", "Z80 monitor", "Assembler", "ErrorSim"]
OTHER_ITEMS = ["Printer", "Serial", "SAA1099", "SN76489", "SID6581", "AY-3-8910", "Tools"]
# The windows that stand open while the full-screen view is chosen, one at a time.
OPEN_BEHIND_FULL_SCREEN = [("View", "Printer"), ("View", "TVC monitor"), ("View", "Z80 monitor"),
                           ("View", "Assembler"), ("View", "Serial"), ("View", "SAA1099"), ("View", "ErrorSim"),
                           ("View", "Tools"), ("Media", "Tape Load")]


def check_view_items(desktop):
    """Each item three times: its window made, chosen again from behind the main window, and chosen again
    after it was minimised."""
    faults = []
    for item in FOCUS_ITEMS + OTHER_ITEMS:
        window = None
        for showing in ("first shown", "chosen again", "chosen after it was minimised"):
            if showing == "chosen after it was minimised":
                desktop.minimise(window)
            desktop.activate_main()
            desktop.choose("View", item)
            if not wait_for(lambda: window is None or desktop.is_mapped(window), 5):
                faults.append(f'"{item}" {showing}: its window stayed minimised')
                continue
            window = int(mapped_windows(desktop.env, CAPTIONS[item], 10)[0])
            expected = desktop.main.id if item in FOCUS_ITEMS else window
            if desktop.active_after(expected) != expected:
                faults.append(f'"{item}" {showing}: the active window is {desktop.active_name()!r}')
    return faults


def check_tape_window(desktop):
    """A deck button and a double click on a file each give the keyboard back to the main window."""
    faults = []
    desktop.activate_main()
    tape = desktop.show("Media", "Tape Load")
    if desktop.active_after(tape) != tape:
        faults.append(f'"Tape Load": the active window is {desktop.active_name()!r}')
    left, top = desktop.client_place(tape)
    width = desktop.window(tape).get_geometry().width
    # The first deck's play button, then the first file of the list along the window's right edge.
    for what, (x, y), clicks in (("the play button", (86, 210), "1"), ("the file list", (width - 140, 19), "2")):
        desktop.activate(tape)
        desktop.xdotool("mousemove", str(left + x), str(top + y), "click", "--repeat", clicks, "--delay", "80", "1")
        if desktop.active_after(desktop.main.id) != desktop.main.id:
            faults.append(f"after {what} of the TAPE window the active window is {desktop.active_name()!r}")
    return faults


def check_full_screen_takes_the_keyboard(desktop):
    """With a tool window open, the view chosen from the menu is the active window and Esc typed there
    returns; the window is closed again after."""
    faults = []
    for menu, item in OPEN_BEHIND_FULL_SCREEN:
        desktop.activate_main()
        window = desktop.show(menu, item)
        desktop.activate_main()
        desktop.choose("Options", "FullScreen")
        view = int(mapped_windows(desktop.env, "TVC", 10)[0])
        if desktop.active_after(view) != view:
            faults.append(f'full screen with {item} open: the active window is {desktop.active_name()!r}')
            desktop.activate(view)
        desktop.xdotool("key", "Escape")
        if not wait_for(lambda: desktop.is_mapped(desktop.main.id), 10):
            faults.append(f"full screen with {item} open: Esc did not bring the main window back")
            desktop.activate(view)
            desktop.xdotool("key", "Escape")
            assert wait_for(lambda: desktop.is_mapped(desktop.main.id), 10), "the view does not take Esc"
        if desktop.active_after(desktop.main.id) != desktop.main.id:
            faults.append(f"full screen with {item} open, left by Esc: the active window is {desktop.active_name()!r}")
        close_like_a_window_manager(desktop.xvfb, window)
        assert wait_for(lambda: not desktop.is_mapped(window), 5), f"{item} did not close"
    return faults


def check_full_screen_returns_in_place(desktop):
    """Twice: left by Esc, then closed by the window manager's close key."""
    faults = []
    desktop.activate_main()
    desktop.xdotool("windowmove", "--sync", str(desktop.main.id), "200", "150")
    time.sleep(PLACE_SECONDS)
    before = desktop.client_place()
    for leave in ("Escape", "alt+F4"):
        desktop.activate_main()
        desktop.choose("Options", "FullScreen")
        view = int(mapped_windows(desktop.env, "TVC", 10)[0])
        assert wait_for(lambda: not desktop.is_mapped(desktop.main.id), 5), "the main window stayed shown"
        desktop.activate(view)
        time.sleep(PLACE_SECONDS)
        desktop.xdotool("key", leave)
        assert wait_for(lambda: desktop.is_mapped(desktop.main.id), 10), f"{leave} did not bring the main window back"
        time.sleep(PLACE_SECONDS)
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
        emulator = start_from(folder, emulator_program, env)
        desktop = Desktop(xvfb, env, int(mapped_windows(env, "KavriTVC")[0]))
        time.sleep(3)   # start-up has mapped and focused what it does

        faults = []
        for check in (check_full_screen_takes_the_keyboard, check_view_items, check_tape_window,
                      check_full_screen_returns_in_place):
            try:
                faults += check(desktop)
            except AssertionError as failure:   # what a check could not go on from
                faults.append(f"{check.__name__}: {failure}")
        assert emulator.poll() is None, f"the emulator ended with {emulator.returncode}"
        assert not faults, "; ".join(faults)
        print("1 passed, 0 failed")
    finally:
        end_processes(emulator, manager)
        xvfb.stop()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    run_test(main)
