"""The emulator's window on a display with a window manager, used through xdotool as a user would: its menus
opened with the mouse, windows activated, minimised and closed, the active window read."""
import subprocess
import time

from Xlib import X, error

from test_run import close_like_a_window_manager, mapped_windows, wait_for

SETTLE_SECONDS = 0.5   # once a window is seen mapped or active, what still follows has happened by then

# The menu bar's menus in order (the top-level items "Reset", "Reset2" and "Help" open none) and their items.
MENUS = ["File", "Media", "Options", "Speed", "View"]
ITEMS = {
    "Media": ["Disk Load", "Tape Load"],
    "Options": ["FullScreen", "Screen BW", "Screen DIB", "Screen noise", "Sound", "Ignore CPU error", "Undocumented",
                "32K", "Basic 2.2"],
    "Speed": ["Pause", "0.5x", "Normal", "2x", "4x", "Max"],
    "View": ["TVC monitor", "Z80 monitor", "Assembler", "Printer", "Serial", "SAA1099", "SN76489", "YM3812", "YM2413",
             "SID6581", "AY-3-8910", "ErrorSim", "Tools"],
}
# The caption of the window each item shows.
CAPTIONS = {"TVC monitor": "HW Monitor", "Z80 monitor": "Z80mon", "Assembler": "Assembler", "Printer": "Printer",
            "Serial": "Serial Port", "SAA1099": "SAA1099P", "SN76489": "SN76489", "SID6581": "SID_6581",
            "AY-3-8910": "AY-3-8910", "ErrorSim": "Error simulation", "Tools": "Tools", "Tape Load": "TAPE"}


class Desktop:
    def __init__(self, xvfb, env, main_id):
        self.xvfb = xvfb
        self.env = env
        self.connection = xvfb.connect()
        self.root = self.connection.screen().root
        self.main = self.connection.create_resource_object("window", main_id)
        self.menu_titles = {}   # where along the menu bar each menu's title was found

    def xdotool(self, *arguments):
        return subprocess.run(["xdotool", *arguments], env=self.env, capture_output=True, text=True).stdout.strip()

    def client_place(self, window_id=None):
        """Where a window's client area (the main window's by default) stands on the screen."""
        window = self.main if window_id is None else self.connection.create_resource_object("window", window_id)
        place = self.root.translate_coords(window, 0, 0)
        return place.x, place.y

    def active(self):
        found = self.xdotool("getactivewindow")
        return int(found) if found else 0

    def active_name(self):
        return self.xdotool("getwindowname", str(self.active()))

    def active_after(self, expected, seconds=5):
        """The active window once it is the one expected (or the time is up), and it has settled."""
        wait_for(lambda: self.active() == expected, seconds)
        time.sleep(SETTLE_SECONDS)
        return self.active()

    def popups(self):
        """The mapped menus: override-redirect windows of some size."""
        found = []
        for window in self.root.query_tree().children:
            try:
                if window.get_attributes().override_redirect and window.get_attributes().map_state == X.IsViewable:
                    geometry = window.get_geometry()
                    if geometry.width > 20 and geometry.height > 20:
                        found.append((geometry.x, geometry.y, geometry.width, geometry.height))
            except Exception:   # a menu may go while it is looked at
                pass
        return found

    def choose(self, menu, item):
        """Opens the menu and clicks its item; items are of one height. The first time, the menu is found by
        clicking the first menu open and sliding the mouse along the menu bar until the menu wanted opens
        (menus open one after the other as the mouse passes over them); later its title is clicked."""
        items = ITEMS[menu]
        left, top = self.client_place()
        bar_y = top + 10
        if menu in self.menu_titles:
            self.xdotool("mousemove", str(left + self.menu_titles[menu]), str(bar_y), "click", "1")
            shown = wait_for(lambda: self.popups(), 5)
            assert len(shown) == 1, f"menu {menu} did not open"
            menu_left, menu_top, width, height = shown[0]
        else:
            menu_left, menu_top, width, height = self.find_menu(menu, left, bar_y)
        row = height / len(items)
        self.xdotool("mousemove", str(menu_left + width // 2), str(int(menu_top + (items.index(item) + 0.5) * row)),
                     "click", "1")
        assert wait_for(lambda: not self.popups(), 5), f"the menu stayed open after {item}"

    def find_menu(self, menu, left, bar_y):
        self.xdotool("mousemove", str(left + 12), str(bar_y), "click", "1")
        assert wait_for(lambda: len(self.popups()) == 1, 5), "the first menu did not open"
        seen = []
        for x in range(left + 12, left + 640, 8):
            self.xdotool("mousemove", str(x), str(bar_y))
            shown = wait_for(lambda: self.popups(), 0.2)
            if len(shown) == 1 and (not seen or seen[-1] != shown[0][0]):
                seen.append(shown[0][0])
                if len(seen) == MENUS.index(menu) + 1:
                    self.menu_titles[menu] = x - left + 4   # inside the title, past the edge where it opened
                    return shown[0]
        raise AssertionError(f"menu {menu} not found along the bar: {seen}")

    def show(self, menu, item):
        """Chooses the item and waits until its window is mapped and settled; the window's id."""
        self.choose(menu, item)
        window = int(mapped_windows(self.env, CAPTIONS[item], 10)[0])
        time.sleep(SETTLE_SECONDS)
        return window

    def activate(self, window_id):
        self.xdotool("windowactivate", "--sync", str(window_id))
        assert wait_for(lambda: self.active() == window_id, 5), f"window {window_id} could not be activated"

    def activate_main(self):
        self.activate(self.main.id)

    def window(self, window_id):
        return self.connection.create_resource_object("window", window_id)

    def is_mapped(self, window_id):
        """A window that is gone (a tool window closed is destroyed) is not."""
        try:
            return self.window(window_id).get_attributes().map_state == X.IsViewable
        except error.BadWindow:
            return False

    def minimise(self, window_id):
        self.xdotool("windowminimize", "--sync", str(window_id))
        assert wait_for(lambda: not self.is_mapped(window_id), 5), f"window {window_id} was not minimised"

    def close_main(self):
        close_like_a_window_manager(self.xvfb, self.main.id)
