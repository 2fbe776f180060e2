#!/usr/bin/env python3
"""End to end: the emulator started from a folder with the serial bridge beside it starts the bridge,
which opens its serial device (a pseudo-terminal here) and takes the caption "KavriUART"; when the
emulator ends, the bridge ends by itself within its 5-second watch."""
import mmap
import os
import select
import pty
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

emulator_program, bridge_program, firmware = sys.argv[1], sys.argv[2], sys.argv[3]
ISOLATED = "TVC_E2E_ISOLATED"


def run_isolated():
    """Runs this test in a network and mount namespace of its own, where the window and program
    names and the shared blocks are this test's alone, so emulators of other checkouts do not
    meet it. False when the system does not allow that."""
    if os.environ.get(ISOLATED) or not shutil.which("unshare"):
        return False
    if subprocess.run(["unshare", "-nm", "true"], capture_output=True).returncode != 0:
        return False
    command = ["unshare", "-nm", "--propagation", "private", "sh", "-c",
               'mount -t tmpfs tmpfs /dev/shm && exec "$@"', "sh", sys.executable, *sys.argv]
    sys.exit(subprocess.run(command, env=dict(os.environ, **{ISOLATED: "1"})).returncode)


def window_exists(caption):
    """A window caption is an abstract socket name held while its window lives."""
    probe = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        probe.bind(f"\0tvc.{os.getuid()}.window.{caption}")
        return False
    except OSError:
        return True
    finally:
        probe.close()


def processes_of(path):
    found = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                if os.readlink(f"/proc/{entry}/exe") == path:
                    found.append(int(entry))
            except OSError:
                pass
    return found


def wait_for(condition, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.1)
    return condition()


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
    with open(f"/dev/shm/tvc.{os.getuid()}.block.MMRS232", "r+b") as block_file:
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


def main():
    run_isolated()
    if window_exists("KavriTVC") or window_exists("KavriUART"):
        print("skipped: another emulator or bridge of this user runs")
        return
    folder = tempfile.mkdtemp(prefix="tvc_bridge_")
    master, slave = pty.openpty()
    device = os.ttyname(slave)
    os.close(slave)
    emulator = None
    try:
        for program in (emulator_program, bridge_program):
            shutil.copy(program, folder)
        for name in os.listdir(firmware):
            if name.endswith(".rom"):
                shutil.copy(os.path.join(firmware, name), folder)
        bridge_path = os.path.join(folder, os.path.basename(bridge_program))
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", SDL_AUDIODRIVER="dummy", TVC_NO_MESSAGE_BOXES="1",
                   ASAN_OPTIONS="detect_leaks=0", KAVRISERIAL_PORT=device)
        emulator = subprocess.Popen([os.path.join(folder, os.path.basename(emulator_program))], cwd=folder, env=env,
                                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        assert wait_for(lambda: window_exists("KavriUART"), 15), "the bridge's window did not appear"
        bridges = processes_of(bridge_path)
        assert len(bridges) == 1, f"bridge processes from the folder: {bridges}"
        open_files = [os.readlink(f"/proc/{bridges[0]}/fd/{fd}") for fd in os.listdir(f"/proc/{bridges[0]}/fd")]
        assert device in open_files, f"the bridge does not hold {device}"
        if os.environ.get(ISOLATED):   # the block is this test's alone
            check_bytes_both_ways(master)
        check_second_copy_refused(bridge_path, env)
        assert processes_of(bridge_path) == bridges, "the first bridge did not run on"

        emulator.send_signal(signal.SIGTERM)
        emulator.wait(timeout=10)
        if not wait_for(lambda: not processes_of(bridge_path), 8):
            if window_exists("KavriTVC"):
                print("end not checked: another emulator's window appeared meanwhile")
                return
            raise AssertionError("the bridge did not end after the emulator's window was gone")
        print("1 passed, 0 failed")
    finally:
        if emulator and emulator.poll() is None:
            emulator.kill()
        for pid in processes_of(os.path.join(folder, os.path.basename(bridge_program))):
            os.kill(pid, signal.SIGKILL)
        os.close(master)
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
