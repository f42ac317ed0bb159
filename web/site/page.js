// Starts the game in the page: checks that the browser can run it, makes the page isolated
// (sw.js) where the server does not, fetches the faces while the module loads, keeps
// Setting.ini in the browser's storage, and says in words what went wrong if anything does.
'use strict';

(function () {
  const problem = document.getElementById('problem');
  function say(text) {
    problem.textContent = text;
    problem.hidden = false;
  }

  if (typeof WebAssembly !== 'object') {
    say('This browser cannot run WebAssembly, which the game is written in. A current Chrome, Edge, Firefox or Safari can.');
    return;
  }
  if (!window.crossOriginIsolated) {
    // Threads need an isolated page. The service worker adds the headers that make it so,
    // and the page is loaded again under it, once.
    if ('serviceWorker' in navigator && window.isSecureContext && !sessionStorage.getItem('ringleaper-isolating')) {
      sessionStorage.setItem('ringleaper-isolating', '1');
      navigator.serviceWorker.register('sw.js').then((registration) => {
        if (navigator.serviceWorker.controller) {
          location.reload();
        } else {
          const worker = registration.installing || registration.waiting || registration.active;
          const reloadWhenActive = () => { if (worker.state === 'activated') location.reload(); };
          worker.addEventListener('statechange', reloadWhenActive);
          reloadWhenActive();
        }
      }, (error) => say('The game needs threads, which this page could not be given (' + error.message + ').'));
      return;
    }
    say('The game runs on threads, which this browser gives only to a page served with cross-origin isolation ' +
        '(over https or from 127.0.0.1, with service workers allowed). Here it is not, so the game cannot start.');
    return;
  }
  sessionStorage.removeItem('ringleaper-isolating');
  if (typeof SharedArrayBuffer !== 'function' || typeof Atomics !== 'object') {
    say('This browser does not share memory between threads (SharedArrayBuffer), which the game needs.');
    return;
  }

  const folder = '/ringleaper';
  const settingsFile = folder + '/Setting.ini';
  const storageKey = 'ringleaper/Setting.ini';
  const faces = ['gothic.ttf', 'pgothic.ttf'];
  const faceFiles = Promise.all(faces.map((name) => fetch('fonts/' + name).then((response) => {
    if (!response.ok) throw new Error('fonts/' + name + ': ' + response.status);
    return response.arrayBuffer();
  })));

  // Setting.ini's bytes (code page 932) as a string of one character per byte.
  function toText(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 4096) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 4096));
    return text;
  }
  function toBytes(text) {
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xFF;
    return bytes;
  }
  let storage = null;
  try {
    storage = window.localStorage;
  } catch (e) {
    storage = null;
  }

  function keepSettings(FS) {
    if (storage === null) return;
    try {
      storage.setItem(storageKey, toText(FS.readFile(settingsFile)));
    } catch (e) {
      // No file yet, or no room: what the game wrote stays in the page until the next save.
    }
  }

  function prepare(FS) {
    FS.mkdir('/fonts');
    FS.mkdir(folder);
    FS.chdir(folder);
    const saved = storage !== null ? storage.getItem(storageKey) : null;
    if (saved !== null) FS.writeFile(settingsFile, toBytes(saved));
    // The INI code writes the file as on the desktop; each finished write or replacement
    // goes to the browser's storage at once.
    const close = FS.close;
    FS.close = (stream) => {
      close(stream);
      if (stream.path === settingsFile && (stream.flags & 3) !== 0) keepSettings(FS);
    };
    const rename = FS.rename;
    FS.rename = (from, to) => {
      rename(from, to);
      if (to === settingsFile || to.endsWith('/Setting.ini')) keepSettings(FS);
    };
    // Another tab of the game saved: this one's next save starts from that file, so neither
    // lowers the other's progress (the INI code keeps the larger count).
    window.addEventListener('storage', (event) => {
      if (event.key === storageKey && event.newValue !== null) FS.writeFile(settingsFile, toBytes(event.newValue));
    });
  }

  window.Module = {
    preRun: [() => {
      const FS = window.Module.FS;
      prepare(FS);
      window.Module.addRunDependency('faces');
      faceFiles.then((files) => {
        files.forEach((data, i) => FS.writeFile('/fonts/' + faces[i], new Uint8Array(data)));
        window.Module.removeRunDependency('faces');
      }, (error) => say('The game\'s faces could not be loaded: ' + error.message));
    }],
    // For the measurements (web/measure): the module fetched and compiled, its workers
    // loaded, the faces in place; main starts next.
    onRuntimeInitialized: () => performance.mark('module-ready'),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => say('The game stopped with an error: ' + what + '. Reload the page to start it again.'),
    onExit: () => {
      document.getElementById('screen').replaceChildren();
      say('The game has ended; your progress is kept. Reload the page to play again.');
    },
  };
  const script = document.createElement('script');
  script.src = 'ringleaper.js';
  script.onerror = () => say('The game\'s module (ringleaper.js) could not be loaded.');
  document.body.appendChild(script);
})();
