#!/usr/bin/python3
"""Figures of the game's page against a bare page of the same toolchain, side by side in one
run of the same browser (Debian's chromium, headless):

  web/measure/measure.py <build-web folder> [runs] [first port]

- bytes the server sends for a first visit (fresh profile);
- navigation to the first complete frame (the page's 'first-frame' mark, in the isolated
  document), first visit and a reload, and on the first visit the part of it before main
  starts (the 'module-ready' mark);
- double-click to changed pixels (the second press's event to the canvas's new pixels);
- memory: the proportional set size of the whole browser, page, workers and wasm heap;
- CPU of all the browser's processes while a stage is played and nothing is pressed.
Build the bare page first: cmake --build --preset web --target bare-site site

  web/measure/measure.py --first-visits <runs> <first port> <site folder>...

compares only the first visit and a reload of several sites (say the bare page, an older
build's site and this one), round by round in turn, for a change whose effect is smaller
than the drift between two runs.
"""
import http.server
import os
import statistics
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '.ci'))
from web_browser import Browser  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


class CountingServer:
    """A static server that counts the bytes of the bodies it sends."""

    def __init__(self, folder, port):
        counter = self
        self.sent = 0

        class Handler(http.server.SimpleHTTPRequestHandler):
            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=folder, **kwargs)

            def copyfile(self, source, outputfile):
                data = source.read()
                counter.sent += len(data)
                outputfile.write(data)

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(('127.0.0.1', port), Handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()


def first_frame(browser, timeout=30):
    return browser.wait_for(
        "(() => { const m = performance.getEntriesByName('first-frame')[0]; return m ? m.startTime : 0; })()",
        timeout, 'the first frame')


def browser_pids(browser):
    root = browser.process.pid
    return [int(pid) for pid in os.listdir('/proc') if pid.isdigit() and (int(pid) == root or _ancestor(int(pid), root))]


def memory(browser):
    """Proportional set size of the browser's whole process tree, in bytes: the page, its
    workers and the wasm heap, with shared libraries counted in their shares."""
    total = 0
    for pid in browser_pids(browser):
        try:
            for line in open('/proc/%d/smaps_rollup' % pid):
                if line.startswith('Pss:'):
                    total += int(line.split()[1]) * 1024
        except OSError:
            pass
    return total


def browser_cpu_seconds(browser):
    """User and system time of the browser and all its child processes so far."""
    ticks = os.sysconf('SC_CLK_TCK')
    total = 0
    for pid in browser_pids(browser):
        try:
            stat = open('/proc/%d/stat' % pid).read().rsplit(')', 1)[1].split()
        except OSError:
            continue
        total += int(stat[11]) + int(stat[12])
    return total / ticks


def _ancestor(pid, root):
    for _ in range(6):
        try:
            pid = int(open('/proc/%d/stat' % pid).read().rsplit(')', 1)[1].split()[1])
        except OSError:
            return False
        if pid == root:
            return True
        if pid <= 1:
            return False
    return False


def measure_page(url, server, port, play=False):
    figures = {}
    browser = Browser(port)
    try:
        before = server.sent
        browser.navigate(url)
        figures['first visit, ms'] = first_frame(browser)
        # The part before main: the module fetched and compiled, the pool's workers loaded.
        figures['first visit, module ready, ms'] = browser.evaluate(
            "(() => { const m = performance.getEntriesByName('module-ready')[0]; return m ? m.startTime : 0; })()")
        time.sleep(1.5)
        figures['bytes'] = server.sent - before
        figures['browser memory (PSS), MB'] = memory(browser) / 1e6
        browser.reload()
        time.sleep(0.5)
        figures['reload, ms'] = first_frame(browser)
        if play:
            figures.update(play_figures(browser))
        else:
            time.sleep(1)
            start = browser_cpu_seconds(browser)
            time.sleep(5)
            figures['CPU, % of a core'] = (browser_cpu_seconds(browser) - start) / 5 * 100
    finally:
        browser.close()
    return figures


def play_figures(browser):
    """Stage 1 started, five seconds of its poll, then its two jumps by double-clicks."""
    sys.path.insert(0, os.path.join(HERE, '..', '..', '.ci'))
    import importlib.util
    spec = importlib.util.spec_from_file_location('webtest', os.path.join(HERE, '..', '..', '.ci', 'web-test.py'))
    webtest = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(webtest)
    page = webtest.Page(browser)
    time.sleep(1)
    webtest.take_base_units(page)
    page.click(*webtest.centre(webtest.pixels_of(webtest.START)))
    webtest.wait_for_stage(page)
    start = browser_cpu_seconds(browser)
    time.sleep(5)
    cpu = (browser_cpu_seconds(browser) - start) / 5 * 100
    browser.evaluate("window.__down = []; document.addEventListener('pointerdown',"
                     " (e) => window.__down.push(e.timeStamp), true); true")
    latencies = []
    board = webtest.pixels_of(webtest.BOARD)
    for col, row, dc, dr in webtest.solve(webtest.STAGE_CELLS[0]):
        browser.evaluate("window.Module.presentedAt = 0; window.__down = []; true")
        x, y = page.point(*webtest.jump_point(board, col, row, dc, dr))
        browser.double_click(x, y)
        latencies.append(browser.wait_for(
            "window.Module.presentedAt > 0 && window.__down.length >= 2"
            " ? window.Module.presentedAt - window.__down[1] : 0", 5, 'the jump on the canvas'))
        time.sleep(0.6)  # apart by more than the double-click time
    return {'CPU, % of a core': cpu, 'double-click to pixels, ms': max(latencies)}


def compare_first_visits(runs, port, sites):
    servers = [CountingServer(site, port + i) for i, site in enumerate(sites)]
    results = {site: ([], []) for site in sites}
    browser_port = port + len(sites)
    try:
        for _ in range(runs):
            for i, site in enumerate(sites):
                browser = Browser(browser_port)
                browser_port += 1
                try:
                    browser.navigate('http://127.0.0.1:%d/' % (port + i))
                    results[site][0].append(first_frame(browser))
                    time.sleep(0.8)
                    browser.reload()
                    time.sleep(0.3)
                    results[site][1].append(first_frame(browser))
                finally:
                    browser.close()
    finally:
        for server in servers:
            server.close()
    print('%-40s %24s %12s' % ('median of %d runs (least)' % runs, 'first visit, ms', 'reload, ms'))
    for site in sites:
        first, reload = results[site]
        print('%-40s %24s %12.1f' % (site, '%.1f (%.1f)' % (statistics.median(first), min(first)),
                                       statistics.median(reload)))


def main():
    if sys.argv[1] == '--first-visits':
        compare_first_visits(int(sys.argv[2]), int(sys.argv[3]), sys.argv[4:])
        return
    build = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    port = int(sys.argv[3]) if len(sys.argv) > 3 else 8750
    game_server = CountingServer(os.path.join(build, 'site'), port)
    bare_server = CountingServer(os.path.join(build, 'bare-site'), port + 1)
    results = {'game': [], 'bare': []}
    try:
        for i in range(runs):
            results['bare'].append(measure_page('http://127.0.0.1:%d/' % (port + 1), bare_server, port + 2 + 2 * i))
            results['game'].append(measure_page('http://127.0.0.1:%d/' % port, game_server, port + 3 + 2 * i,
                                                play=True))
    finally:
        game_server.close()
        bare_server.close()
    keys = sorted({k for r in results['game'] + results['bare'] for k in r})
    print('%-30s %18s %18s' % ('median of %d runs' % runs, 'game page', 'bare page'))
    for key in keys:
        row = []
        for name in ('game', 'bare'):
            values = [r[key] for r in results[name] if key in r]
            row.append('%.1f' % statistics.median(values) if values else '-')
        print('%-30s %18s %18s' % (key, row[0], row[1]))


if __name__ == '__main__':
    main()
