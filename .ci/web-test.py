#!/usr/bin/python3
"""The game's page in a real browser: headless chromium on the served site, driven with real
mouse and key events through the DevTools protocol.

  web-test.py <site folder> <pictures folder> <first port> [screenshot.png]

The pictures are the Linux build's screen renderer's (ringleaper_screens): the page's
canvas must match them pixel for pixel. Plays stage 1 by double-clicks, sees the completion
message and the next stage open and the raised count stored at once (and nothing saved when
the stage started), stops, opens the About box from the window menu; has a hidden page save,
and two tabs save one after the other and at the same moment, and past a lock held too long,
without lowering the count; reloads and finds the progress kept, and an earlier page's copy
in local storage taken over; then the same title screen at a device scale of 2, every pixel
a 2 x 2 block, hovered through the mapped-back mouse.
"""
import base64
import os
import subprocess
import sys
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from web_browser import Browser  # noqa: E402

# The main dialog's template (app/DialogTemplates.cpp) in dialog units, and the dialog
# font's base units, which turn them into pixels: recovered from the window's size (263 x
# 245 units) once the page shows it, as the real-window test does.
CLIENT_UNITS = (263, 245)
BASE_X, BASE_Y = 0, 0
BOARD = (7, 7, 209, 200)
START = (75, 117, 70, 25)
STOP = (197, 216, 59, 22)
TITLE = (15, 33, 190, 48)
STAGE = [(226, 18 + 13 * i, 21, 12) for i in range(5)]
YELLOW = (229, 209, 0)
# The stages' starting cells (column, row), as board/StageLayout.cpp sets them up.
STAGE_CELLS = [
    [(1, 0), (2, 1), (2, 2)],
    [(2, 0), (2, 1), (2, 2), (3, 2)],
    [(4, 0), (4, 1), (1, 2), (3, 2), (0, 3), (2, 3), (3, 3), (4, 3), (1, 4)],
]

failures = []


def check(ok, what):
    print(('ok   ' if ok else 'FAIL ') + what, flush=True)
    if not ok:
        failures.append(what)


def mul_div(a, b, c):
    return (a * b + c // 2) // c


def pixels_of(du):
    x, y, w, h = du
    return (mul_div(x, BASE_X, 4), mul_div(y, BASE_Y, 8), mul_div(x + w, BASE_X, 4), mul_div(y + h, BASE_Y, 8))


def take_base_units(page):
    """The dialog font's base units, from the size the page shows the main window at."""
    global BASE_X, BASE_Y
    width, height = page.size()
    BASE_X, BASE_Y = round(width * 4 / CLIENT_UNITS[0]), round(height * 8 / CLIENT_UNITS[1])


def centre(rect):
    return ((rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2)


def read_png(path):
    """(width, height, rows of (r, g, b) tuples) of an 8-bit RGB or RGBA PNG."""
    data = open(path, 'rb').read()
    pos, idat, width, height, channels = 8, b'', 0, 0, 0
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], 'big')
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height = int.from_bytes(body[0:4], 'big'), int.from_bytes(body[4:8], 'big')
            channels = {2: 3, 6: 4}[body[9]]
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


class Page:
    """The game's main window in the browser: surface pixels in, page pixels out."""

    def __init__(self, browser):
        self.browser = browser

    def canvas(self, which='main'):
        return self.browser.evaluate(
            "(() => { const c = document.querySelector('#screen .%s canvas');"
            " if (!c || c.offsetParent === null) return null; const r = c.getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height, c.width, c.height]; })()" % which)

    def point(self, x, y, which='main'):
        left, top, width, height, cw, ch = self.canvas(which)
        n = self.scale()
        return left + (x + 0.5) * n * width / cw, top + (y + 0.5) * n * height / ch

    def size(self):
        return tuple(self.browser.evaluate(
            "(() => { const c = document.querySelector('#screen .main canvas');"
            " return [c.width / %d, c.height / %d]; })()" % (self.scale(), self.scale())))

    def scale(self):
        return self.browser.evaluate("Math.max(1, Math.floor(window.devicePixelRatio))")

    def pixels(self, which='main'):
        """The canvas's pixels as rows of (r, g, b)."""
        encoded = self.browser.evaluate(
            "(() => { const c = document.querySelector('#screen .%s canvas');"
            " const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data; let s = '';"
            " for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);"
            " return [c.width, btoa(s)]; })()" % which)
        width, data = encoded[0], base64.b64decode(encoded[1])
        return [[tuple(data[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
                for y in range(len(data) // 3 // width)]

    def move(self, x, y):
        px, py = self.point(x, y)
        self.browser.mouse('mouseMoved', px, py, 'none')

    def click(self, x, y, button='left'):
        px, py = self.point(x, y)
        self.browser.click(px, py, button)

    def double_click(self, x, y):
        px, py = self.point(x, y)
        self.browser.double_click(px, py)


def differing(rows, picture, scale=1, area=None, skip=None):
    width, height, expected = picture
    if len(rows) != height * scale or len(rows[0]) != width * scale:
        return -1
    x0, y0, x1, y1 = area or (0, 0, width, height)
    n = 0
    for y in range(y0 * scale, y1 * scale):
        for x in range(x0 * scale, x1 * scale):
            if skip and skip[0] <= x // scale < skip[2] and skip[1] <= y // scale < skip[3]:
                continue
            n += rows[y][x] != expected[y // scale][x // scale]
    return n


def where_differing(rows, picture):
    """The box around the pixels that differ, for the report."""
    _, _, expected = picture
    spots = [(x, y) for y, row in enumerate(rows) for x, p in enumerate(row) if p != expected[y][x]]
    if not spots:
        return 'nowhere'
    xs, ys = [x for x, _ in spots], [y for _, y in spots]
    return 'in (%d, %d)-(%d, %d)' % (min(xs), min(ys), max(xs) + 1, max(ys) + 1)


def wait_until_matches(page, picture, scale=1, timeout=10, area=None):
    deadline, diff = time.time() + timeout, -1
    while time.time() < deadline:
        diff = differing(page.pixels(), picture, scale, area)
        if diff == 0:
            return 0
        time.sleep(0.1)
    return diff


def count_colour(rows, rect, colour):
    return sum(rows[y][x] == colour for y in range(rect[1], rect[3]) for x in range(rect[0], rect[2]))


def wait_for_pixels(page, rect, colour, at_least, timeout=10):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if count_colour(page.pixels(), rect, colour) >= at_least:
            return True
        time.sleep(0.05)
    return False


def solve(cells):
    """The screen renderer's own search (tools/screens/StageSolver.cpp), so the last piece
    ends where it does in its picture."""
    ways = [(-1, 0), (1, 0), (0, -1), (0, 1)]
    dead = set()

    def search(board, jumps):
        if len(board) <= 1:
            return True
        if board in dead:
            return False
        dead.add(board)
        for col in range(5):
            for row in range(5):
                if (col, row) not in board:
                    continue
                for dc, dr in ways:
                    over, to = (col + dc, row + dr), (col + 2 * dc, row + 2 * dr)
                    if not (0 <= to[0] < 5 and 0 <= to[1] < 5) or over not in board or to in board:
                        continue
                    jumps.append((col, row, dc, dr))
                    if search((board - {(col, row), over}) | {to}, jumps):
                        return True
                    jumps.pop()
        return False

    jumps = []
    search(frozenset(cells), jumps)
    return jumps


def jump_point(board, col, row, dc, dr):
    width, height = board[2] - board[0], board[3] - board[1]
    left, right = board[0] + width * col // 5, board[0] + width * (col + 1) // 5
    top, bottom = board[1] + height * row // 5, board[1] + height * (row + 1) // 5
    mid_x, mid_y = (left + right) // 2, (top + bottom) // 2
    dx, dy = (right - left) // 6, (bottom - top) // 6
    if dc < 0:
        return left + dx, mid_y
    if dc > 0:
        return right - 1 - dx, mid_y
    if dr < 0:
        return mid_x, top + dy
    return mid_x, bottom - 1 - dy


def wait_for_stage(page, timeout=10):
    """Until the runner's worker has set the stage up and the board stands still."""
    board, deadline, last = pixels_of(BOARD), time.time() + timeout, None
    while time.time() < deadline:
        rows = page.pixels()
        now = [row[board[0]:board[2]] for row in rows[board[1]:board[3]]]
        if count_colour(rows, board, (204, 0, 0)) == 0 and now == last:
            return True
        last = now
        time.sleep(0.15)
    return False


def play(page, stage):
    check(wait_for_stage(page), 'stage %d is set up on the board' % (stage + 1))
    board = pixels_of(BOARD)
    for col, row, dc, dr in solve(STAGE_CELLS[stage]):
        before = page.pixels()
        page.double_click(*jump_point(board, col, row, dc, dr))
        deadline = time.time() + 5
        while page.pixels() == before and time.time() < deadline:
            time.sleep(0.02)


def stage_open(page, stage):
    # An enabled stage button has a dark caption, a disabled one grey over white; the dark
    # frame along its right and bottom edges is left out.
    x0, y0, x1, y1 = pixels_of(STAGE[stage])
    rows = page.pixels()
    return sum(max(rows[y][x]) < 100 for y in range(y0 + 3, y1 - 3) for x in range(x0 + 3, x1 - 3)) > 3


# Setting.ini's kept copy, in the page's IndexedDB, as a string of one character per byte.
KEPT = ("(new Promise((done, fail) => { const open = indexedDB.open('ringleaper', 1);"
        " open.onupgradeneeded = () => open.result.createObjectStore('files');"
        " open.onerror = () => fail(open.error);"
        " open.onsuccess = () => { const db = open.result; const t = db.transaction('files', 'readwrite');"
        " const files = t.objectStore('files'); const request = %s;"
        " t.oncomplete = () => { db.close(); done(request.result === undefined ? null"
        " : String.fromCharCode(...new Uint8Array(request.result))); }; t.onabort = () => fail(t.error); }; }))")


def stored(tab):
    return tab.evaluate(KEPT % "files.get('Setting.ini')")


def store(tab, text):
    """Puts text in the kept copy (None: no copy), as another tab's save would."""
    if text is None:
        return tab.evaluate(KEPT % "files.delete('Setting.ini')")
    codes = ','.join(str(ord(c)) for c in text)
    return tab.evaluate(KEPT % ("files.put(new Uint8Array([%s]).buffer, 'Setting.ini')" % codes))


def count_saves(tab):
    """From now on window.saves counts the page's saves (each takes the lock on the kept
    copy) and window.writes its writes to its IndexedDB."""
    tab.evaluate("(() => { if (window.writes === undefined) { window.writes = 0; window.saves = 0;"
                 " const put = IDBObjectStore.prototype.put;"
                 " IDBObjectStore.prototype.put = function (...args) { ++window.writes; return put.apply(this, args); };"
                 " const request = LockManager.prototype.request;"
                 " LockManager.prototype.request = function (...args) { ++window.saves; return request.apply(this, args); }; }"
                 " return true; })()")


# When the in-page copy of Setting.ini was last written (0: none yet).
WRITTEN = ("(() => { try { return window.Module.FS.stat('/ringleaper/Setting.ini').mtime.getTime(); }"
           " catch (e) { return 0; } })()")
HIDE = ("Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});"
        " document.dispatchEvent(new Event('visibilitychange')); delete document.visibilityState;")
IDLE = ("navigator.locks.query().then((s) => s.held.length === 0 && s.pending.length === 0)")


def slow_storage(tab):
    """Makes the tab's storage take a while to write, as a busy disk would: two saves that
    start together then overlap for certain."""
    tab.evaluate("(() => { const files = window.Module.keptFiles; if (!files.slow) { const store = files.store;"
                 " files.slow = true; files.store = (path, bytes) => { const until = performance.now() + 30;"
                 " while (performance.now() < until) {} return store(path, bytes); }; } return true; })()")


def hide_together(tabs):
    """Hides every tab at the same moment and waits until each has saved and let go of the
    kept copy. One message to all of them: a tab in the background runs its timers late."""
    before = [tab.evaluate(WRITTEN) for tab in tabs]
    for tab in tabs:
        tab.evaluate("(() => { window.hider = window.hider || new BroadcastChannel('ringleaper-test-hide');"
                     " window.hider.onmessage = () => { %s }; return true; })()" % HIDE)
    tabs[0].evaluate("new BroadcastChannel('ringleaper-test-hide').postMessage('hide'), true")
    for tab, written in zip(tabs, before):
        tab.wait_for(WRITTEN + " > %d" % written, 10, 'a hidden tab\'s save')
    tabs[0].wait_for(IDLE, 10, 'the saves to let go of the kept copy')


def eventually(tab, expression, timeout):
    """Whether the expression becomes true within timeout seconds."""
    deadline = time.time() + timeout
    while True:
        if tab.evaluate(expression):
            return True
        if time.time() > deadline:
            return False
        time.sleep(0.05)


def kept_includes(text):
    return "%s.then((t) => (t || '').includes('%s'))" % (KEPT % "files.get('Setting.ini')", text)


def wait_for_game(tab):
    tab.wait_for("document.querySelector('#screen .main canvas') !== null"
                 " && document.querySelector('#screen .main canvas').offsetParent !== null", 60, 'the game')


def main():
    site, pictures, port = sys.argv[1], sys.argv[2], int(sys.argv[3])
    screenshot = sys.argv[4] if len(sys.argv) > 4 else None
    title = read_png(os.path.join(pictures, 'title-screen.png'))
    cleared = read_png(os.path.join(pictures, 'play-screen.png'))
    server = subprocess.Popen([sys.executable, '-m', 'http.server', str(port), '--bind', '127.0.0.1'],
                              cwd=site, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    url = 'http://127.0.0.1:%d/' % port
    browser = None
    try:
        time.sleep(0.5)
        browser = Browser(port + 1)
        page = Page(browser)
        browser.navigate(url)
        browser.wait_for("document.querySelector('#screen .main canvas') !== null"
                         " && document.querySelector('#screen .main canvas').offsetParent !== null", 60,
                         'the game window on the page')
        take_base_units(page)
        check(browser.evaluate('crossOriginIsolated') is True, 'the page is isolated by its own service worker')
        check(browser.evaluate('document.title') == 'Ringleaper', 'the caption is the page title')

        # A second tab of the game, open while this one plays.
        tab = browser.new_tab(url)
        tab.wait_for("document.querySelector('#screen .main canvas') !== null"
                     " && document.querySelector('#screen .main canvas').offsetParent !== null", 60, 'a second tab')
        browser.call('Page.bringToFront')

        page.move(*centre(pixels_of(START)))
        diff = wait_until_matches(page, title)
        check(diff == 0, 'title screen, pointer over Start: the Linux build\'s pixels (%d differ)' % diff)
        if screenshot:
            browser.screenshot(screenshot)

        # Stage 1, by double-clicks. Starting writes nothing; the cleared stage is kept at once.
        count_saves(browser)
        page.click(*centre(pixels_of(START)))
        check(not stage_open(page, 1), 'stage 2 is closed before stage 1 is cleared')
        wait_for_stage(page)
        check(browser.evaluate('[window.saves, window.writes]') == [0, 0], 'a stage that starts saves nothing')
        play(page, 0)
        check(wait_for_pixels(page, pixels_of(BOARD), YELLOW, 20), 'the completion message shows')
        check(eventually(browser, kept_includes('Stage=1'), 1) and browser.evaluate('window.writes') > 0,
              'the raised count is in the browser\'s storage at once')
        deadline = time.time() + 3
        while not stage_open(page, 1) and time.time() < deadline:
            time.sleep(0.05)
        check(stage_open(page, 1), 'stage 2 opens')

        # Stop goes back to the title screen.
        page.click(*centre(pixels_of(STOP)))
        check(wait_until_matches(page, title, area=pixels_of(TITLE)) == 0, 'Stop shows the title screen again')

        # The window menu from a right-click, the About box from its access key.
        page.click(40, 40, 'right')
        time.sleep(0.3)
        browser.key('a', 'KeyA', 0x41)
        about = browser.wait_for("(() => { const b = document.querySelector('#screen .owned');"
                                 " return b && b.offsetParent !== null ? b.querySelector('.caption span').textContent"
                                 " : null; })()", 10, 'the About box')
        check('Ringleaper' in about, 'the About box opens from the window menu: ' + about)
        about_pixels = page.pixels('owned')
        check(len(set(p for row in about_pixels for p in row)) > 3, 'the About box is painted')
        browser.key('Escape', 'Escape', 0x1B)
        browser.wait_for("document.querySelector('#screen .owned') === null", 10, 'the About box to close')
        check(True, 'Escape closes the About box')

        # Hidden, the page saves: a file another copy lowered meanwhile gets the count back.
        # Hidden for real, as when the player turns to another tab: the other one comes to
        # the front.
        other_in_front = tab.evaluate("document.visibilityState === 'visible'")
        written = tab.evaluate(WRITTEN)
        browser.call('Page.bringToFront')
        browser.wait_for("document.visibilityState === 'visible'", 10, 'this tab in front')
        if other_in_front:  # the other tab, now behind this one, saves first
            tab.wait_for(WRITTEN + " > %d" % written, 10, 'the other tab\'s save')
            browser.wait_for(IDLE, 10, 'the other tab\'s save to let go of the kept copy')
        store(browser, None)
        tab.call('Page.bringToFront')
        browser.wait_for("document.visibilityState === 'hidden'", 10, 'this tab behind the other')
        check(eventually(browser, kept_includes('Stage=1'), 5), 'a page hidden behind another tab saves the progress')

        # The second tab, hidden, saves what it holds: the first one's count, not its own 0.
        hide_together([tab])
        check('Stage=1' in (stored(tab) or ''), 'a second tab that cleared nothing does not lower the first one\'s progress')

        # This tab has cleared two stages, the other one; the other saves right after this one.
        store(browser, '[Param]\r\nStage=2\r\n')
        browser.reload()
        time.sleep(1)
        wait_for_game(browser)
        store(browser, '[Param]\r\nStage=1\r\n')
        tab.reload()
        time.sleep(1)
        wait_for_game(tab)
        browser.call('Page.bringToFront')
        hide_together([browser])
        hide_together([tab])
        check('Stage=2' in (stored(tab) or ''), 'a tab that saves after one with more cleared keeps the larger count')
        # Both at the same moment, from a kept copy that holds the lower count, again and again.
        slow_storage(browser)
        slow_storage(tab)
        lowered = []
        for attempt in range(8):
            store(browser, '[Param]\r\nStage=1 ;attempt %d\r\n' % attempt)
            hide_together([browser, tab])
            kept = stored(browser) or ''
            if 'Stage=2  ;attempt %d' % attempt not in kept:
                lowered.append(kept)
        check(not lowered, 'two tabs saving at the same moment keep the larger count (%s)' % lowered)

        # A tab that holds the kept copy for long keeps no other from saving, and the lock it
        # waited for is let go once the other tab is done with it.
        store(browser, '[Param]\r\nStage=1\r\n')
        tab.evaluate("window.hold = new Promise((letGo) => navigator.locks.request('/ringleaper/Setting.ini',"
                     " () => new Promise((done) => { window.letGo = () => { done(); letGo(); }; }))), true")
        tab.wait_for("navigator.locks.query().then((s) => s.held.length === 1)", 5, 'the other tab\'s lock')
        browser.evaluate(HIDE + " true")
        check(eventually(browser, kept_includes('Stage=2'), 5) and not tab.evaluate(IDLE),
              'a tab saves while another holds the kept copy too long')
        tab.evaluate("window.letGo(), true")
        check(eventually(browser, IDLE, 5), 'the lock is free once the other tab lets go')
        tab.close()
        browser.call('Page.bringToFront')

        # Progress survives a reload.
        browser.reload()
        time.sleep(1)
        browser.wait_for("document.querySelector('#screen .main canvas') !== null"
                         " && document.querySelector('#screen .main canvas').offsetParent !== null", 60,
                         'the game after the reload')
        deadline = time.time() + 5
        while not stage_open(page, 1) and time.time() < deadline:
            time.sleep(0.1)
        check(stage_open(page, 1), 'after a reload stage 2 is still open')

        # What an earlier page kept in local storage moves over to IndexedDB once. Set up from
        # a page of the site without the game, which would save as it goes away.
        browser.navigate(url + 'page.css')
        browser.wait_for("document.readyState === 'complete' && !window.Module", 30, 'a page without the game')
        store(browser, None)
        browser.evaluate("localStorage.setItem('ringleaper/Setting.ini', '[Param]\\r\\nStage=2\\r\\n'), true")
        browser.navigate(url)
        time.sleep(1)
        browser.wait_for("document.querySelector('#screen .main canvas') !== null"
                         " && document.querySelector('#screen .main canvas').offsetParent !== null", 60)
        deadline = time.time() + 5
        while not stage_open(page, 2) and time.time() < deadline:
            time.sleep(0.1)
        taken = (stage_open(page, 2), stored(browser), browser.evaluate("localStorage.getItem('ringleaper/Setting.ini')"))
        check(taken == (True, '[Param]\r\nStage=2\r\n', None),
              'the progress an earlier page kept in local storage is taken over: %r' % (taken,))

        # The play screen of stage 3 just cleared, as the screen renderer draws it.
        page.click(*centre(pixels_of(STAGE[2])))
        time.sleep(0.2)
        page.click(*centre(pixels_of(START)))
        play(page, 2)
        check(wait_for_pixels(page, pixels_of(BOARD), YELLOW, 20, timeout=3), 'stage 3 is cleared')
        # The picture is taken as the message appears; the next stage's button opens with the
        # timer's next tick, which here may already have come.
        rows = page.pixels()
        diff = differing(rows, cleared, skip=pixels_of(STAGE[3]))
        check(diff == 0, 'stage 3 cleared, the message showing: the Linux build\'s pixels (%d differ %s)'
              % (diff, where_differing(rows, cleared) if diff > 0 else 'nowhere'))
        browser.close()

        # At a device scale of 2 every pixel is a 2 x 2 block, and the mouse maps back.
        browser = Browser(port + 2, scale=2)
        page = Page(browser)
        browser.navigate(url)
        browser.wait_for("document.querySelector('#screen .main canvas') !== null"
                         " && document.querySelector('#screen .main canvas').offsetParent !== null", 60)
        page.move(*centre(pixels_of(START)))
        check(wait_until_matches(page, title, scale=2) == 0, 'at 2 x: the same title screen in exact 2 x 2 blocks')
    finally:
        if browser is not None:
            browser.close()
        server.terminate()
        server.wait()
    if failures:
        print('%d check(s) failed' % len(failures))
        return 1
    print('all checks passed')
    return 0


if __name__ == '__main__':
    sys.exit(main())
