#!/usr/bin/env python3
"""End to end: the emulator on the demo firmware under Xvfb shows its colour bars, lights a key's
square while the key is held, and ends cleanly when its window is closed."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from Xlib import X, protocol

from test_run import TestDisplay, mapped_windows

YELLOW, CYAN = (255, 255, 0), (0, 255, 255)


def screenshot(env, path):
    subprocess.run(["import", "-window", "root", path], env=env, check=True)
    ppm = subprocess.run(["convert", path, "ppm:-"], env=env, check=True, capture_output=True).stdout
    parts = ppm.split(b"\n", 3)  # P6, size, maxval, pixels
    width, height = map(int, parts[1].split())
    data = parts[3]
    return width, height, data


def close_like_a_window_manager(xvfb, window_id):
    """Sends WM_DELETE_WINDOW, as a window manager does when the user closes a window."""
    connection = xvfb.connect()
    window = connection.create_resource_object("window", window_id)
    protocols = connection.intern_atom("WM_PROTOCOLS")
    delete = connection.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event, event_mask=X.NoEventMask)
    connection.flush()
    connection.close()


def close_until_ended(process, xvfb, window_ids):
    """Closes the windows once a second for up to 15 seconds (a first request right after key events
    was sometimes not acted on); the process must then have ended with exit code 0. Its output is
    read when it went to a pipe."""
    deadline = time.time() + 15
    while process.poll() is None and time.time() < deadline:
        for window_id in window_ids:
            close_like_a_window_manager(xvfb, int(window_id))
        try:
            process.wait(timeout=1)
        except subprocess.TimeoutExpired:
            pass
    if process.poll() is None:
        process.kill()
        raise AssertionError("the program did not end when its window was closed")
    output = process.stdout.read().decode(errors="replace") if process.stdout else ""
    assert process.returncode == 0, f"exit code {process.returncode}: {output}"


def count(shot, colour):
    width, height, data = shot
    target = bytes(colour)
    return sum(1 for i in range(0, width * height * 3, 3) if data[i:i + 3] == target)


def wait_for_bars(env, path, process, seconds=60):
    """Screenshots until the colour bars show (a loaded machine starts slowly); the last one and its
    yellow and cyan counts. The bars must show before the process ends or the time is up."""
    deadline = time.monotonic() + seconds
    while True:
        shot = screenshot(env, path)
        yellow, cyan = count(shot, YELLOW), count(shot, CYAN)
        if (yellow > 5000 and cyan > 5000) or process.poll() is not None or time.monotonic() > deadline:
            assert process.poll() is None, "the program ended early: " + process.stdout.read().decode(errors="replace")
            assert yellow > 5000 and cyan > 5000, f"colour bars missing: yellow {yellow}, cyan {cyan}"
            return shot, yellow
        time.sleep(1)


def main():
    program, firmware = sys.argv[1], sys.argv[2]
    folder = tempfile.mkdtemp(prefix="tvc_e2e_")
    out_dir = os.path.join(os.getcwd(), "e2e_screens")
    os.makedirs(out_dir, exist_ok=True)
    shutil.copy(program, folder)
    for name in os.listdir(firmware):
        if name.endswith(".rom"):
            shutil.copy(os.path.join(firmware, name), folder)
    xvfb = TestDisplay()
    env = dict(os.environ, DISPLAY=xvfb.name, SDL_AUDIODRIVER="dummy", TVC_NO_MESSAGE_BOXES="1",
               ASAN_OPTIONS="detect_leaks=0")
    env.pop("QT_QPA_PLATFORM", None)
    try:
        emulator = subprocess.Popen([os.path.join(folder, os.path.basename(program))], cwd=folder, env=env,
                                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        first, yellow = wait_for_bars(env, os.path.join(out_dir, "demo_bars.png"), emulator)

        window = mapped_windows(env, "KavriTVC")
        subprocess.run(["xdotool", "windowfocus", "--sync", window[0]], env=env, check=False)
        subprocess.run(["xdotool", "keydown", "q"], env=env, check=True)
        time.sleep(1.0)
        held = screenshot(env, os.path.join(out_dir, "demo_key_held.png"))
        subprocess.run(["xdotool", "keyup", "q"], env=env, check=True)
        lit = count(held, YELLOW) - yellow
        assert lit >= 300, f"no lit key square while Q is held ({lit} more yellow pixels)"

        close_until_ended(emulator, xvfb, window)
        print("1 passed, 0 failed")
    finally:
        xvfb.stop()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
