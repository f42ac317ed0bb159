// The page's half of the web backend (WebBackend.cpp), linked into the module as a
// JavaScript library. Every function here runs on the page's thread: the worker that runs
// main calls them through Emscripten's proxy and waits until each returns.
//
// The windows live in the page's element #screen (made at the end of the body if the
// page has none): the main window's canvas in the flow, centred by the page's own style,
// an owned window in a box over it at its place relative to its owner.

mergeInto(LibraryManager.library, {
  $RLWeb: {
    windows: {},  // id -> { canvas, context, box, caption, width, height, owner, x, y, visible }
    scale: 1,     // device pixels per surface pixel, a whole number
    screen: null,
    // The kinds of BackendEvent (platform/ui/Backend.h) the page sends.
    kind: { move: 1, down: 2, up: 3, key: 4, close: 5, exposed: 8 },

    push: function(kind, id, x, y, button, key, alt) {
      Module['_rl_web_push'](kind, id, x | 0, y | 0, button | 0, key | 0, alt ? 1 : 0);
    },

    wholeScale: function() {
      return Math.max(1, Math.floor(window.devicePixelRatio || 1));
    },

    // The CSS size that makes one canvas pixel one device pixel.
    cssPixels: function(devicePixels) {
      return devicePixels / (window.devicePixelRatio || 1) + 'px';
    },

    layout: function(w) {
      var n = RLWeb.scale;
      if (w.canvas.width !== w.width * n) w.canvas.width = w.width * n;
      if (w.canvas.height !== w.height * n) w.canvas.height = w.height * n;
      w.canvas.style.width = RLWeb.cssPixels(w.width * n);
      w.canvas.style.height = RLWeb.cssPixels(w.height * n);
      w.context = w.canvas.getContext('2d', { alpha: false });
      w.context.imageSmoothingEnabled = false;
      var owner = RLWeb.windows[w.owner];
      if (owner) {
        // Over the owner, where the window layer placed it relative to the owner's corner;
        // the caption bar sits above the client area, as a frame's would.
        w.box.style.left = RLWeb.cssPixels((w.x - owner.x) * n);
        w.box.style.top = 'calc(' + RLWeb.cssPixels((w.y - owner.y) * n) + ' - ' + w.caption.offsetHeight + 'px)';
      }
    },

    topWindow: function() {
      var top = null;
      for (var id in RLWeb.windows) {
        var w = RLWeb.windows[id];
        if (w.visible && (top === null || w.order > top.order)) top = w;
      }
      return top;
    },

    // Surface pixels of a pointer event over a window's canvas.
    surfacePoint: function(w, e) {
      var r = w.canvas.getBoundingClientRect();
      var x = (e.clientX - r.left) * w.canvas.width / Math.max(r.width, 1);
      var y = (e.clientY - r.top) * w.canvas.height / Math.max(r.height, 1);
      return [Math.floor(x / RLWeb.scale), Math.floor(y / RLWeb.scale)];
    },

    listen: function(w) {
      var c = w.canvas;
      c.addEventListener('contextmenu', function(e) { e.preventDefault(); });
      c.addEventListener('pointermove', function(e) {
        var p = RLWeb.surfacePoint(w, e);
        RLWeb.push(RLWeb.kind.move, w.id, p[0], p[1], 0, 0, false);
      });
      c.addEventListener('pointerdown', function(e) {
        if (e.button !== 0 && e.button !== 2) return;
        e.preventDefault();
        c.setPointerCapture(e.pointerId);
        var p = RLWeb.surfacePoint(w, e);
        RLWeb.push(RLWeb.kind.down, w.id, p[0], p[1], e.button === 2 ? 3 : 1, 0, false);
      });
      c.addEventListener('pointerup', function(e) {
        if (e.button !== 0 && e.button !== 2) return;
        var p = RLWeb.surfacePoint(w, e);
        RLWeb.push(RLWeb.kind.up, w.id, p[0], p[1], e.button === 2 ? 3 : 1, 0, false);
      });
    },

    // Virtual-key codes of the keys the dialogs and the window menu take.
    virtualKey: function(e) {
      switch (e.key) {
        case 'Escape': return 0x1B;
        case 'Enter': return 0x0D;
        case ' ': return 0x20;
        case 'Tab': return 0x09;
        case 'ArrowLeft': return 0x25;
        case 'ArrowUp': return 0x26;
        case 'ArrowRight': return 0x27;
        case 'ArrowDown': return 0x28;
        case 'F4': return e.altKey ? 0x73 : 0;
        default:
          // Letters, for the access keys of the window menu.
          if (e.key.length === 1 && !e.ctrlKey && !e.metaKey && /[a-z0-9]/i.test(e.key)) return e.key.toUpperCase().charCodeAt(0);
          return 0;
      }
    },

    onKey: function(e) {
      var vk = RLWeb.virtualKey(e);
      var top = RLWeb.topWindow();
      if (vk === 0 || top === null) return;
      e.preventDefault();
      RLWeb.push(RLWeb.kind.key, top.id, 0, 0, 0, vk, e.altKey);
    },

    onScale: function() {
      var n = RLWeb.wholeScale();
      if (n === RLWeb.scale) return;
      RLWeb.scale = n;
      for (var id in RLWeb.windows) {
        RLWeb.layout(RLWeb.windows[id]);
        RLWeb.push(RLWeb.kind.exposed, +id, 0, 0, 0, 0, false);
      }
    },
  },

  rl_web_open__deps: ['$RLWeb'],
  rl_web_open__proxy: 'sync',
  rl_web_open__sig: 'i',
  rl_web_open: function() {
    if (typeof document === 'undefined') return 0;
    RLWeb.screen = document.getElementById('screen');
    if (!RLWeb.screen) {
      RLWeb.screen = document.createElement('div');
      RLWeb.screen.id = 'screen';
      document.body.appendChild(RLWeb.screen);
    }
    RLWeb.scale = RLWeb.wholeScale();
    document.addEventListener('keydown', RLWeb.onKey);
    window.addEventListener('resize', RLWeb.onScale);
    // The last moment a page is sure to have: the progress is saved whenever it is hidden.
    document.addEventListener('visibilitychange', function() {
      if (document.visibilityState === 'hidden') Module['_rl_web_page_hidden']();
    });
    window.addEventListener('pagehide', function() { Module['_rl_web_page_hidden'](); });
    return 1;
  },

  rl_web_create_window__deps: ['$RLWeb', 'free'],
  rl_web_create_window__proxy: 'async',
  rl_web_create_window__sig: 'viiiii',
  rl_web_create_window: function(id, width, height, owner, title) {
    var w = { id: id, width: width, height: height, owner: owner, x: 0, y: 0, visible: false };
    w.order = id;
    w.canvas = document.createElement('canvas');
    w.canvas.className = 'window';
    w.canvas.style.imageRendering = 'pixelated';
    w.canvas.style.touchAction = 'none';
    w.caption = document.createElement('div');
    w.caption.className = 'caption';
    var text = document.createElement('span');
    text.textContent = UTF8ToString(title);
    _free(title);
    w.caption.appendChild(text);
    if (owner !== 0) {
      var close = document.createElement('button');
      close.className = 'close';
      close.type = 'button';
      close.textContent = '\u00D7';
      close.setAttribute('aria-label', 'Close');
      close.addEventListener('click', function() { RLWeb.push(RLWeb.kind.close, id, 0, 0, 0, 0, false); });
      w.caption.appendChild(close);
    }
    w.box = document.createElement('div');
    w.box.className = owner !== 0 ? 'owned' : 'main';
    w.box.appendChild(w.caption);
    w.box.appendChild(w.canvas);
    w.box.style.display = 'none';
    (owner !== 0 && RLWeb.windows[owner] ? RLWeb.windows[owner].box : RLWeb.screen).appendChild(w.box);
    RLWeb.windows[id] = w;
    RLWeb.listen(w);
    RLWeb.layout(w);
    if (owner === 0) document.title = text.textContent;
  },

  rl_web_destroy_window__deps: ['$RLWeb'],
  rl_web_destroy_window__proxy: 'sync',
  rl_web_destroy_window__sig: 'vi',
  rl_web_destroy_window: function(id) {
    var w = RLWeb.windows[id];
    if (!w) return;
    w.box.remove();
    delete RLWeb.windows[id];
  },

  rl_web_present__deps: ['$RLWeb'],
  rl_web_present__proxy: 'sync',
  rl_web_present__sig: 'viiiiii',
  rl_web_present: function(id, rgba, left, top, right, bottom) {
    var w = RLWeb.windows[id];
    if (!w) return;
    var n = RLWeb.scale;
    var width = right - left;
    var height = bottom - top;
    var image = w.context.createImageData(width * n, height * n);
    if (n === 1) {
      image.data.set(HEAPU8.subarray(rgba, rgba + width * height * 4));
    } else {
      // Every pixel an n x n block.
      var out = new Uint32Array(image.data.buffer);
      for (var y = 0; y < height; ++y) {
        var from = (rgba >> 2) + y * width;
        var row = y * n * width * n;
        for (var x = 0; x < width; ++x) {
          var p = HEAPU32[from + x];
          for (var i = 0; i < n; ++i) out[row + x * n + i] = p;
        }
        for (var j = 1; j < n; ++j) out.copyWithin(row + j * width * n, row, row + width * n);
      }
    }
    w.context.putImageData(image, left * n, top * n);
    // For the measurements (web/measure): when the game's first whole frame was on the page,
    // and when pixels last changed.
    Module['presentedAt'] = performance.now();
    if (w.owner === 0 && !RLWeb.firstFrame && width === w.width && height === w.height) {
      RLWeb.firstFrame = true;
      performance.mark('first-frame');
    }
  },

  rl_web_set_title__deps: ['$RLWeb', 'free'],
  rl_web_set_title__proxy: 'async',
  rl_web_set_title__sig: 'vii',
  rl_web_set_title: function(id, title) {
    var text = UTF8ToString(title);
    _free(title);
    var w = RLWeb.windows[id];
    if (!w) return;
    w.caption.firstChild.textContent = text;
    if (w.owner === 0) document.title = text;
  },

  rl_web_set_icon__deps: ['$RLWeb', 'free'],
  rl_web_set_icon__proxy: 'async',
  rl_web_set_icon__sig: 'viiii',
  rl_web_set_icon: function(id, argb, width, height) {
    var w = RLWeb.windows[id];
    if (!w || w.owner !== 0) {
      _free(argb);
      return;
    }
    var canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    var context = canvas.getContext('2d');
    var image = context.createImageData(width, height);
    for (var i = 0; i < width * height; ++i) {
      var p = HEAPU32[(argb >> 2) + i];
      image.data[i * 4] = (p >>> 16) & 0xFF;
      image.data[i * 4 + 1] = (p >>> 8) & 0xFF;
      image.data[i * 4 + 2] = p & 0xFF;
      image.data[i * 4 + 3] = (p >>> 24) & 0xFF;
    }
    _free(argb);
    context.putImageData(image, 0, 0);
    var link = document.querySelector('link[rel="icon"]');
    if (!link) {
      link = document.createElement('link');
      link.rel = 'icon';
      document.head.appendChild(link);
    }
    link.href = canvas.toDataURL('image/png');
  },

  rl_web_show__deps: ['$RLWeb'],
  rl_web_show__proxy: 'async',
  rl_web_show__sig: 'vii',
  rl_web_show: function(id, visible) {
    var w = RLWeb.windows[id];
    if (!w) return;
    w.visible = visible !== 0;
    w.box.style.display = w.visible ? '' : 'none';
    if (w.visible) RLWeb.layout(w);
  },

  rl_web_place__deps: ['$RLWeb'],
  rl_web_place__proxy: 'async',
  rl_web_place__sig: 'viii',
  rl_web_place: function(id, x, y) {
    var w = RLWeb.windows[id];
    if (!w) return;
    w.x = x;
    w.y = y;
    RLWeb.layout(w);
  },

  rl_web_screen_size__deps: ['$RLWeb'],
  rl_web_screen_size__proxy: 'sync',
  rl_web_screen_size__sig: 'vii',
  rl_web_screen_size: function(width, height) {
    var dpr = window.devicePixelRatio || 1;
    HEAP32[width >> 2] = Math.floor(window.innerWidth * dpr / RLWeb.scale);
    HEAP32[height >> 2] = Math.floor(window.innerHeight * dpr / RLWeb.scale);
  },
});
