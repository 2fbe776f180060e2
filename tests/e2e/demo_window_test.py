#!/usr/bin/env python3
"""End to end: the emulator on the demo firmware under Xvfb shows its colour bars, lights a key's
square while the key is held, and ends cleanly at the first close of its window."""
import os
import shutil
import subprocess
import sys
import time

from test_run import (START_SECONDS, TestDisplay, close_and_expect_end, display_env, end_processes, mapped_windows,
                      program_folder, run_test, screenshot, screenshot_folder, start_from)

YELLOW, CYAN = (255, 255, 0), (0, 255, 255)


def count(shot, colour):
    width, height, data = shot
    target = bytes(colour)
    return sum(1 for i in range(0, width * height * 3, 3) if data[i:i + 3] == target)


def wait_for_bars(env, path, process, seconds=START_SECONDS):
    """Screenshots until the colour bars show (a loaded machine starts slowly); the last one and its
    yellow and cyan counts. The bars must show before the process ends or the time is up."""
    deadline = time.monotonic() + seconds
    while True:
        shot = screenshot(env, path)
        yellow, cyan = count(shot, YELLOW), count(shot, CYAN)
        if (yellow > 5000 and cyan > 5000) or process.poll() is not None or time.monotonic() > deadline:
            assert process.poll() is None, f"the program ended early, exit code {process.returncode}"
            assert yellow > 5000 and cyan > 5000, f"colour bars missing: yellow {yellow}, cyan {cyan}"
            return shot, yellow
        time.sleep(1)


def main():
    program, firmware = sys.argv[1], sys.argv[2]
    folder = program_folder("tvc_e2e_", [program], firmware)
    xvfb = TestDisplay()
    env = display_env(xvfb, SDL_AUDIODRIVER="dummy")
    try:
        with screenshot_folder("demo_window") as out_dir:
            run(folder, program, env, out_dir, xvfb)
        print("1 passed, 0 failed")
    finally:
        xvfb.stop()
        shutil.rmtree(folder, ignore_errors=True)


def run(folder, program, env, out_dir, xvfb):
    emulator = start_from(folder, program, env)
    try:
        first, yellow = wait_for_bars(env, os.path.join(out_dir, "demo_bars.png"), emulator)

        window = mapped_windows(env, "KavriTVC")
        subprocess.run(["xdotool", "windowfocus", "--sync", window[0]], env=env, check=False)
        subprocess.run(["xdotool", "keydown", "q"], env=env, check=True)
        time.sleep(1.0)
        held = screenshot(env, os.path.join(out_dir, "demo_key_held.png"))
        subprocess.run(["xdotool", "keyup", "q"], env=env, check=True)
        lit = count(held, YELLOW) - yellow
        assert lit >= 300, f"no lit key square while Q is held ({lit} more yellow pixels)"

        close_and_expect_end(emulator, xvfb, window)
    finally:
        end_processes(emulator)


if __name__ == "__main__":
    run_test(main)
