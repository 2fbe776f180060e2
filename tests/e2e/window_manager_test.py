#!/usr/bin/env python3
"""End to end under a window manager (openbox on Xvfb): after start-up the emulator's window has the
keyboard and its frame measures 648 x 640, and the serial bridge it started is minimised."""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from Xlib import X, Xatom, display as xdisplay

from demo_window_test import close_until_ended

emulator_program, bridge_program, firmware, display = sys.argv[1:5]
OUTER_SIZE = (648, 640)


def wait_for(condition, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.1)
    return condition()


def window_named(connection, caption):
    """The client window with this caption, searched under the root and the frames openbox adds."""
    def search(window):
        name = window.get_full_property(connection.intern_atom("_NET_WM_NAME"), 0)
        if name is not None and name.value in (caption.encode(), caption):
            return window
        for child in window.query_tree().children:
            found = search(child)
            if found:
                return found
        return None
    return search(connection.screen().root)


def wm_state(connection, window):
    """ICCCM WM_STATE: 1 normal, 3 iconic (minimised)."""
    atom = connection.intern_atom("WM_STATE")
    state = window.get_full_property(atom, atom)
    return state.value[0] if state else None


def net_wm_states(connection, window):
    states = window.get_full_property(connection.intern_atom("_NET_WM_STATE"), Xatom.ATOM)
    return {connection.get_atom_name(a) for a in states.value} if states else set()


def active_window(connection):
    prop = connection.screen().root.get_full_property(connection.intern_atom("_NET_ACTIVE_WINDOW"), Xatom.WINDOW)
    return prop.value[0] if prop and len(prop.value) else 0


def outer_size(connection, window):
    """The size with the frame the window manager put around it (_NET_FRAME_EXTENTS)."""
    geometry = window.get_geometry()
    extents = window.get_full_property(connection.intern_atom("_NET_FRAME_EXTENTS"), Xatom.CARDINAL)
    left, right, top, bottom = extents.value if extents else (0, 0, 0, 0)
    return geometry.width + left + right, geometry.height + top + bottom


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


def main():
    folder = tempfile.mkdtemp(prefix="tvc_wm_")
    for program in (emulator_program, bridge_program):
        shutil.copy(program, folder)
    for name in os.listdir(firmware):
        if name.endswith(".rom"):
            shutil.copy(os.path.join(firmware, name), folder)
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", TVC_NO_MESSAGE_BOXES="1",
               ASAN_OPTIONS="detect_leaks=0", KAVRISERIAL_PORT=os.path.join(folder, "no-such-serial-device"))
    env.pop("QT_QPA_PLATFORM", None)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    manager = emulator = None
    try:
        time.sleep(1.5)
        manager = subprocess.Popen(["openbox", "--sm-disable"], env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        connection = xdisplay.Display(display)
        root = connection.screen().root
        assert wait_for(lambda: root.get_full_property(connection.intern_atom("_NET_SUPPORTING_WM_CHECK"),
                                                        Xatom.WINDOW), 10), "the window manager did not start"
        emulator = subprocess.Popen([os.path.join(folder, os.path.basename(emulator_program))], cwd=folder, env=env,
                                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        main_window = wait_for(lambda: window_named(connection, "KavriTVC"), 15)
        assert main_window, "no window captioned KavriTVC"
        bridge_window = wait_for(lambda: window_named(connection, "KavriUART"), 15)
        assert bridge_window, "the bridge's window did not appear"
        time.sleep(3)   # whatever start-up still maps or focuses has happened by now

        faults = []
        state, states = wm_state(connection, bridge_window), net_wm_states(connection, bridge_window)
        if state != 3 or "_NET_WM_STATE_HIDDEN" not in states:
            faults.append(f"the bridge is not minimised: WM_STATE {state}, {sorted(states)}")
        active = active_window(connection)
        if active != main_window.id:
            faults.append(f"active window {active:#x}, the emulator's is {main_window.id:#x}")
        focus = connection.get_input_focus().focus
        focus_id = focus if isinstance(focus, int) else focus.id
        if focus_id != main_window.id:
            faults.append(f"keyboard focus on {focus_id:#x}, the emulator's window is {main_window.id:#x}")
        size = outer_size(connection, main_window)
        if size != OUTER_SIZE:
            faults.append(f"outer size {size}, expected {OUTER_SIZE}")
        assert not faults, "; ".join(faults)

        close_until_ended(emulator, display, [main_window.id])
        print("1 passed, 0 failed")
    finally:
        if emulator and emulator.poll() is None:
            emulator.kill()
        for pid in processes_of(os.path.join(folder, os.path.basename(bridge_program))):
            os.kill(pid, signal.SIGKILL)
        if manager:
            manager.terminate()
        xvfb.terminate()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
