#!/usr/bin/env python3
"""End to end under a window manager (openbox on Xvfb): after start-up the emulator's window has the
keyboard and its frame measures 648 x 640, and the serial bridge it started is minimised. Then the
earlier build with its sound player: the player is minimised and the emulator keeps the keyboard; with
the current build started beside it and the earlier build closed, the companions live on until the
last window captioned "KavriTVC" is gone."""
import os
import shutil
import sys
import time

from Xlib import X, Xatom, error

from test_run import (START_SECONDS, TestDisplay, blocks_left, close_and_expect_end, display_env, end_processes,
                      processes_of, program_folder, run_test, start_from, start_window_manager, wait_for)

emulator_program, earlier_program, bridge_program, player_program, firmware = sys.argv[1:6]
xvfb = None   # the run's own display
WATCH_SECONDS = 5   # how often both companions look for the caption
OUTER_SIZE = (648, 640)


def windows_named(connection, caption, mapped=False):
    """The managed windows (those with a WM_STATE) with this caption, searched under the root and the
    frames openbox adds; Qt's unmapped group leader carries the program's name and is no such window.
    With mapped, only those mapped (a minimised window is not)."""
    found = []

    def search(window):
        try:   # a window may go while the tree is walked
            name = window.get_full_property(connection.intern_atom("_NET_WM_NAME"), 0)
            children = window.query_tree().children
            if name is not None and name.value in (caption.encode(), caption) and wm_state(connection, window) \
                    and (not mapped or window.get_attributes().map_state == X.IsViewable):
                found.append(window)
        except error.BadWindow:
            return
        for child in children:
            search(child)
    search(connection.screen().root)
    return found


def window_named(connection, caption, mapped=False):
    found = windows_named(connection, caption, mapped)
    return found[0] if found else None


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


def keyboard_faults(connection, main_window):
    faults = []
    active = active_window(connection)
    if active != main_window.id:
        faults.append(f"active window {active:#x}, the emulator's is {main_window.id:#x}")
    focus = connection.get_input_focus().focus
    focus_id = focus if isinstance(focus, int) else focus.id
    if focus_id != main_window.id:
        faults.append(f"keyboard focus on {focus_id:#x}, the emulator's window is {main_window.id:#x}")
    return faults


def minimised_faults(connection, window, what):
    state, states = wm_state(connection, window), net_wm_states(connection, window)
    if state != 3 or "_NET_WM_STATE_HIDDEN" not in states:
        return [f"{what} is not minimised: WM_STATE {state}, {sorted(states)}"]
    return []


def check_current_build(connection, folder, env):
    """The current build alone: keyboard, outer size, the bridge minimised."""
    emulator = start_from(folder, emulator_program, env)
    try:
        main_window = wait_for(lambda: window_named(connection, "KavriTVC", mapped=True), START_SECONDS)
        assert main_window, "no window captioned KavriTVC"
        bridge_window = wait_for(lambda: window_named(connection, "KavriUART"), START_SECONDS)
        assert bridge_window, "the bridge's window did not appear"
        time.sleep(3)   # whatever start-up still maps or focuses has happened by now

        faults = minimised_faults(connection, bridge_window, "the bridge")
        faults += keyboard_faults(connection, main_window)
        size = outer_size(connection, main_window)
        if size != OUTER_SIZE:
            faults.append(f"outer size {size}, expected {OUTER_SIZE}")
        assert not faults, "; ".join(faults)
        close_and_expect_end(emulator, xvfb, [main_window.id])
    finally:
        end_processes(emulator)


def check_both_builds(connection, folder, env):
    """The earlier build with its player, then the current build beside it, then the earlier one closed."""
    companions = [os.path.join(folder, os.path.basename(p)) for p in (bridge_program, player_program)]
    assert wait_for(lambda: not any(processes_of(c) for c in companions), 2 * WATCH_SECONDS + 3), \
        "the companions of the first run did not end"
    earlier = start_from(folder, earlier_program, env)
    current = None
    try:
        earlier_window = wait_for(lambda: window_named(connection, "KavriTVC", mapped=True), START_SECONDS)
        assert earlier_window, "the earlier build's window did not appear"
        player_window = wait_for(lambda: window_named(connection, "Vanechor"), START_SECONDS)
        assert player_window, "the sound player's window did not appear"
        time.sleep(3)
        faults = minimised_faults(connection, player_window, "the sound player")
        faults += keyboard_faults(connection, earlier_window)
        assert not faults, "; ".join(faults)

        current = start_from(folder, emulator_program, env)
        if not wait_for(lambda: len(windows_named(connection, "KavriTVC", mapped=True)) == 2, START_SECONDS):
            raise AssertionError(f"the current build's window did not appear beside the earlier one: {current.poll()}")
        close_and_expect_end(earlier, xvfb, [earlier_window.id])
        time.sleep(WATCH_SECONDS + 2)
        alive = [c for c in companions if processes_of(c)]
        assert len(alive) == 2, f"with the current build still open only {alive} run on"

        current_window = window_named(connection, "KavriTVC", mapped=True)
        close_and_expect_end(current, xvfb, [current_window.id])
        assert wait_for(lambda: not any(processes_of(c) for c in companions), 2 * WATCH_SECONDS + 3), \
            "the companions did not end after the last KavriTVC window"
        assert not blocks_left(), f"blocks left behind: {blocks_left()}"
    finally:
        end_processes(earlier, current)


def main():
    global xvfb
    folder = program_folder("tvc_wm_", [emulator_program, earlier_program, bridge_program, player_program], firmware)
    xvfb = TestDisplay("1024x768x24")
    env = display_env(xvfb, SDL_AUDIODRIVER="dummy", KAVRISERIAL_PORT=os.path.join(folder, "no-such-serial-device"))
    manager = None
    try:
        manager = start_window_manager(xvfb, env)
        connection = xvfb.connect()
        check_current_build(connection, folder, env)
        check_both_builds(connection, folder, env)
        print("1 passed, 0 failed")
    finally:
        end_processes(*(pid for program in (bridge_program, player_program)
                        for pid in processes_of(os.path.join(folder, os.path.basename(program)))), manager)
        xvfb.stop()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    run_test(main)
