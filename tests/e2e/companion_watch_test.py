#!/usr/bin/env python3
"""End to end: each companion started without an emulator ends by its 5-second watch even while a
message box of its start waits for OK (the sound player's "DirectSound Error", the serial bridge's
line-settings message), and leaves no shared block behind."""
import os
import pty
import shutil
import signal
import subprocess
import sys
import time

from test_run import TestDisplay, blocks_left, mapped_windows, processes_of, program_folder

bridge_program, player_program = sys.argv[1], sys.argv[2]
END_SECONDS = 5 + 4   # the watch's period and a margin for a loaded machine


def check_ends_with_box_open(program, box_caption, env):
    folder = program_folder("tvc_watch_", [program])
    path = os.path.join(folder, os.path.basename(program))
    companion = subprocess.Popen([path], cwd=folder, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    started = time.monotonic()
    try:
        mapped_windows(env, box_caption, END_SECONDS)
        try:
            companion.wait(timeout=max(0.0, started + END_SECONDS - time.monotonic()))
        except subprocess.TimeoutExpired:
            raise AssertionError(f"{os.path.basename(program)} still runs {END_SECONDS} s after its start, "
                                 f"its box {box_caption!r} open")
        assert not blocks_left(), f"{os.path.basename(program)} left the blocks {blocks_left()}"
    finally:
        for pid in processes_of(path):
            os.kill(pid, signal.SIGKILL)
        shutil.rmtree(folder, ignore_errors=True)


def main():
    master, slave = pty.openpty()
    device = os.ttyname(slave)
    os.close(slave)
    xvfb = TestDisplay()
    env = dict(os.environ, DISPLAY=xvfb.name, ASAN_OPTIONS="detect_leaks=0")
    env.pop("QT_QPA_PLATFORM", None)
    env.pop("TVC_NO_MESSAGE_BOXES", None)
    try:
        check_ends_with_box_open(player_program, "DirectSound Error", dict(env, SDL_AUDIODRIVER="no_such_driver"))
        check_ends_with_box_open(bridge_program, "Kavriserial",
                                 dict(env, KAVRISERIAL_PORT=device, KAVRISERIAL_SETTINGS="fast,n,8,1"))
        print("2 passed, 0 failed")
    finally:
        xvfb.stop()
        os.close(master)


if __name__ == "__main__":
    main()
