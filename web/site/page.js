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

  // The module compiles while its script loads, rather than after the script has run: the
  // two are the longest part of the start. A server that does not send the module as
  // application/wasm gets it compiled from its bytes.
  const moduleFile = 'ringleaper.wasm';
  const compileFromBytes = () => fetch(moduleFile, { credentials: 'same-origin' }).then((response) => {
    if (!response.ok) throw new Error(moduleFile + ': ' + response.status);
    return response.arrayBuffer();
  }).then((bytes) => WebAssembly.compile(bytes));
  const compiled = typeof WebAssembly.compileStreaming === 'function'
    ? WebAssembly.compileStreaming(fetch(moduleFile, { credentials: 'same-origin' })).catch(compileFromBytes)
    : compileFromBytes();

  const folder = '/ringleaper';
  const settingsFile = folder + '/Setting.ini';
  const faces = ['gothic.ttf', 'pgothic.ttf'];
  const faceFiles = Promise.all(faces.map((name) => fetch('fonts/' + name).then((response) => {
    if (!response.ok) throw new Error('fonts/' + name + ': ' + response.status);
    return response.arrayBuffer();
  })));

  // Setting.ini lives in the page's memory while the game runs, and its kept copy in the
  // browser's IndexedDB, which every tab of the game shares. Around each save the game's
  // lock on the file (ProfileFolderLockWeb.js) reads the kept copy into the file and stores
  // the new bytes after it, holding a lock that other tabs' saves wait for: a save starts
  // from what any tab saved last, and keeps the larger count. Not local storage: each tab's
  // process has its own copy of that, which another tab's write reaches a little later, so
  // a read there can miss a save already made; a committed IndexedDB write is seen by every
  // later transaction of any tab. What an earlier page kept in local storage moves over once.
  const legacyKey = 'ringleaper/Setting.ini';
  const keptName = 'Setting.ini';

  // Setting.ini's bytes (code page 932) as a string of one character per byte, as local
  // storage holds them.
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
  function localStore() {
    try {
      return window.localStorage;
    } catch (e) {
      return null;
    }
  }

  // One read-write transaction on the kept files, settled once it has committed or failed.
  // Reads take one too: a read-write transaction comes after every one made before it.
  function transact(db, options, step) {
    return new Promise((resolve, reject) => {
      const transaction = db.transaction('files', 'readwrite', options);
      const result = step(transaction.objectStore('files'));
      transaction.oncomplete = () => resolve(result());
      transaction.onabort = () => reject(transaction.error);
    });
  }
  function openDatabase() {
    return new Promise((resolve, reject) => {
      const request = indexedDB.open('ringleaper', 1);
      request.onupgradeneeded = () => request.result.createObjectStore('files');
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }
  function databaseStore(db) {
    return {
      load: () => transact(db, {}, (files) => {
        const request = files.get(keptName);
        return () => (request.result === undefined ? null : new Uint8Array(request.result));
      }),
      // Committed only once it is on the disk: a closed tab loses nothing it was told was kept.
      store: (bytes) => transact(db, { durability: 'strict' }, (files) => {
        files.put(new Uint8Array(bytes).buffer, keptName);
        return () => undefined;
      }),
      // The copy an earlier page kept in local storage, taken over where the database has none.
      takeOver: (legacy) => transact(db, { durability: 'strict' }, (files) => {
        const request = files.get(keptName);
        request.onsuccess = () => {
          if (request.result === undefined && legacy !== null) files.put(toBytes(legacy).buffer, keptName);
        };
        return () => (request.result !== undefined ? new Uint8Array(request.result) : legacy !== null ? toBytes(legacy) : null);
      }),
    };
  }
  // Without IndexedDB, local storage as well as it goes.
  function localStorageStore(storage) {
    return {
      load: () => new Promise((resolve) => resolve(storage.getItem(legacyKey))).then((text) => (text === null ? null : toBytes(text))),
      store: (bytes) => new Promise((resolve) => resolve(storage.setItem(legacyKey, toText(bytes)))),
    };
  }
  // The store and the file's kept bytes (null: none yet), or no store at all.
  const kept = openDatabase().then((db) => {
    const store = databaseStore(db);
    const storage = localStore();
    let legacy = null;
    try {
      legacy = storage !== null ? storage.getItem(legacyKey) : null;
    } catch (e) {
      legacy = null;
    }
    return store.takeOver(legacy).then((bytes) => {
      try {
        if (legacy !== null) storage.removeItem(legacyKey);
      } catch (e) {
        // Left behind, it is never read again: the database has the file now.
      }
      return { store, bytes };
    });
  }).catch((error) => {
    console.warn('No IndexedDB for Setting.ini (' + error + '); local storage instead');
    const storage = localStore();
    if (storage === null) return { store: null, bytes: null };
    const store = localStorageStore(storage);
    return store.load().then((bytes) => ({ store, bytes }));
  }).catch(() => ({ store: null, bytes: null }));

  function keepSettings(FS) {
    window.Module.addRunDependency('settings');
    kept.then(({ store, bytes }) => {
      if (bytes !== null) FS.writeFile(settingsFile, bytes);
      if (store === null) {
        say('This browser gives the page no storage: the game plays, but its progress lasts only while the page is open.');
      } else {
        window.Module.keptFiles = {
          keeps: (path) => path === settingsFile,
          load: () => store.load(),
          store: (path, bytes) => store.store(bytes),
        };
      }
      window.Module.removeRunDependency('settings');
    });
  }

  function prepare(FS) {
    FS.mkdir('/fonts');
    FS.mkdir(folder);
    FS.chdir(folder);
    keepSettings(FS);
  }

  window.Module = {
    instantiateWasm: (imports, receive) => {
      compiled.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
        .catch((error) => say('The game\'s module (ringleaper.wasm) could not be loaded: ' + error.message));
      return {};
    },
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
