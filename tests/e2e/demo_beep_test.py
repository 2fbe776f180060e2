#!/usr/bin/env python3
"""End to end: the emulator on the demo firmware plays its start-up beep through SDL's disk audio
driver; the beep's frequency, measured from the file, is the one the firmware programs. SIGTERM ends it
as closing its window does, its shared blocks closed."""
import os
import shutil
import signal
import subprocess
import sys

# Also the run's own shared names, inherited by the emulator.
from test_run import blocks_left, end_processes, program_folder, run_test, start_from, wait_for

program, firmware = sys.argv[1], sys.argv[2]
EXPECTED_HZ = 781       # pitch 4096 - 250: 195312.5 / 250, rounded
RATE = 22050            # unsigned 8-bit stereo


def tone_frequency(left):
    """Rising edges per second over the middle of the first stretch where the signal toggles
    steadily (a constant level, such as the first block before any frame was mixed, is no tone);
    None while there is no such stretch."""
    rising = [i for i in range(1, len(left)) if left[i] - left[i - 1] > 40]
    run = []
    for i in rising:                 # the first run of edges no more than a few periods apart
        if run and i - run[-1] > 100:
            if len(run) >= 40:
                break
            run = []
        run.append(i)
    if len(run) < 40:
        return None
    edges = run[len(run) // 10: len(run) - len(run) // 10]
    return (len(edges) - 1) * RATE / (edges[-1] - edges[0])


def main():
    folder = program_folder("tvc_beep_", [program], firmware)
    try:
        sound_file = os.path.join(folder, "sound.raw")
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=sound_file,
                   TVC_NO_MESSAGE_BOXES="1", ASAN_OPTIONS="detect_leaks=0")
        emulator = start_from(folder, program, env)
        try:
            # The beep in the file, however long a loaded machine takes to start.
            wait_for(lambda: os.path.exists(sound_file) and tone_frequency(open(sound_file, "rb").read()[0::2]), 60)
            emulator.send_signal(signal.SIGTERM)
            try:
                emulator.wait(timeout=10)
            except subprocess.TimeoutExpired:
                raise AssertionError("the emulator did not end on SIGTERM")
        finally:
            end_processes(emulator)
        assert emulator.returncode == 0, f"exit code {emulator.returncode} on SIGTERM"
        assert not blocks_left(), f"SIGTERM left the blocks {blocks_left()}"
        data = open(sound_file, "rb").read()
        left = data[0::2]
        measured = tone_frequency(left)
        assert measured, "no steady tone in the recorded sound"
        assert abs(measured - EXPECTED_HZ) <= EXPECTED_HZ * 0.01, f"beep at {measured:.1f} Hz, not {EXPECTED_HZ}"
        print(f"beep at {measured:.1f} Hz")
        print("1 passed, 0 failed")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    run_test(main)
