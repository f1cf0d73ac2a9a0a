"""The real folivex program in a real X session: an Xvfb server with a window manager, driven by synthetic
keys and mouse clicks (xdotool, which sends them through the XTest extension).

Every wait is for a condition (a window shows, a file changes, the focus moves) with a generous guard, never
a fixed sleep standing in for one: a loaded machine only makes the waits longer.
"""

import os
import shutil
import subprocess
import tempfile
import time

# A skipped test: the machine cannot run an X session here.
SKIP = 77

# Guards on the waits: far past what a loaded machine needs, short enough to end a hung run.
GUARD = float(os.environ.get("FOLIVEX_X_GUARD", "90"))


class Unavailable(Exception):
    """The X session cannot start on this machine; the reason says why."""


def wait_for(condition, what, guard=GUARD):
    """Polls condition until it gives a true value, which it returns; fails naming what was awaited."""
    deadline = time.monotonic() + guard
    pause = 0.02
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"waited {guard:.0f} s in vain for {what}")
        time.sleep(pause)
        pause = min(pause * 1.5, 0.25)


class Session:
    """An Xvfb server on a free display with openbox managing its windows."""

    def __init__(self, width=1280, height=1024):
        for tool in ("Xvfb", "openbox", "xdotool", "xprop"):
            if not shutil.which(tool):
                raise Unavailable(f"{tool} is not installed (scripts/install-deps.sh test installs it)")
        self.procs = []
        self.xvfb_log = tempfile.TemporaryFile()
        read_end, write_end = os.pipe()
        # Xvfb picks a free display itself and writes its number to the pipe once it accepts clients.
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp",
             "-noreset"], pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=self.xvfb_log)
        os.close(write_end)
        self.procs.append(self.xvfb)
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            number = pipe.readline().strip()
        if not number:
            self.xvfb.wait()
            self.xvfb_log.seek(0)
            err = self.xvfb_log.read().decode(errors="replace")
            self.close()
            raise Unavailable("Xvfb could not start: " + (err.strip().splitlines() or ["no display number"])[-1])
        self.display = ":" + number.decode()
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        self.procs.append(self.wm)
        # The window manager has taken the screen once it names its own window on the root.
        wait_for(self.wm_running, "openbox to manage the screen")

    def wm_running(self):
        out = self.run_tool(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"])
        return out is not None and "window id" in out

    def tool_ok(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0

    def run_tool(self, argv):
        r = subprocess.run(argv, env=self.env, capture_output=True, text=True)
        return r.stdout if r.returncode == 0 else None

    def xdo(self, *args, check=True):
        r = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True)
        if check and r.returncode != 0:
            raise AssertionError(f"xdotool {' '.join(args)} failed: {r.stderr.strip()}")
        return r.stdout.strip()

    # ---- windows

    def windows(self, name):
        """The shown windows whose title matches the regular expression name."""
        out = self.xdo("search", "--onlyvisible", "--name", name, check=False)
        return [int(w) for w in out.split()] if out else []

    def window(self, name, what=None):
        """Waits for a shown window titled name (a regular expression) and returns it."""
        return wait_for(lambda: (self.windows(name) or [None])[-1], what or f"a window titled {name!r}")

    def gone(self, name, what=None):
        wait_for(lambda: not self.windows(name), what or f"the window titled {name!r} to close")

    def title(self, window):
        return self.xdo("getwindowname", str(window), check=False)

    def focus(self):
        """The window that has the keyboard focus, as X sees it (0 when none)."""
        out = self.xdo("getwindowfocus", "-f", check=False)
        try:
            return int(out)
        except ValueError:
            return 0

    def focused_title(self):
        return self.title(self.focus())

    def wait_focus(self, name, what=None):
        """Waits until the window titled name has the keyboard focus and returns it."""
        import re
        pattern = re.compile(name)
        return wait_for(lambda: self.focus() if pattern.search(self.focused_title() or "") else None,
                        what or f"the focus in the window titled {name!r}")

    def geometry(self, window):
        out = self.xdo("getwindowgeometry", "--shell", str(window))
        values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    # ---- input

    def key(self, *keys):
        for k in keys:
            self.xdo("key", "--clearmodifiers", k)

    def key_seen(self, window, key, what):
        """Presses key in the window and waits until the window shows its effect (its picture changes), as a
        user waits to see what a key did before the next one."""
        import screen_picture
        before = wait_for(lambda: screen_picture.grab(self.env, window), f"a picture of the window before {what}")
        self.key(key)
        wait_for(lambda: (lambda now: now is not None and now.changed_from(before) > 0)(screen_picture.grab(self.env, window)),
                 what)

    def menus(self, pid):
        """The program's menus on the screen (drop-down and pop-up menus, which have no title)."""
        out = self.xdo("search", "--onlyvisible", "--pid", str(pid), check=False)
        shown = []
        for window in out.split() if out else []:
            kind = self.run_tool(["xprop", "-id", window, "_NET_WM_WINDOW_TYPE"]) or ""
            if "_MENU" in kind:
                shown.append(int(window))
        return shown

    def type(self, text):
        self.xdo("type", "--delay", "20", text)

    def click(self, window, x, y, hold=None):
        """A left click at (x, y) inside the window; hold names a condition to wait for before the release."""
        self.xdo("mousemove", "--window", str(window), str(x), str(y))
        if hold is None:
            self.xdo("click", "1")
            return
        self.xdo("mousedown", "1")
        try:
            hold()
        finally:
            self.xdo("mouseup", "1")

    def screenshot(self, path):
        import screen_picture
        picture = screen_picture.grab(self.env, "root")
        if picture is not None:
            picture.save_png(path)

    def close(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        self.procs = []
        self.xvfb_log.close()


class Program:
    """The folivex program started in a home folder of its own, with a database fixture as folivex.db."""

    MAIN = r"^Folivex: \["
    # The forms that show while the program works.
    BUSY = r"^(Saving|Loading|Sorting) Database$"

    def __init__(self, session, program, database=None, extra_files=None, home=None, path_first=None):
        """extra_files' texts may name the home folder as {HOME}; a name ending in "*" is written as a program
        (the star dropped). path_first, a folder of the home, is searched first for the programs it runs.
        A home folder of an earlier program may be given to start again in it."""
        self.session = session
        self.home = home or tempfile.mkdtemp(prefix="folivex-x-")
        if database is not None:
            with open(os.path.join(self.home, "folivex.db"), "w", newline="") as f:
                f.write(database)
        for name, text in (extra_files or {}).items():
            runnable = name.endswith("*")
            path = os.path.join(self.home, name.rstrip("*"))
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", newline="") as f:
                f.write(text.replace("{HOME}", self.home))
            if runnable:
                os.chmod(path, 0o755)
        env = dict(session.env, HOME=self.home, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=self.home)
        if path_first:
            env["PATH"] = os.path.join(self.home, path_first) + os.pathsep + env.get("PATH", "")
        self.log = open(os.path.join(self.home, "program.log"), "w")
        self.proc = subprocess.Popen([program], cwd=self.home, env=env, stdout=self.log, stderr=subprocess.STDOUT)
        session.procs.append(self.proc)

    def path(self, name):
        return os.path.join(self.home, name)

    def read(self, name):
        try:
            with open(self.path(name), newline="") as f:
                return f.read()
        except OSError:
            return None

    def stamp(self, name):
        """What tells one writing of the file from the next: its change time and size, None while missing."""
        try:
            st = os.stat(self.path(name))
            return (st.st_mtime_ns, st.st_size, st.st_ino)
        except OSError:
            return None

    def wait_written(self, name, before, what):
        wait_for(lambda: self.stamp(name) not in (None, before), what)

    def menu_keys(self, opener, *keys):
        """Opens a menu by its access key (opener, such as "alt+f") and presses keys in it: each key once the
        menu it goes to is on the screen, as a user sees the menu open before choosing from it. Right opens
        a submenu, which is awaited in turn; the last key chooses."""
        x, pid = self.session, self.proc.pid
        # A window that is still busy (a save, load or sort form on screen) takes no menu keys yet.
        x.gone(self.BUSY, "the program to finish its work before the menu keys")
        x.key(opener)
        wait_for(lambda: x.menus(pid), f"the menu opened by {opener}")
        for k in keys:
            open_now = len(x.menus(pid))
            x.key(k)
            if k == "Right":
                wait_for(lambda: len(x.menus(pid)) > open_now, f"the submenu opened by Right after {opener}")

    def main_window(self):
        return self.session.window(self.MAIN, "the main window")

    def alive(self):
        return self.proc.poll() is None

    def close(self, keep=False):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.log.close()
        if not keep:
            shutil.rmtree(self.home, ignore_errors=True)
