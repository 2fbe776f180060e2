"""What every end-to-end test shares: the run's own shared names, which the programs it starts inherit
(so it meets neither the user's running programs nor another test run), and an X display of its own."""
import os
import re
import socket
import subprocess
import time

RUN_VARIABLE = "KAVRITVC_TEST_RUN"
os.environ.setdefault(RUN_VARIABLE, f"e2e-{os.getpid()}")


def shared_prefix():
    """The programs' prefix of presence and block names (ipc/shared_names)."""
    run = re.sub(r"[^A-Za-z0-9_-]", "", os.environ[RUN_VARIABLE])
    return f"tvc.{os.getuid()}.{run}" if run else f"tvc.{os.getuid()}"


def window_exists(caption):
    """A window caption is an abstract socket name held while its window lives."""
    probe = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        probe.bind(f"\0{shared_prefix()}.window.{caption}")
        return False
    except OSError:
        return True
    finally:
        probe.close()


def block_path(name):
    return f"/dev/shm/{shared_prefix()}.block.{name}"


def start_xvfb(screen="800x700x24"):
    """Xvfb on the first free display; returns the process and the display name once it serves."""
    read_end, write_end = os.pipe()
    # -noreset: a client connecting just as the last one leaves is not dropped by a server reset.
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-noreset", "-screen", "0", screen, "-nolisten",
                             "tcp"], pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end, "rb") as pipe:
        number = pipe.readline().strip()
    if not number:
        xvfb.kill()
        raise AssertionError("Xvfb did not start")
    return xvfb, ":" + number.decode()


def processes_of(path):
    """The processes running the program file at path."""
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
