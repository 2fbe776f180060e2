"""What every end-to-end test shares: the run's own shared names, which the programs it starts inherit
(so it meets neither the user's running programs nor another test run), an X display of its own, the
programs' start with their output kept for a failure's report, their end, a window manager's close,
and screenshots in a folder of the test's own."""
import atexit
import os
import re
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time
from contextlib import contextmanager, suppress

from Xlib import X, Xatom, display as xdisplay, protocol
from Xlib.support import unix_connect

RUN_VARIABLE = "KAVRITVC_TEST_RUN"
START_SECONDS = 60   # the longest a program under the sanitizers takes to start on a loaded machine
os.environ.setdefault(RUN_VARIABLE, f"e2e-{os.getpid()}")


def shared_prefix():
    """The programs' prefix of presence and block names (ipc/shared_names)."""
    run = re.sub(r"[^A-Za-z0-9_-]", "", os.environ[RUN_VARIABLE])
    return f"tvc.{os.getuid()}.{run}" if run else f"tvc.{os.getuid()}"


def holds_window(pid, caption):
    """Whether the process holds the caption's presence name (ipc/presence: the caption or one of its further
    slots "caption#1" ...): one of its open sockets is bound to it, as the list of Unix sockets of the test's
    network namespace says. Never tried by binding the name, as the programs' look-ups do: a probe that holds
    it for a moment makes a program that claims the caption just then take its next slot, and one that looks
    it up see a window that is not there. And by its holder, since the programs' look-ups are listed too."""
    held = re.compile(re.escape(f"@{shared_prefix()}.window.{caption}") + r"(#\d+)?")
    with open("/proc/net/unix") as sockets:
        next(sockets)   # the heading; then Num RefCount Protocol Flags Type St Inode Path
        inodes = {fields[6] for fields in (line.split(None, 7) for line in sockets)
                  if len(fields) == 8 and held.fullmatch(fields[7].strip())}
    return any(target[len("socket:["):-1] in inodes for target in open_files(pid) if target.startswith("socket:["))


def open_files(pid):
    """The targets of a process's open descriptors; one that closes while they are read is skipped."""
    targets = []
    try:
        descriptors = os.listdir(f"/proc/{pid}/fd")
    except OSError:   # the process has ended
        return targets
    for fd in descriptors:
        try:
            targets.append(os.readlink(f"/proc/{pid}/fd/{fd}"))
        except OSError:
            pass
    return targets


def block_path(name):
    return f"/dev/shm/{shared_prefix()}.block.{name}"


def blocks_left():
    """The run's shared blocks that still exist: none once every program of the run has ended."""
    start = f"{shared_prefix()}.block."
    return sorted(name[len(start):] for name in os.listdir("/dev/shm") if name.startswith(start))


class TestDisplay:
    """An Xvfb of the test's own. It listens only on its abstract socket, which lives in the test's network
    namespace: the socket file of the same display number is shared by every namespace and may be another
    server's. Every client here reaches the server through that abstract socket: the programs, xdotool and
    import (xcb takes it first) and the test's own python-xlib connections (made through it on purpose,
    since python-xlib would take the file)."""

    def __init__(self, screen="800x700x24"):
        read_end, write_end = os.pipe()
        # -displayfd: the first display whose abstract socket is free in this namespace.
        # -noreset: a client connecting just as the last one leaves is not dropped by a server reset.
        self.process = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-noreset", "-screen", "0", screen,
                                         "-nolisten", "tcp", "-nolisten", "unix"], pass_fds=(write_end,),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end, "rb") as pipe:
            number = pipe.readline().strip()
        if not number:
            self.process.kill()
            raise AssertionError("Xvfb did not start")
        self.name = ":" + number.decode()
        self.address = f"\0/tmp/.X11-unix/X{number.decode()}"
        try:
            self._own_socket().close()
        except AssertionError:
            self.stop()
            raise

    def _own_socket(self):
        """A socket connected to the display, checked to be served by this test's Xvfb."""
        connection = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            connection.connect(self.address)
        except OSError as failure:
            connection.close()
            raise AssertionError(f"cannot reach display {self.name}: {failure}")
        credentials = connection.getsockopt(socket.SOL_SOCKET, socket.SO_PEERCRED, struct.calcsize("3i"))
        server = struct.unpack("3i", credentials)[0]
        if server != self.process.pid:
            connection.close()
            raise AssertionError(f"display {self.name} is served by another X server (pid {server}), "
                                 f"not by this test's Xvfb (pid {self.process.pid})")
        return connection

    def connect(self):
        """A python-xlib connection to the display through its abstract socket."""
        connection = self._own_socket()
        original = unix_connect.get_socket
        unix_connect.get_socket = lambda *_: connection
        try:
            return xdisplay.Display(self.name)
        finally:
            unix_connect.get_socket = original

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)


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
    """The condition's first true result within the time, else its last result."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.1)
    return condition()


def mapped_windows(env, caption, seconds=START_SECONDS):
    """The ids of the mapped windows with this caption, once there is one: a window is acted on only once
    it is mapped, as a window manager would."""
    search = lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{caption}$"], env=env,
                                    capture_output=True, text=True).stdout.split()
    found = wait_for(search, seconds)
    assert found, f"no mapped window captioned {caption}"
    return found


_logs = []   # (program, log file) of each program started through start_program


@atexit.register
def _remove_logs():
    for _, log in _logs:
        with suppress(FileNotFoundError):
            os.remove(log)


def start_program(command, env, cwd=None):
    """Starts the command with its stdout and stderr in a log file of its own, which run_test prints when
    the test fails. A file, not a pipe: a pipe that nobody reads fills and stops the program, and the
    companions a program starts inherit its output and may outlive it."""
    name = os.path.basename(command[0])
    with tempfile.NamedTemporaryFile(prefix=f"tvc_e2e_{name}_", suffix=".log", delete=False) as log:
        # SIGINT at its default, as in a terminal's foreground: a test run in a script's background ignores it.
        process = subprocess.Popen(command, cwd=cwd, env=env, stdout=log, stderr=subprocess.STDOUT,
                                   preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
    _logs.append((name, log.name))
    return process


def start_from(folder, program, env):
    """Starts the copy of the program in the folder (program_folder's), there."""
    return start_program([os.path.join(folder, os.path.basename(program))], env, cwd=folder)


def _runs(process):
    """A started process that has not ended, or the pid of one a program started (a companion), which runs
    while /proc names its program file (not once it is a zombie)."""
    if isinstance(process, int):
        try:
            return bool(os.readlink(f"/proc/{process}/exe"))
        except OSError:
            return False
    return process.poll() is None


def _send(process, number):
    if isinstance(process, int):
        try:
            os.kill(process, number)
        except ProcessLookupError:
            pass
    else:
        process.send_signal(number)


def end_processes(*processes):
    """Ends what a test left running, started processes or pids of companions (None is skipped): SIGTERM,
    which the programs take as a close of their window, then SIGKILL for what has not ended within 15 s."""
    running = [process for process in processes if process is not None and _runs(process)]
    for process in running:
        _send(process, signal.SIGTERM)
    if not wait_for(lambda: not any(_runs(process) for process in running), 15):
        for process in running:
            if _runs(process):
                _send(process, signal.SIGKILL)
    for process in running:
        if not isinstance(process, int):
            process.wait()


def start_window_manager(xvfb, env):
    """Openbox on the test's display, once it manages the screen."""
    manager = start_program(["openbox", "--sm-disable"], env)
    connection = xvfb.connect()
    check = connection.intern_atom("_NET_SUPPORTING_WM_CHECK")
    if not wait_for(lambda: connection.screen().root.get_full_property(check, Xatom.WINDOW), 10):
        end_processes(manager)
        raise AssertionError("the window manager did not start")
    connection.close()
    return manager


def run_test(main):
    """Runs a test's main, which ends whatever it started. A failure prints the output of every program
    started through start_program; after a pass no shared block of the run may be left. The blocks left
    behind by a program that had to be killed go either way."""
    try:
        main()
        assert not blocks_left(), f"blocks left behind once every program had ended: {blocks_left()}"
    except BaseException:
        for name, log in _logs:
            with open(log, "rb") as text:
                print(f"--- output of {name} ({log}):\n{text.read().decode(errors='replace')}", file=sys.stderr)
        raise
    finally:
        for name in blocks_left():
            os.remove(block_path(name))


def close_like_a_window_manager(xvfb, window_id):
    """Sends WM_DELETE_WINDOW, as a window manager does when the user closes a window. The round trip
    before the connection closes is what delivers it: a server that sees the hang-up before it has
    read the request drops the request with the connection."""
    connection = xvfb.connect()
    window = connection.create_resource_object("window", window_id)
    protocols = connection.intern_atom("WM_PROTOCOLS")
    delete = connection.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event, event_mask=X.NoEventMask)
    connection.sync()
    connection.close()


def close_and_expect_end(process, xvfb, window_ids, seconds=15):
    """Closes the windows once; the process must then end within the time with exit code 0."""
    for window_id in window_ids:
        close_like_a_window_manager(xvfb, int(window_id))
    try:
        process.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        end_processes(process)
        raise AssertionError(f"the program did not end within {seconds} s of one close of its window")
    assert process.returncode == 0, f"exit code {process.returncode}"   # run_test prints its output


def screenshot(env, path):
    """The whole screen, written to path; its width, height and RGB bytes."""
    subprocess.run(["import", "-window", "root", path], env=env, check=True)
    ppm = subprocess.run(["convert", path, "ppm:-"], env=env, check=True, capture_output=True).stdout
    parts = ppm.split(b"\n", 3)  # P6, size, maxval, pixels
    width, height = map(int, parts[1].split())
    return width, height, parts[3]


@contextmanager
def screenshot_folder(name):
    """A folder of the test's own for its screenshots: removed when the test passes, kept when it fails,
    and its path then added to the failure's message."""
    folder = tempfile.mkdtemp(prefix=f"tvc_e2e_{name}_")
    try:
        yield folder
    except BaseException as failure:
        print(f"screenshots kept in {folder}", file=sys.stderr)
        if isinstance(failure, AssertionError):
            raise AssertionError(f"{failure} (screenshots in {folder})") from failure
        raise
    shutil.rmtree(folder, ignore_errors=True)


def program_folder(prefix, programs, *rom_folders):
    """A temporary folder with copies of the programs and the ROM images of the folders (a later folder's
    images replacing an earlier one's): the programs' own folder for one run."""
    folder = tempfile.mkdtemp(prefix=prefix)
    for program in programs:
        shutil.copy(program, folder)
    for rom_folder in rom_folders:
        for name in os.listdir(rom_folder):
            if name.endswith(".rom"):
                shutil.copy(os.path.join(rom_folder, name), folder)
    return folder


def display_env(xvfb, **settings):
    """The environment of a program shown on the test's display, without message boxes or a leak report."""
    env = dict(os.environ, DISPLAY=xvfb.name, TVC_NO_MESSAGE_BOXES="1", ASAN_OPTIONS="detect_leaks=0", **settings)
    env.pop("QT_QPA_PLATFORM", None)
    return env
