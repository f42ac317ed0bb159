// The page's half of a browser page's folder lock (ProfileFolderLockWeb.cpp), linked into
// the module as a JavaScript library. Every function here runs on the page's thread.
//
// The page names the files it keeps in the browser's storage, and how to read and store
// their copies, in Module.keptFiles (page.js): { keeps(path), load(path): a promise of the
// bytes or null, store(path, bytes): a promise }. Every tab of the game shares those
// copies, so a save holds the Web Lock named after the file from before the stored bytes are
// read into this tab's file until its new bytes are stored: no other tab's save falls in
// between, and none reads bytes that are about to be replaced. Where the browser has no Web
// Locks the same steps run without one. A file the page does not keep is this tab's alone.

mergeInto(LibraryManager.library, {
  $RLKeptFiles: {
    // The state word's values (ProfileFolderLockWeb.cpp).
    waiting: 0,
    granted: 1,
    refused: 3,
    requests: {},  // state word's address -> a request the saving thread has not let go of

    readFile: function(path) {
      try {
        return FS.readFile(path);
      } catch (e) {
        return null;
      }
    },

    same: function(a, b) {
      if (a === null || b === null) return a === b;
      if (a.length !== b.length) return false;
      for (var i = 0; i < a.length; ++i) {
        if (a[i] !== b[i]) return false;
      }
      return true;
    },

    // Tells the waiting thread; false when it no longer waits (its patience ran out).
    settle: function(state, value) {
      if (Atomics.compareExchange(HEAP32, state >> 2, RLKeptFiles.waiting, value) !== RLKeptFiles.waiting) return false;
      Atomics.notify(HEAP32, state >> 2);
      return true;
    },

    // Runs while this tab holds the lock, which goes when the promise returned settles.
    hold: function(request) {
      if (request.released) return Promise.resolve();  // the thread went on without it, and is done
      return request.files.load(request.path).then(function(bytes) {
        return bytes;
      }, function(error) {
        console.warn('The kept copy of ' + request.path + ' could not be read: ' + error);
        return undefined;
      }).then(function(bytes) {
        if (request.released) return undefined;
        // The thread's own file calls run on this thread, so none of them falls between
        // the exchange and the write; once it has gone on, the file is its own.
        if (!RLKeptFiles.settle(request.state, RLKeptFiles.granted)) return undefined;
        if (bytes === null) {
          if (RLKeptFiles.readFile(request.path) !== null) FS.unlink(request.path);
        } else if (bytes !== undefined) {
          FS.writeFile(request.path, bytes);
        }
        request.pulled = RLKeptFiles.readFile(request.path);
        return new Promise(function(resolve) {
          request.letGo = resolve;
        });
      });
    },
  },

  rl_kept_file_lock__deps: ['$RLKeptFiles', '$FS', '$PATH_FS'],
  rl_kept_file_lock__proxy: 'sync',
  rl_kept_file_lock__sig: 'vii',
  rl_kept_file_lock: function(state, fileName) {
    var path = PATH_FS.resolve(UTF8ToString(fileName));
    var files = Module['keptFiles'];
    if (!files || !files.keeps(path)) {
      RLKeptFiles.settle(state, RLKeptFiles.granted);
      return;
    }
    var request = { state: state, path: path, files: files, pulled: null, letGo: null, released: false };
    RLKeptFiles.requests[state] = request;
    var locks = typeof navigator !== 'undefined' ? navigator.locks : undefined;
    var held;
    try {
      held = locks ? locks.request(path, function() { return RLKeptFiles.hold(request); }) : RLKeptFiles.hold(request);
    } catch (error) {
      held = Promise.reject(error);
    }
    held.catch(function(error) {
      console.warn('No lock on ' + path + ': ' + error);
      if (!request.released) RLKeptFiles.settle(state, RLKeptFiles.refused);
    });
  },

  rl_kept_file_unlock__deps: ['$RLKeptFiles'],
  rl_kept_file_unlock__proxy: 'sync',
  rl_kept_file_unlock__sig: 'vi',
  rl_kept_file_unlock: function(state) {
    var request = RLKeptFiles.requests[state];
    if (!request) return;
    delete RLKeptFiles.requests[state];
    request.released = true;
    var bytes = RLKeptFiles.readFile(request.path);
    var stored = Promise.resolve();
    if (bytes !== null && !RLKeptFiles.same(bytes, request.pulled)) {
      stored = request.files.store(request.path, bytes).catch(function(error) {
        console.warn('The kept copy of ' + request.path + ' could not be written: ' + error);
      });
    }
    // Held, the lock goes once the new bytes are stored. Not held (the thread went on
    // without it), they are stored all the same, and a grant that comes later lets go at once.
    if (request.letGo) stored.then(request.letGo);
  },
});
