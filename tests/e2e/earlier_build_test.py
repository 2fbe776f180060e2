#!/usr/bin/env python3
"""End to end: the earlier build reads its ROM images from the working directory (started elsewhere it
ends with the ROM error); under Xvfb it shows the demo firmware's colour bars under the caption the
companions look for, starts the real sound player, and ends cleanly when its window is closed, the player
after it. On the sweep firmware the player plays exactly the machine's blocks (the ones the earlier
build records as it hands them over), in order, none lost or repeated."""
import os
import shutil
import signal
import subprocess
import sys
import tempfile

from demo_window_test import wait_for_bars
from test_run import (START_SECONDS, TestDisplay, blocks_left, close_and_expect_end, display_env, end_processes,
                      mapped_windows, processes_of, program_folder, run_test, screenshot_folder, start_from, wait_for)

program, player, firmware = sys.argv[1], sys.argv[2], sys.argv[3]
BLOCK = 4410                 # 100 ms: 2205 unsigned 8-bit left/right pairs
WAV_HEADER = 44
BLOCKS_TO_HAND = 40
PLAYER_END_SECONDS = 12      # the player ends about 5 s after the last block, once no window is left
BASE_ENV = dict(os.environ, TVC_NO_MESSAGE_BOXES="1", ASAN_OPTIONS="detect_leaks=0")


def make_folder(*rom_folders):
    """The two programs and the ROM images of the folders, a later folder's files replacing earlier ones."""
    return program_folder("tvc29_e2e_", [program, player], *rom_folders)


def player_processes(folder):
    return processes_of(os.path.join(folder, os.path.basename(player)))


def check_player_ends(folder):
    if not wait_for(lambda: not player_processes(folder), PLAYER_END_SECONDS):
        raise AssertionError("the sound player did not end after the earlier build's window was gone")
    assert not blocks_left(), f"blocks left behind: {blocks_left()}"


def run_from_elsewhere(folder):
    elsewhere = tempfile.mkdtemp(prefix="tvc29_cwd_")
    try:
        env = dict(BASE_ENV, QT_QPA_PLATFORM="offscreen", SDL_AUDIODRIVER="dummy")
        result = subprocess.run([os.path.join(folder, os.path.basename(program))], cwd=elsewhere, env=env,
                                capture_output=True, text=True, timeout=START_SECONDS)
        assert result.returncode != 0, "started without the ROM images in the working directory"
        assert "Rom File error: " in result.stderr, result.stderr
    finally:
        shutil.rmtree(elsewhere, ignore_errors=True)


def run_in_window(folder):
    xvfb = TestDisplay()
    env = display_env(xvfb, SDL_AUDIODRIVER="dummy")
    emulator = None
    try:
        emulator = start_from(folder, program, env)
        if not wait_for(lambda: player_processes(folder) or emulator.poll() is not None, START_SECONDS):
            raise AssertionError("the sound player was not started")
        assert wait_for(lambda: emulator.poll() is not None, 5) is False, \
            f"the earlier build ended early, exit code {emulator.returncode}"
        # Without a window manager the player's window lies on top of the emulator's: it is moved aside.
        player_window = mapped_windows(env, "Vanechor")
        subprocess.run(["xdotool", "windowunmap", player_window[0]], env=env, check=False)
        with screenshot_folder("earlier_build") as screens:
            wait_for_bars(env, os.path.join(screens, "earlier_bars.png"), emulator)
        close_and_expect_end(emulator, xvfb, mapped_windows(env, "KavriTVC"))
        check_player_ends(folder)
    finally:
        end_processes(emulator, *player_processes(folder))
        xvfb.stop()


def machine_blocks(folder):
    recorded = open(os.path.join(folder, "record.wav"), "rb").read()[WAV_HEADER:]
    return [recorded[i:i + BLOCK] for i in range(0, len(recorded) - BLOCK + 1, BLOCK)]


def check_blocks_played(blocks, played):
    """Every block once, in the machine's order; only the last one may not have been taken yet."""
    assert len(blocks) >= BLOCKS_TO_HAND, f"only {len(blocks)} blocks handed over"
    assert len(set(blocks)) == len(blocks), "the sweep's blocks repeat: the check could not see a repeat"
    end = 0
    for index, block in enumerate(blocks):
        at = played.find(block)
        if at < 0:
            assert index >= len(blocks) - 1, f"block {index} of {len(blocks)} was never played"
            continue
        assert played.find(block, at + 1) < 0, f"block {index} was played twice"
        assert at >= end, f"block {index} was played before the block handed over ahead of it"
        end = at + BLOCK
    print(f"{len(blocks)} blocks handed over, each played once and in order")


def run_with_player_on_disk(folder):
    played_file = os.path.join(folder, "played.raw")
    env = dict(BASE_ENV, QT_QPA_PLATFORM="offscreen", SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=played_file,
               KAVRITVC_TEST_RECORD_MIX="1")
    emulator = start_from(folder, program, env)
    try:
        if not wait_for(lambda: player_processes(folder) or emulator.poll() is not None, START_SECONDS):
            raise AssertionError("the sound player was not started")
        record = os.path.join(folder, "record.wav")
        enough = lambda: os.path.exists(record) and os.path.getsize(record) >= WAV_HEADER + BLOCKS_TO_HAND * BLOCK
        wait_for(lambda: enough() or emulator.poll() is not None, START_SECONDS)
        assert emulator.poll() is None, f"the earlier build ended early, exit code {emulator.returncode}"
        emulator.send_signal(signal.SIGTERM)
        assert emulator.wait(timeout=10) == 0, f"exit code {emulator.returncode} on SIGTERM"
        check_player_ends(folder)
    finally:
        end_processes(emulator, *player_processes(folder))
    check_blocks_played(machine_blocks(folder), open(played_file, "rb").read())


def main():
    demo = make_folder(firmware)
    sweep = make_folder(firmware, os.path.join(firmware, "sweep"))
    try:
        run_from_elsewhere(demo)
        run_in_window(demo)
        run_with_player_on_disk(sweep)
        print("3 passed, 0 failed")
    finally:
        for folder in (demo, sweep):
            shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    run_test(main)
