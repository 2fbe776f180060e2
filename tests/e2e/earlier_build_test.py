#!/usr/bin/env python3
"""End to end: the earlier build under Xvfb reads its ROM images from the working directory, starts its
sound player, shows the demo firmware's colour bars under the caption the companions look for, and ends
cleanly when its window is closed; started elsewhere it ends with the ROM error."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from demo_window_test import YELLOW, CYAN, close_until_ended, count, screenshot

program, firmware, display = sys.argv[1], sys.argv[2], sys.argv[3]


def make_folder():
    folder = tempfile.mkdtemp(prefix="tvc29_e2e_")
    shutil.copy(program, folder)
    for name in os.listdir(firmware):
        if name.endswith(".rom"):
            shutil.copy(os.path.join(firmware, name), folder)
    player = os.path.join(folder, "Sonvel")   # a stand-in player: it only leaves a mark
    with open(player, "w") as script:
        script.write('#!/bin/sh\ntouch "$0.ran"\nsleep 3\n')
    os.chmod(player, 0o755)
    return folder


def run_from_elsewhere(folder, env):
    elsewhere = tempfile.mkdtemp(prefix="tvc29_cwd_")
    try:
        result = subprocess.run([os.path.join(folder, os.path.basename(program))], cwd=elsewhere, env=env,
                                capture_output=True, text=True, timeout=60)
        assert result.returncode != 0, "started without the ROM images in the working directory"
        assert "Rom File error: " in result.stderr, result.stderr
    finally:
        shutil.rmtree(elsewhere, ignore_errors=True)


def run_in_folder(folder, env):
    emulator = subprocess.Popen([os.path.join(folder, os.path.basename(program))], cwd=folder, env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    time.sleep(6)
    if emulator.poll() is not None:
        raise AssertionError("the earlier build ended early: " + emulator.stdout.read().decode(errors="replace"))
    assert os.path.exists(os.path.join(folder, "Sonvel.ran")), "the sound player was not started"
    shot = screenshot(env, os.path.join(os.getcwd(), "e2e_screens", "earlier_bars.png"))
    yellow, cyan = count(shot, YELLOW), count(shot, CYAN)
    assert yellow > 5000 and cyan > 5000, f"colour bars missing: yellow {yellow}, cyan {cyan}"
    window = subprocess.run(["xdotool", "search", "--name", "^KavriTVC$"], env=env, capture_output=True,
                            text=True).stdout.split()
    assert window, "no window captioned KavriTVC"
    close_until_ended(emulator, display, window)


def main():
    os.makedirs(os.path.join(os.getcwd(), "e2e_screens"), exist_ok=True)
    folder = make_folder()
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", TVC_NO_MESSAGE_BOXES="1",
               ASAN_OPTIONS="detect_leaks=0")
    env.pop("QT_QPA_PLATFORM", None)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "800x700x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1.5)
        run_from_elsewhere(folder, env)
        run_in_folder(folder, env)
        print("2 passed, 0 failed")
    finally:
        xvfb.terminate()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
