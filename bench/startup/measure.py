"""Start-up of solvirta beside the floor program, interleaved in one run: time from
process start to the main window shown, to the home page requested from the server, to
its last picture fetched, and to the page painted on the screen (its colour in the
window), and after the page has settled the PSS of the process tree, its process count
and the CPU time the tree used."""
import http.server
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

from Xlib import X, display

BUILD = sys.argv[1]
RUNS = int(sys.argv[2])
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def test_environment():
    """The project's test environment (scripts/testenv): among others, no
    update check, so nothing leaves 127.0.0.1 even when run without bench/startup/run."""
    env = dict(os.environ)
    with open(os.path.join(ROOT, "scripts", "testenv"), encoding="utf-8") as f:
        for line in f:
            key, sep, value = line.strip().partition("=")
            if sep and not key.startswith("#"):
                env[key] = value
    return env


ENV = test_environment()

done_at = {}
requested_at = {}
lock = threading.Lock()


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        if self.path.startswith("/done"):
            with lock:
                done_at.setdefault(self.path.split("?")[1], time.monotonic())
            body, kind = b"GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff!\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;", "image/gif"
        else:
            run = self.path.split("?")[1] if "?" in self.path else ""
            with lock:
                requested_at.setdefault(run, time.monotonic())
            # Text in the background's colour: the whole page area turns PAGE_RGB
            # once painted, whatever line a sampled pixel falls on.
            body = ("<!DOCTYPE html><html><head><meta charset='utf-8'><title>Bench</title>"
                    "<style>body{background:#2e8b57;color:#2e8b57}</style></head>"
                    "<body><h1>Страница</h1><p>" + "текст " * 2000 + "</p>"
                    f"<img src='/done?{run}'></body></html>").encode()
            kind = "text/html; charset=utf-8"
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
threading.Thread(target=server.serve_forever, daemon=True).start()
PORT = server.server_address[1]
xd = display.Display()


PAGE_RGB = (0x2E, 0x8B, 0x57)


def viewable_window(wm_class):
    """The program's main window once mapped (small helper windows left out)."""
    for w in xd.screen().root.query_tree().children:
        try:
            cls = w.get_wm_class()
            if (cls and wm_class in cls and w.get_attributes().map_state == X.IsViewable
                    and w.get_geometry().width > 300):
                return w
        except Exception:
            pass
    return None


def page_on_screen(window):
    """True when a point well inside the page area shows the page's colour."""
    root = xd.screen().root
    try:
        g = window.get_geometry()
        origin = window.translate_coords(root, 0, 0)
        x, y = -origin.x + g.width * 7 // 10, -origin.y + g.height * 6 // 10
        b, gr, r = root.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF).data[:3]
    except Exception:
        return False
    # The compositor may round a channel by one or two.
    return all(abs(c - want) <= 3 for c, want in zip((r, gr, b), PAGE_RGB))


def tree_pids(pid):
    pids, frontier = [pid], [pid]
    while frontier:
        p = frontier.pop()
        try:
            with open(f"/proc/{p}/task/{p}/children") as f:
                kids = [int(k) for k in f.read().split()]
        except OSError:
            kids = []
        pids += kids
        frontier += kids
    return pids


def pss_kib(pid):
    total = 0
    for p in tree_pids(pid):
        try:
            with open(f"/proc/{p}/smaps_rollup") as f:
                for line in f:
                    if line.startswith("Pss:"):
                        total += int(line.split()[1])
        except OSError:
            pass
    return total


CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """User and system time of the live tree, with what its reaped children used."""
    total = 0
    for p in tree_pids(pid):
        try:
            with open(f"/proc/{p}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total += sum(int(v) for v in fields[11:15])
        except (OSError, IndexError, ValueError):
            pass
    return total / CLOCK_TICKS


def one_run(kind, run_id):
    tmp = tempfile.mkdtemp(prefix="svbench")
    url = f"http://127.0.0.1:{PORT}/?{run_id}"
    if kind == "solvirta":
        shutil.copy(os.path.join(BUILD, "bin", "solvirta"), tmp)
        shutil.copytree(os.path.join(BUILD, "bin", "Wallpapers"), os.path.join(tmp, "Wallpapers"))
        with open(os.path.join(tmp, "conf2.ini"), "w") as f:
            f.write(f"[edtHome]\ntext={url}\n")
        cmd, wm_class = [os.path.join(tmp, "solvirta")], "solvirta"
    else:
        cmd, wm_class = [os.path.join(BUILD, "bench", "startup", "startup_floor"), url], "startup_floor"
    t0 = time.monotonic()
    proc = subprocess.Popen(cmd, cwd=tmp, env=ENV, stderr=subprocess.DEVNULL)
    t_window = t_request = t_load = t_screen = None
    deadline = t0 + 15  # a start takes well under a second; a figure missed stays "-"
    while time.monotonic() < deadline and (t_screen is None or t_load is None):
        # Looked up each time: a window made anew has another id.
        window = viewable_window(wm_class)
        if window is not None:
            if t_window is None:
                t_window = time.monotonic() - t0
            if t_screen is None and page_on_screen(window):
                t_screen = time.monotonic() - t0
        with lock:
            if run_id in requested_at:
                t_request = requested_at[run_id] - t0
            if run_id in done_at:
                t_load = done_at[run_id] - t0
        time.sleep(0.003)
    time.sleep(2)  # let the page settle before memory is read
    pss = pss_kib(proc.pid)
    tree = tree_pids(proc.pid)
    processes = len(tree)
    cpu = cpu_seconds(proc.pid)
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(20)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
    # The engine's processes outlive the main one for a moment; the next start
    # must not share the machine with their exit.
    gone_by = time.monotonic() + 10
    while time.monotonic() < gone_by and any(os.path.exists(f"/proc/{p}") for p in tree[1:]):
        time.sleep(0.01)
    time.sleep(0.2)
    shutil.rmtree(tmp, ignore_errors=True)
    return t_window, t_request, t_load, t_screen, pss / 1024, processes, cpu


results = {"floor": [], "solvirta": []}
for i in range(RUNS):
    for kind in ("floor", "solvirta"):  # interleaved, so load on the machine hits both
        results[kind].append(one_run(kind, f"{kind}{i}"))


def med(kind, idx):
    vals = [r[idx] for r in results[kind] if r[idx] is not None]
    return statistics.median(vals) if vals else float("nan")


FIGURES = (("window s", 1.10), ("requested s", 1.10), ("fetched s", None), ("painted s", 1.15),
           ("PSS MiB", 1.05), ("processes", 1.0), ("CPU s", None))
print(f"{'':10}" + "".join(f"{name:>12}" for name, _ in FIGURES))
for kind in ("floor", "solvirta"):
    print(f"{kind:10}" + "".join(f"{med(kind, i):12.3f}" for i in range(len(FIGURES))))
line = []
for i, (name, target) in enumerate(FIGURES):
    ratio = med("solvirta", i) / med("floor", i)
    verdict = "" if target is None else (" ok" if ratio <= target else f" over {target:.2f}")
    line.append(f"{name.split()[0]} {ratio:.2f}{verdict}")
print(f"ratios, medians of {RUNS} runs: " + ", ".join(line))
# Each run's window / requested / fetched / painted in ms: a median hides a machine
# whose runs fall into two groups.
for kind in ("floor", "solvirta"):
    print(f"{kind:10}runs: " + " ".join(
        "/".join("-" if v is None else f"{v * 1000:.0f}" for v in r[:4]) for r in results[kind]))
