#!/usr/bin/env python3
"""End to end under a window manager (openbox on Xvfb): the earlier build, on the cassette-burst firmware,
finishes every recording that is on whatever ends it: the main window's close, one SIGTERM, SIGTERM and
SIGHUP at once, Ctrl+C in its terminal (SIGINT to it and its player), the X server's end. The hardware monitor's "Record" writes the TVC sound into record.wav
and the cassette output into save.wav, which must end with the firmware's whole burst of edges; the
SAA1099 window's "Record" writes the mixed sound into record.wav. Each file's sizes match its length and
its data is whole; the program ends with exit code 0 (1 at the X server's end), leaves no shared block,
and the sound player it started ends after it."""
import os
import shutil
import signal
import struct
import subprocess
import sys
import time

from Xlib import X

from desktop import Desktop
from test_run import (START_SECONDS, TestDisplay, block_path, blocks_left, close_like_a_window_manager, display_env,
                      end_processes, mapped_windows, processes_of, program_folder, run_test, start_from,
                      start_window_manager, wait_for)

program, player, firmware = sys.argv[1:4]
END_SECONDS = 20
PLAYER_END_SECONDS = 12      # the player ends about 5 s after the last "KavriTVC" window
HEADER = 44

# The TVC sound: signed 16-bit mono frames of 20 ms at 22050 Hz.
FRAME_BYTES = 882
FRAMES_BEFORE_END = 100      # on disk before the end: 2 s of sound
# The mixed sound: unsigned 8-bit stereo blocks of 100 ms.
BLOCK_BYTES = 4410
BLOCKS_BEFORE_END = 20
# The cassette output: one sample of 30 or 220 per 80 T-states, an edge a run of round(d / 80) + 1 samples.
LEVELS = {30, 220}
IDLE_RUN = round(3297 / 80) + 1     # burst.asm: IDLE_GAP
BURST_RUN = round(20064 / 80) + 1   # BURST_GAP
BURST_EDGES = 12                    # BURST_EDGES

# Client-area offsets of the controls used, measured on the earlier build's windows.
MONITOR_RECORD_BOX = (552, 281)
SAA_MANUAL_BOX = (18, 533)
SAA_RECORD_BUTTON = (390, 497)      # right of its caption, where the button's colour shows
WHITE, RED = (255, 255, 255), (255, 125, 125)
YELLOW = (255, 255, 0)              # burst.asm: BORDER_DONE, the whole picture once the burst is over
MENU_BAR = ["File", "Reset", "Reset2", "Media", "Options", "Speed", "View"]

ENDS = ["the main window's close", "one SIGTERM", "SIGTERM and SIGHUP at once", "Ctrl+C", "the X server's end"]
CASES = [("monitor", end) for end in ENDS] + \
        [("SAA1099", "the main window's close"), ("SAA1099", "SIGTERM and SIGHUP at once")]

view_title = None   # where the View title stands along the menu bar, the same in every run


def pixel(desktop, x, y):
    data = desktop.root.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF).data
    return data[2], data[1], data[0]


def click(desktop, window, offset):
    left, top = desktop.client_place(window)
    desktop.xdotool("mousemove", str(left + offset[0]), str(top + offset[1]), "click", "1")


def find_view_title(desktop):
    """The View title's offset, found where its menu opens: Alt selects the first title, the arrow keys go
    from title to title and Down opens the menu, so that no title is passed over unseen, as the mouse
    sliding along the bar may pass one when the window is slow to follow it."""
    global view_title
    if view_title is None:
        desktop.activate_main()
        desktop.xdotool("key", "--delay", "100", "alt", *["Right"] * (len(MENU_BAR) - 1), "Down")
        shown = wait_for(lambda: settled_menu(desktop), 5)
        assert shown, "no menu open after Alt and the arrow keys"
        view_title = shown[0][0] - desktop.client_place()[0] + 4
        desktop.xdotool("key", "Escape", "Escape")
        assert wait_for(lambda: not desktop.popups(), 5), "the View menu stayed open"
    desktop.menu_titles["View"] = view_title


def settled_menu(desktop):
    """The one menu open, once it has stayed open for a moment."""
    shown = desktop.popups()
    if len(shown) != 1:
        return None
    time.sleep(0.5)
    return shown if desktop.popups() == shown else None


def start_monitor_recording(desktop, folder):
    """Ticks "Record", holds the space bar until the burst is over (the picture turns yellow), then lets
    the TVC sound run; the time the recording began."""
    desktop.activate_main()
    monitor = desktop.show("View", "TVC monitor")
    desktop.activate(monitor)
    click(desktop, monitor, MONITOR_RECORD_BOX)
    files = [os.path.join(folder, name) for name in ("record.wav", "save.wav")]
    assert wait_for(lambda: all(map(os.path.exists, files)), 10), "ticking Record made no recording"
    began = time.monotonic()
    desktop.activate_main()
    left, top = desktop.client_place()
    desktop.xdotool("keydown", "space")
    try:
        assert wait_for(lambda: pixel(desktop, left + 300, top + 300) == YELLOW, 10), "the burst did not end"
    finally:
        desktop.xdotool("keyup", "space")
    wait_on_disk(files[0], FRAMES_BEFORE_END * FRAME_BYTES)
    return began


def start_mix_recording(desktop, folder):
    """"Manual", then "Record" twice: light red turns white, white starts the recording and turns red."""
    desktop.activate_main()
    window = desktop.show("View", "SAA1099")
    desktop.activate(window)
    left, top = desktop.client_place(window)
    button = (left + SAA_RECORD_BUTTON[0], top + SAA_RECORD_BUTTON[1])
    click(desktop, window, SAA_MANUAL_BOX)
    click(desktop, window, SAA_RECORD_BUTTON)
    assert wait_for(lambda: pixel(desktop, *button) == WHITE, 5), "the first click on Record did not turn it white"
    click(desktop, window, SAA_RECORD_BUTTON)
    record = os.path.join(folder, "record.wav")
    assert wait_for(lambda: os.path.exists(record) and pixel(desktop, *button) == RED, 10), \
        "the second click on Record started no recording"
    began = time.monotonic()
    wait_on_disk(record, BLOCKS_BEFORE_END * BLOCK_BYTES)
    return began


def wait_on_disk(path, data_bytes):
    assert wait_for(lambda: os.path.getsize(path) >= HEADER + data_bytes, START_SECONDS), \
        f"{os.path.basename(path)} holds only {os.path.getsize(path)} bytes"


def end_program(end, emulator, xvfb, desktop, folder):
    """Ends the program the way named; the fault seen, or None."""
    if end == "the main window's close":
        close_like_a_window_manager(xvfb, desktop.main.id)
    elif end == "one SIGTERM":
        emulator.send_signal(signal.SIGTERM)
    elif end == "SIGTERM and SIGHUP at once":
        emulator.send_signal(signal.SIGTERM)
        emulator.send_signal(signal.SIGHUP)
    elif end == "Ctrl+C":
        # The terminal sends SIGINT to its foreground programs: the emulator and the player it started.
        for pid in player_processes(folder):
            os.kill(pid, signal.SIGINT)
        emulator.send_signal(signal.SIGINT)
    else:
        xvfb.stop()
    try:
        emulator.wait(timeout=END_SECONDS)
    except subprocess.TimeoutExpired:
        return f"did not end within {END_SECONDS} s"
    expected = 1 if end == "the X server's end" else 0
    return None if emulator.returncode == expected else f"exit code {emulator.returncode}, not {expected}"


def wav_faults(path, unit):
    """The RIFF sizes against the length, and the data a whole number of units; the faults and the data."""
    name = os.path.basename(path)
    with open(path, "rb") as file:
        content = file.read()
    if len(content) < HEADER:
        return [f"{name} is {len(content)} bytes long"], b""
    riff, data = struct.unpack_from("<I", content, 4)[0], struct.unpack_from("<I", content, 40)[0]
    faults = []
    if (riff, data) != (len(content) - 8, len(content) - HEADER):
        faults.append(f"{name} of {len(content)} bytes has the sizes {riff} and {data}, "
                      f"not {len(content) - 8} and {len(content) - HEADER}")
    if (len(content) - HEADER) % unit:
        faults.append(f"{name}'s {len(content) - HEADER} data bytes are no whole number of {unit}-byte units")
    return faults, content[HEADER:]


def sound_faults(folder, seconds):
    faults, data = wav_faults(os.path.join(folder, "record.wav"), FRAME_BYTES)
    frames = len(data) // FRAME_BYTES
    # Roughly the frames of the time recorded: the machine keeps to the player's pace, at worst behind it.
    if not 0.4 * seconds * 50 <= frames <= seconds * 50 + 50:
        faults.append(f"record.wav holds {frames} frames for {seconds:.1f} s recorded")
    if not any(data):
        faults.append("record.wav holds no sound")
    return faults


def cassette_faults(folder):
    """The data as runs of one level: whole idle runs, then exactly the burst's runs."""
    faults, data = wav_faults(os.path.join(folder, "save.wav"), 1)
    runs, levels = [], set()
    for at, level in enumerate(data):
        if at and level == data[at - 1]:
            runs[-1] += 1
        else:
            runs.append(1)
            levels.add(level)
    if levels - LEVELS:
        faults.append(f"save.wav holds the levels {sorted(levels)}, not only {sorted(LEVELS)}")
    burst = next((i for i, run in enumerate(reversed(runs)) if run != BURST_RUN), len(runs))
    idle = runs[:len(runs) - burst]
    if burst != BURST_EDGES or not idle or set(idle) != {IDLE_RUN}:
        faults.append(f"save.wav ends with {burst} runs of {BURST_RUN} samples, not {BURST_EDGES}, after "
                      f"{len(idle)} runs of the lengths {sorted(set(idle))}, not only {IDLE_RUN}")
    return faults


def mix_faults(folder):
    faults, data = wav_faults(os.path.join(folder, "record.wav"), BLOCK_BYTES)
    if len(data) // BLOCK_BYTES < BLOCKS_BEFORE_END:
        faults.append(f"record.wav holds {len(data) // BLOCK_BYTES} blocks, fewer than were on disk before the end")
    return faults


def player_processes(folder):
    return processes_of(os.path.join(folder, os.path.basename(player)))


def player_minimised(desktop):
    """The player's window in the iconic state (ICCCM WM_STATE 3): start-up is over."""
    state = desktop.connection.intern_atom("WM_STATE")
    for window_id in desktop.xdotool("search", "--name", "^Vanechor$").split():
        found = desktop.window(int(window_id)).get_full_property(state, state)
        if found and found.value[0] == 3:
            return True
    return False


def run_case(folder, recording, end):
    """One run of the program ended one way; its faults."""
    for name in ("record.wav", "save.wav"):
        if os.path.exists(os.path.join(folder, name)):
            os.remove(os.path.join(folder, name))
    xvfb = TestDisplay("1280x1024x24")
    env = display_env(xvfb, SDL_AUDIODRIVER="dummy")
    manager = emulator = None
    try:
        manager = start_window_manager(xvfb, env)
        emulator = start_from(folder, program, env)
        desktop = Desktop(xvfb, env, int(mapped_windows(env, "KavriTVC")[0]))
        assert wait_for(lambda: player_processes(folder) or emulator.poll() is not None, START_SECONDS) and \
            emulator.poll() is None, f"the sound player was not started, exit code {emulator.poll()}"
        assert wait_for(lambda: player_minimised(desktop), START_SECONDS), "the sound player was not minimised"
        assert desktop.active_after(desktop.main.id) == desktop.main.id, "the emulator's window is not active"
        find_view_title(desktop)
        began = (start_monitor_recording if recording == "monitor" else start_mix_recording)(desktop, folder)
        seconds = time.monotonic() - began
        faults = [fault for fault in [end_program(end, emulator, xvfb, desktop, folder)] if fault]
        if not wait_for(lambda: not player_processes(folder), PLAYER_END_SECONDS):
            faults.append("the sound player did not end")
        if emulator.poll() is not None and blocks_left():
            faults.append(f"blocks left: {blocks_left()}")
        if recording == "monitor":
            faults += sound_faults(folder, seconds) + cassette_faults(folder)
        else:
            faults += mix_faults(folder)
        label = f"{recording} recording, {end}"
        sizes = [f"{name} {os.path.getsize(os.path.join(folder, name))} bytes"
                 for name in ("record.wav", "save.wav") if os.path.exists(os.path.join(folder, name))]
        print(f"{label}: {seconds:.1f} s recorded, {', '.join(sizes)}, {len(faults)} faults")
        return [f"{label}: {fault}" for fault in faults]
    finally:
        end_processes(emulator, *player_processes(folder), manager)
        xvfb.stop()
        for name in blocks_left():   # what a killed program left, so that the next case starts without it
            os.remove(block_path(name))


def main():
    folder = program_folder("tvc_recording_end_", [program, player], firmware, os.path.join(firmware, "burst"))
    try:
        faults = [fault for recording, end in CASES for fault in run_case(folder, recording, end)]
        assert not faults, "\n".join(faults)
        print(f"{len(CASES)} passed, 0 failed")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    run_test(main)
