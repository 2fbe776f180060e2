#!/usr/bin/env python3
"""End to end: each companion started without an emulator ends by its 5-second watch, with exit code 0,
even while a message box of its start waits for OK (the sound player's "DirectSound Error", the serial
bridge's line-settings message); the player, which has made its blocks when its box shows, leaves none
behind."""
import os
import pty
import shutil
import subprocess
import sys

from test_run import TestDisplay, blocks_left, end_processes, mapped_windows, program_folder, run_test, start_from

bridge_program, player_program = sys.argv[1], sys.argv[2]
END_SECONDS = 5 + 4   # from the box: the watch's period (it runs from before the box) and a margin


def check_ends_with_box_open(program, box_caption, env, blocks_made):
    """blocks_made: the program has made its blocks when its box shows, so their end with it can be seen.
    The bridge makes its block only after its port's box."""
    folder = program_folder("tvc_watch_", [program])
    name = os.path.basename(program)
    companion = start_from(folder, program, env)
    try:
        mapped_windows(env, box_caption)
        if blocks_made:
            assert blocks_left(), f"{name} shows its box {box_caption!r} without its blocks"
        try:
            companion.wait(timeout=END_SECONDS)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"{name} still runs {END_SECONDS} s after its box {box_caption!r} showed")
        assert companion.returncode == 0, f"{name} ended by its watch with exit code {companion.returncode}"
        assert not blocks_left(), f"{name} left the blocks {blocks_left()}"
    finally:
        end_processes(companion)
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
        check_ends_with_box_open(player_program, "DirectSound Error", dict(env, SDL_AUDIODRIVER="no_such_driver"),
                                 blocks_made=True)
        check_ends_with_box_open(bridge_program, "Kavriserial",
                                 dict(env, KAVRISERIAL_PORT=device, KAVRISERIAL_SETTINGS="fast,n,8,1"),
                                 blocks_made=False)
        print("2 passed, 0 failed")
    finally:
        xvfb.stop()
        os.close(master)


if __name__ == "__main__":
    run_test(main)
