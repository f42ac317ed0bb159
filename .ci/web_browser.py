"""A page in Debian's chromium, headless, driven through the DevTools protocol: real mouse
and key events, expressions evaluated in the page, screenshots. Used by .ci/web-test.py."""
import base64
import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.request

import websocket


class Browser:
    def __init__(self, port, width=800, height=600, scale=1):
        self.profile = tempfile.mkdtemp(prefix='ringleaper-chromium-')
        args = ['chromium', '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--user-data-dir=' + self.profile, '--remote-debugging-port=%d' % port,
                '--remote-allow-origins=*', '--window-size=%d,%d' % (width, height),
                '--force-device-scale-factor=%d' % scale, 'about:blank']
        if os.geteuid() == 0:
            args.insert(1, '--no-sandbox')  # chromium refuses to run as root with its sandbox
        # Its crash reports and desktop settings go into the profile's folder too, not the
        # user's home.
        env = dict(os.environ, HOME=self.profile, XDG_CONFIG_HOME=os.path.join(self.profile, 'config'),
                   XDG_CACHE_HOME=os.path.join(self.profile, 'cache'))
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        self.port = port
        self.socket = None
        self.next_id = 0
        self.events = []
        deadline = time.time() + 30
        while True:
            try:
                with urllib.request.urlopen('http://127.0.0.1:%d/json' % port) as reply:
                    pages = [t for t in json.load(reply) if t['type'] == 'page']
                if pages:
                    break
            except OSError:
                pass
            if time.time() > deadline:
                raise RuntimeError('chromium did not open its DevTools port')
            time.sleep(0.2)
        self.socket = websocket.create_connection(pages[0]['webSocketDebuggerUrl'], timeout=60)
        self.call('Page.enable')
        self.call('Runtime.enable')

    def new_tab(self, url):
        """A second tab of the same browser, driven on a connection of its own."""
        request = urllib.request.Request('http://127.0.0.1:%d/json/new?%s' % (self.port, url), method='PUT')
        with urllib.request.urlopen(request) as reply:
            target = json.load(reply)
        tab = Browser.__new__(Browser)
        tab.process, tab.port, tab.profile, tab.next_id, tab.events = None, self.port, None, 0, []
        tab.target = target['id']
        tab.socket = websocket.create_connection(target['webSocketDebuggerUrl'], timeout=60)
        tab.call('Page.enable')
        tab.call('Runtime.enable')
        return tab

    def close(self):
        if self.process is None:  # a tab: the browser goes with its first page
            self.socket.close()
            urllib.request.urlopen('http://127.0.0.1:%d/json/close/%s' % (self.port, self.target)).close()
            return
        if self.socket is not None:
            self.socket.close()
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
        shutil.rmtree(self.profile, ignore_errors=True)

    def call(self, method, **params):
        self.next_id += 1
        ident = self.next_id
        self.socket.send(json.dumps({'id': ident, 'method': method, 'params': params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get('id') == ident:
                if 'error' in message:
                    raise RuntimeError('%s: %s' % (method, message['error']))
                return message.get('result', {})
            self.events.append(message)

    def pump(self, seconds):
        """Collects the events the browser sends for a while."""
        deadline = time.time() + seconds
        while time.time() < deadline:
            self.socket.settimeout(max(0.01, deadline - time.time()))
            try:
                self.events.append(json.loads(self.socket.recv()))
            except websocket.WebSocketTimeoutException:
                break
        self.socket.settimeout(60)

    def evaluate(self, expression):
        result = self.call('Runtime.evaluate', expression=expression, returnByValue=True, awaitPromise=True)
        if 'exceptionDetails' in result:
            raise RuntimeError('%s: %s' % (expression, result['exceptionDetails']))
        return result['result'].get('value')

    def wait_for(self, expression, timeout=30, what=None):
        deadline = time.time() + timeout
        while time.time() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(0.05)
        raise AssertionError('timed out waiting for ' + (what or expression))

    def navigate(self, url):
        self.call('Page.navigate', url=url)

    def reload(self):
        # As the page's own reload: the protocol's Page.reload passes the page's service worker by.
        self.evaluate('setTimeout(() => location.reload(), 0), true')

    def mouse(self, kind, x, y, button='left', clicks=1):
        self.call('Input.dispatchMouseEvent', type=kind, x=x, y=y, button=button,
                  buttons=0 if kind == 'mouseReleased' else (1 if button == 'left' else 2), clickCount=clicks)

    def click(self, x, y, button='left', clicks=1):
        self.mouse('mouseMoved', x, y, 'none')
        self.mouse('mousePressed', x, y, button, clicks)
        self.mouse('mouseReleased', x, y, button, clicks)

    def double_click(self, x, y):
        self.click(x, y, clicks=1)
        self.click(x, y, clicks=2)

    def key(self, key, code, vk):
        for kind in ('rawKeyDown', 'keyUp'):
            self.call('Input.dispatchKeyEvent', type=kind, key=key, code=code, windowsVirtualKeyCode=vk)

    def screenshot(self, path):
        data = self.call('Page.captureScreenshot', format='png')['data']
        with open(path, 'wb') as out:
            out.write(base64.b64decode(data))
