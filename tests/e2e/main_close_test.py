#!/usr/bin/env python3
"""End to end under a window manager (openbox on a 1280 x 1024 Xvfb): closing the main window ends the
emulator whatever tool windows are open (the Z80 monitor, which only hides itself, among them) and whether
the machine runs as started, is paused, or was paused and then run again from the menu, so that its run
loop runs inside the event loop."""
import shutil
import subprocess
import sys
import time

from desktop import SETTLE_SECONDS, Desktop
from test_run import (TestDisplay, blocks_left, close_like_a_window_manager, display_env, end_processes,
                      mapped_windows, program_folder, run_test, start_from, start_window_manager)

emulator_program, firmware = sys.argv[1:3]
END_SECONDS = 20
# How the machine stands when the window is closed: the Speed menu's "Pause" clicks that bring it there.
STATES = [("running", 0), ("paused", 1), ("paused, then run again", 2)]
TOOL_ITEMS = ["Z80 monitor", "Tools", "SID6581", "Printer", "SAA1099", "AY-3-8910", "Serial"]


def close_ends_the_program(xvfb, env, folder, state, pause_clicks):
    """The fault found, or None."""
    emulator = start_from(folder, emulator_program, env)
    try:
        return close_and_see_the_end(xvfb, env, emulator, state, pause_clicks)
    finally:
        end_processes(emulator)


def close_and_see_the_end(xvfb, env, emulator, state, pause_clicks):
    desktop = Desktop(xvfb, env, int(mapped_windows(env, "KavriTVC")[0]))
    time.sleep(3)   # start-up has mapped and focused what it does
    for item in TOOL_ITEMS:
        desktop.activate_main()
        window = desktop.show("View", item)
        if item == "Serial":   # a window closed and made again
            close_like_a_window_manager(xvfb, window)
            time.sleep(SETTLE_SECONDS)
            desktop.activate_main()
            desktop.show("View", item)
    for _ in range(pause_clicks):
        desktop.activate_main()
        desktop.choose("Speed", "Pause")
        time.sleep(SETTLE_SECONDS)
    desktop.close_main()
    try:
        emulator.wait(timeout=END_SECONDS)
    except subprocess.TimeoutExpired:
        shown = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."], env=env,
                               capture_output=True, text=True).stdout.split()
        names = sorted({desktop.xdotool("getwindowname", window) for window in shown})
        return f"{state}: the emulator did not end within {END_SECONDS} s of the main window's close; " \
               f"still shown: {names}"
    if emulator.returncode != 0:
        return f"{state}: the emulator ended with {emulator.returncode}"
    if blocks_left():
        return f"{state}: blocks left after the end: {blocks_left()}"
    return None


def main():
    folder = program_folder("tvc_main_close_", [emulator_program], firmware)
    xvfb = TestDisplay("1280x1024x24")
    env = display_env(xvfb, SDL_AUDIODRIVER="dummy")
    manager = None
    try:
        manager = start_window_manager(xvfb, env)
        faults = [fault for state, clicks in STATES
                  if (fault := close_ends_the_program(xvfb, env, folder, state, clicks))]
        assert not faults, "; ".join(faults)
        print(f"{len(STATES)} passed, 0 failed")
    finally:
        end_processes(manager)
        xvfb.stop()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    run_test(main)
