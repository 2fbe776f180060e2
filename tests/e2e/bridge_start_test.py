#!/usr/bin/env python3
"""End to end: the emulator started from a folder with the serial bridge beside it starts the bridge,
which opens its serial device (a pseudo-terminal here) and takes the caption "KavriUART"; when the
emulator ends, by SIGTERM or by its window closing, the bridge ends by itself within its 5-second watch,
and no shared block is left behind."""
import mmap
import os
import select
import pty
import shutil
import signal
import subprocess
import sys
import time

from test_run import (START_SECONDS, TestDisplay, block_path, blocks_left, close_and_expect_end, end_processes,
                      holds_window, mapped_windows, open_files, processes_of, program_folder, run_test, start_from,
                      wait_for)

emulator_program, bridge_program, firmware = sys.argv[1], sys.argv[2], sys.argv[3]


def read_line(master, count, seconds=5):
    received = b""
    deadline = time.monotonic() + seconds
    while len(received) < count and time.monotonic() < deadline:
        if select.select([master], [], [], 0.1)[0]:
            received += os.read(master, 256)
    return received


def check_bytes_both_ways(master):
    """Through the block as the emulator lays it out: RxData 0, TxData 256, RxCount 512, TxCount 513.
    The demo firmware never writes the serial port, so here the test plays the emulator's outgoing side."""
    with open(block_path("MMRS232"), "r+b") as block_file:
        block = mmap.mmap(block_file.fileno(), 535)
        os.write(master, b"Hi")   # the bridge fills the slot; the emulator's timer takes it
        assert wait_for(lambda: block[0:2] == b"Hi" and block[512] == 0, 5), "the line's bytes did not reach the emulator"
        block[256:259] = b"out"
        block[513] = 3
        assert read_line(master, 3) == b"out", "the emulator's bytes did not reach the line"
        assert wait_for(lambda: block[513] == 0, 2), "the bridge did not free the outgoing slot"
        block.close()


def check_second_copy_refused(bridge_path, env):
    second = subprocess.run([bridge_path], env=env, capture_output=True, text=True, timeout=20)
    assert second.returncode == 0 and "Application is already running!" in second.stderr, \
        f"second bridge: {second.returncode} {second.stderr!r}"


def run(end_by_window):
    """One start of the emulator and its bridge, ended by closing its window or by SIGTERM."""
    folder = program_folder("tvc_bridge_", [emulator_program, bridge_program], firmware)
    master, slave = pty.openpty()
    device = os.ttyname(slave)
    os.close(slave)
    xvfb = emulator = None
    try:
        bridge_path = os.path.join(folder, os.path.basename(bridge_program))
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", SDL_AUDIODRIVER="dummy", TVC_NO_MESSAGE_BOXES="1",
                   ASAN_OPTIONS="detect_leaks=0", KAVRISERIAL_PORT=device)
        if end_by_window:
            xvfb = TestDisplay()
            env["DISPLAY"] = xvfb.name
            env.pop("QT_QPA_PLATFORM")
        emulator = start_from(folder, emulator_program, env)
        holding = lambda: [pid for pid in processes_of(bridge_path) if holds_window(pid, "KavriUART")]
        assert wait_for(holding, START_SECONDS), \
            f"the bridge's window did not appear; bridge processes {processes_of(bridge_path)}"
        bridges = processes_of(bridge_path)
        assert len(bridges) == 1, f"bridge processes from the folder: {bridges}"
        assert wait_for(lambda: device in open_files(bridges[0]), 5), f"the bridge does not hold {device}"

        if end_by_window:
            close_and_expect_end(emulator, xvfb, mapped_windows(env, "KavriTVC"))
        else:
            check_bytes_both_ways(master)
            check_second_copy_refused(bridge_path, env)
            assert processes_of(bridge_path) == bridges, "the first bridge did not run on"
            emulator.send_signal(signal.SIGTERM)
            assert emulator.wait(timeout=10) == 0, f"exit code {emulator.returncode} on SIGTERM"
        assert wait_for(lambda: not processes_of(bridge_path), 8), \
            "the bridge did not end after the emulator's window was gone"
        assert not blocks_left(), f"blocks left behind: {blocks_left()}"
    finally:
        end_processes(emulator, *processes_of(os.path.join(folder, os.path.basename(bridge_program))))
        if xvfb:
            xvfb.stop()
        os.close(master)
        shutil.rmtree(folder, ignore_errors=True)


def main():
    run(end_by_window=False)
    run(end_by_window=True)
    print("2 passed, 0 failed")


if __name__ == "__main__":
    run_test(main)
