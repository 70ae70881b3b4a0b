# orca_desktop.py - a desktop with a real screen reader, for the tests.
#
# Run inside an X server (Xvfb) and a private D-Bus session: starts
# PulseAudio with a null sink (so speech takes as long as it would aloud),
# speech-dispatcher with espeak-ng and its log at the level that records
# how far each message played, turns the accessibility bus on, and starts
# Orca with its own preferences and a debug file. Keys go in through the X
# server (xdotool), as a keyboard's would, so Orca sees them as a user's.
import os
import shutil
import signal
import subprocess
import time

import speech_log

NEEDED = ["orca", "speech-dispatcher", "pulseaudio", "xdotool", "xclip", "dbus-send"]


def missing_programs():
    return [p for p in NEEDED if shutil.which(p) is None] + \
        [m for m in ["/usr/lib/speech-dispatcher-modules/sd_espeak-ng"] if not os.path.exists(m)]


# Orca writes its debug file block-buffered; a line at a time lets the test
# follow it while Orca runs. Its hang watchdog kills Orca outright when
# start-up is slow (a loaded machine), which a test would take for a failure
# of the program under test.
_CUSTOMIZATIONS = """\
import orca.debug, orca.settings
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
orca.settings.timeoutTime = 0
"""


def _ahead_of_builds():
    # Speech that stutters because a build shares the machine would be
    # taken for the program's delay: the desktop runs a little ahead of
    # other work where it may (as root).
    try:
        os.nice(-5)
    except OSError:
        pass


class Desktop:
    def __init__(self, workdir):
        self.workdir = workdir
        self.logs = os.path.join(workdir, "logs")
        self.processes = []
        self.orca = None

    # --- start and stop ---

    def start(self):
        os.makedirs(self.logs, exist_ok=True)
        # A home and runtime folder of its own: the sockets of PulseAudio and
        # speech-dispatcher go there, clear of a desktop's own.
        home = os.path.join(self.workdir, "home")
        os.makedirs(home, exist_ok=True)
        os.environ["HOME"] = home
        runtime = os.path.join(self.workdir, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        os.environ["XDG_RUNTIME_DIR"] = runtime
        self._spawn("pulse", ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                              "--disallow-exit", "-L", "module-null-sink",
                              "-L", "module-native-protocol-unix",
                              "--log-target=file:" + os.path.join(self.logs, "pulse.log")])
        self._wait_for(lambda: subprocess.run(["pactl", "info"], stdout=subprocess.DEVNULL,
                                              stderr=subprocess.DEVNULL).returncode == 0,
                       10, "PulseAudio did not start")
        conf = self._speechd_config()
        self._spawn("speechd", ["speech-dispatcher", "-s", "-t", "0", "-C", conf, "-L", self.logs])
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                        "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                        "string:IsEnabled", "variant:boolean:true"], check=True, stdout=subprocess.DEVNULL)
        prefs = os.path.join(self.workdir, "orca")
        os.makedirs(prefs, exist_ok=True)
        with open(os.path.join(prefs, "orca-customizations.py"), "w") as f:
            f.write(_CUSTOMIZATIONS)
        self.orca_debug = os.path.join(self.logs, "orca.debug")
        self.orca = self._spawn("orca", ["orca", "-u", prefs, "--debug-file", self.orca_debug])
        # Ready once it has said so through speech-dispatcher. It stops at
        # once where another Orca of this user runs.
        def ready():
            if self.orca.poll() is not None:
                with open(os.path.join(self.logs, "orca.out")) as f:
                    raise RuntimeError("Orca stopped: " + " ".join(f.read().split())[:200])
            return any("Screen reader on" in u.text for u in self.utterances())
        self._wait_for(ready, 60, "Orca did not start")
        time.sleep(0.5)

    def stop(self):
        if self.orca and self.orca.poll() is None:
            # Orca acts on SIGTERM at its next event: give it one.
            self.orca.send_signal(signal.SIGTERM)
            self.key("shift")
            try:
                self.orca.wait(5)
            except subprocess.TimeoutExpired:
                self.orca.kill()
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self.processes = []

    def spawn(self, name, argv, env=None):
        """Starts a program of the test; stopped with the desktop."""
        return self._spawn(name, argv, env)

    def _spawn(self, name, argv, env=None):
        out = open(os.path.join(self.logs, name + ".out"), "w")
        process = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT,
                                   env=env, preexec_fn=_ahead_of_builds)
        self.processes.append(process)
        return process

    def _speechd_config(self):
        conf = os.path.join(self.workdir, "speechd")
        shutil.rmtree(conf, ignore_errors=True)
        shutil.copytree("/etc/speech-dispatcher", conf)
        with open(os.path.join(conf, "speechd.conf")) as f:
            lines = [l for l in f if not l.startswith("LogLevel")]
        lines += ["LogLevel 5\n", 'AudioOutputMethod "pulse"\n',
                  'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n', "DefaultModule espeak-ng\n"]
        with open(os.path.join(conf, "speechd.conf"), "w") as f:
            f.writelines(lines)
        return conf

    @staticmethod
    def _wait_for(condition, seconds, failure):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if condition():
                return
            time.sleep(0.1)
        raise RuntimeError(failure)

    # --- what was said ---

    def utterances(self):
        path = os.path.join(self.logs, "speech-dispatcher.log")
        return speech_log.read(path) if os.path.exists(path) else []

    def wait_quiet(self, at_most=8.0, quiet=0.6):
        """Waits until nothing is queued or playing for `quiet` seconds."""
        end = time.time() + at_most
        while time.time() < end:
            said = self.utterances()
            now = time.time()
            started = [u for u in said if u.started is not None]
            current = max(started, key=lambda u: u.started) if started else None
            # Playing: the last one started has not ended (one cut by a key
            # press never ends; its marks stop coming, though a long number
            # is one word of a few seconds). Waiting: queued after it and not
            # dropped by a cancel, which would have come by now.
            playing = current is not None and current.ended is None and \
                now - max([current.started] + list(current.marks.values())) < 6.0
            waiting = [u for u in said if u.started is None and now - u.queued < 3.0
                       and (current is None or u.queued > current.started)]
            last = max([u.queued for u in said] + [u.ended or 0 for u in said] + [0])
            if not playing and not waiting and now - last >= quiet:
                return
            time.sleep(0.1)

    # --- input ---

    @staticmethod
    def key(*names):
        """Presses and releases keys (X keysym names: Return, F1, ctrl+c);
        returns when they went, as the time before the call: Orca may
        speak before xdotool has returned."""
        sent = time.time()
        subprocess.run(["xdotool", "key", "--clearmodifiers"] + list(names), check=True)
        return sent

    @staticmethod
    def type(text, every=0.15):
        """Types `text` a key at a time; returns when the last key went."""
        last = time.time()
        for i, char in enumerate(text):
            if i:
                time.sleep(every)
            last = time.time()
            subprocess.run(["xdotool", "type", "--delay", "0", char], check=True)
        return last

    @classmethod
    def set_clipboard(cls, text):
        # xclip forks and serves the selection until another client takes
        # it; a paste is only sent once the selection reads back whole.
        for _ in range(3):
            subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text.encode(), check=True)
            end = time.monotonic() + 2.0
            while time.monotonic() < end:
                if cls.clipboard() == text:
                    return
                time.sleep(0.1)
        raise RuntimeError("the clipboard did not take the text")

    @staticmethod
    def clipboard():
        got = subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True, timeout=5)
        return got.stdout.decode(errors="replace") if got.returncode == 0 else None

    @staticmethod
    def focus_window_of(pid, timeout=30):
        """Gives the input focus to the window of process `pid` (there is no
        window manager to do it)."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                                   capture_output=True, text=True)
            ids = found.stdout.split()
            if ids:
                subprocess.run(["xdotool", "windowfocus", "--sync", ids[-1]], stderr=subprocess.DEVNULL)
                return ids[-1]
            time.sleep(0.2)
        raise RuntimeError("no window appeared for process %d" % pid)
