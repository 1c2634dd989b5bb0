// The page side of the web backend, linked into the game's JavaScript (emcc --js-library):
// Web Audio for music and effects, vibration for haptics, IndexedDB for the saved game, and the
// page's events (the canvas's pointer as the one touch, Escape and the browser's back gesture as
// the back key, the play keys and the gamepads, visibility as background and foreground), handed
// to the exported pv_page_* functions.

mergeInto(LibraryManager.library, {
  // The sounds arrive in a file of their own once the program runs (the page's Module.pvSounds:
  // where each sound is in it, and a Promise of its bytes). They go into the file system as they
  // come; a sound asked for before then waits for them.
  $pvSounds__deps: ['$FS'],
  $pvSounds__postset: 'addOnPreRun(pvSounds.watch);',
  $pvSounds: {
    pending: null,  // path -> true while the sound is on its way
    arrived: null,  // a Promise settled once they are in (or could not be had)
    watch: function () {
      var given = Module.pvSounds;
      if (!given) return;
      pvSounds.pending = {};
      given.files.forEach(function (f) { pvSounds.pending[f[0]] = true; });
      pvSounds.arrived = Promise.resolve(given.bytes).then(function (buffer) {
        var bytes = new Uint8Array(buffer);
        given.files.forEach(function (f) {
          var slash = f[0].lastIndexOf('/');
          FS.mkdirTree(f[0].substring(0, slash));
          FS.createDataFile(f[0].substring(0, slash), f[0].substring(slash + 1), bytes.subarray(f[1], f[2]), true, true, true);
        });
      }).catch(function (e) {
        err('AUDIO: the sounds could not be downloaded (' + (e && e.message ? e.message : e) + ')');
      }).then(function () { pvSounds.pending = null; });
    },
    // Settles once the file is there (at once when it is not one on its way).
    ready: function (path) {
      return pvSounds.pending && pvSounds.pending[path] ? pvSounds.arrived : Promise.resolve();
    },
  },

  $pvAudio__deps: ['$pvSounds'],
  $pvAudio: {
    context: null,
    musicGain: null,      // the game's music volume
    // The player's own volumes (the page's settings), under the game's: every sound passes one.
    volumes: {music: 1, effects: 1},
    musicVolume: null,
    effectsVolume: null,
    buffers: {},    // file path -> Promise of an AudioBuffer (null when it does not decode)
    musicPaths: {}, // the buffers loaded for music (stopMusic may drop them)
    music: null,    // the playing music's source node
    musicToken: 0,  // a newer playMusic or stopMusic makes an older, still decoding one moot
    effects: null,  // a Set of the playing effects' source nodes, made with the context
    maxEffects: 16,
    inBackground: false,

    // Browsers start audio only after a gesture on the page, and making the context costs the
    // main thread a long moment: it is made at the first touch or key. What the game asks for
    // before then is kept (the music it wants, its volume, the effects) and starts with it.
    unlocked: false,
    listening: false,
    gameMusicVolume: 1,
    wantedMusic: null,  // {path, loop, token} asked for before the context was made
    earlyEffects: [],   // the effects asked for before then, started with the context
    listen: function () {
      if (pvAudio.listening) return;
      pvAudio.listening = true;
      var unlock = function () {
        pvAudio.unlocked = true;
        var context = pvAudio.start();
        if (context && !pvAudio.inBackground && context.state !== 'running') context.resume();
      };
      ['pointerdown', 'touchend', 'keydown'].forEach(function (name) {
        document.addEventListener(name, unlock, true);
      });
    },
    start: function () {
      if (pvAudio.context) return pvAudio.context;
      pvAudio.listen();
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context || !pvAudio.unlocked) return null;
      pvAudio.context = new Context();
      pvAudio.effects = new Set();
      pvAudio.musicVolume = pvAudio.context.createGain();
      pvAudio.musicVolume.gain.value = pvAudio.volumes.music;
      pvAudio.musicVolume.connect(pvAudio.context.destination);
      pvAudio.effectsVolume = pvAudio.context.createGain();
      pvAudio.effectsVolume.gain.value = pvAudio.volumes.effects;
      pvAudio.effectsVolume.connect(pvAudio.context.destination);
      pvAudio.musicGain = pvAudio.context.createGain();
      pvAudio.musicGain.gain.value = pvAudio.gameMusicVolume;
      pvAudio.musicGain.connect(pvAudio.musicVolume);
      var music = pvAudio.wantedMusic, effects = pvAudio.earlyEffects;
      pvAudio.wantedMusic = null;
      pvAudio.earlyEffects = [];
      if (music && music.token === pvAudio.musicToken) pvAudio.playMusic(music.path, music.loop, music.token);
      effects.forEach(function (e) { pvAudio.playEffect(e.path, e.loop, e.pitch, e.pan, e.gain); });
      return pvAudio.context;
    },
    playMusic: function (path, loop, token) {
      pvAudio.load(path).then(function (buffer) {
        if (!buffer || token !== pvAudio.musicToken) return;
        var source = pvAudio.context.createBufferSource();
        source.buffer = buffer;
        source.loop = !!loop;
        source.connect(pvAudio.musicGain);
        source.start();
        pvAudio.music = source;
      });
    },
    playEffect: function (path, loop, pitch, pan, gain) {
      var context = pvAudio.context;
      pvAudio.load(path).then(function (buffer) {
        // Every voice busy: drop the effect rather than cut another (as the desktop mixer does).
        if (!buffer || pvAudio.effects.size >= pvAudio.maxEffects) return;
        var source = context.createBufferSource();
        source.buffer = buffer;
        source.loop = !!loop;
        source.playbackRate.value = pitch;
        var volume = context.createGain();
        volume.gain.value = gain;
        var node = source.connect(volume);
        if (context.createStereoPanner) {
          var panner = context.createStereoPanner();
          panner.pan.value = pan;
          node = node.connect(panner);
        }
        node.connect(pvAudio.effectsVolume);
        pvAudio.effects.add(source);
        source.onended = function () { pvAudio.effects.delete(source); };
        source.start();
      });
    },
    load: function (path) {
      if (pvAudio.buffers[path]) return pvAudio.buffers[path];
      var promise = pvSounds.ready(path).then(function () {
        var bytes = FS.readFile(path);
        return pvAudio.context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length));
      }).catch(function (e) {
        err('AUDIO: cannot play \'' + path + '\': ' + (e && e.message ? e.message : e));
        return null;
      });
      pvAudio.buffers[path] = promise;
      return promise;
    },
  },

  pv_audio_play_music__deps: ['$pvAudio'],
  pv_audio_play_music: function (pathPtr, loop) {
    var path = UTF8ToString(pathPtr);
    var token = ++pvAudio.musicToken;
    if (pvAudio.music) { pvAudio.music.stop(); pvAudio.music = null; }
    pvAudio.musicPaths[path] = true;
    if (pvAudio.start()) pvAudio.playMusic(path, loop, token);
    else pvAudio.wantedMusic = {path: path, loop: loop, token: token};
  },

  pv_audio_stop_music__deps: ['$pvAudio'],
  pv_audio_stop_music: function (keepLoaded) {
    ++pvAudio.musicToken;
    pvAudio.wantedMusic = null;
    if (pvAudio.music) { pvAudio.music.stop(); pvAudio.music = null; }
    if (!keepLoaded) {
      Object.keys(pvAudio.musicPaths).forEach(function (path) { delete pvAudio.buffers[path]; });
      pvAudio.musicPaths = {};
    }
  },

  pv_audio_set_music_volume__deps: ['$pvAudio'],
  pv_audio_set_music_volume: function (volume) {
    pvAudio.gameMusicVolume = volume;
    if (pvAudio.start()) pvAudio.musicGain.gain.value = volume;
  },

  // Kept until the context starts (at the first touch or key), which takes them then.
  pv_audio_set_volumes__deps: ['$pvAudio'],
  pv_audio_set_volumes: function (music, effects) {
    pvAudio.volumes = {music: music, effects: effects};
    if (!pvAudio.context) return;
    pvAudio.musicVolume.gain.value = music;
    pvAudio.effectsVolume.gain.value = effects;
  },

  pv_audio_play_effect__deps: ['$pvAudio'],
  pv_audio_play_effect: function (pathPtr, loop, pitch, pan, gain) {
    var path = UTF8ToString(pathPtr);
    if (pvAudio.start()) {
      pvAudio.playEffect(path, loop, pitch, pan, gain);
    } else if (pvAudio.earlyEffects.length < pvAudio.maxEffects) {
      pvAudio.earlyEffects.push({path: path, loop: loop, pitch: pitch, pan: pan, gain: gain});
    }
  },

  pv_audio_stop_effects__deps: ['$pvAudio'],
  pv_audio_stop_effects: function () {
    pvAudio.earlyEffects = [];
    if (!pvAudio.effects) return;
    pvAudio.effects.forEach(function (source) { source.stop(); });
    pvAudio.effects.clear();
  },

  // Bounce (0): a short tap; goal (1): tap, pause, a longer buzz. Browsers refuse vibration
  // before the page's first touch (and say so in the console): it is not asked for until then.
  pv_haptics_pulse: function (moment) {
    if (!navigator.vibrate || (navigator.userActivation && !navigator.userActivation.hasBeenActive)) return;
    navigator.vibrate(moment === 0 ? 12 : [30, 60, 80]);
  },

  // The saved files live in the page's memory file system while it runs; IndexedDB holds the
  // committed copies. They are written back into memory before main() starts.
  //
  // One tab writes: a page that starts takes the saved game over (it writes its id as the
  // writer, and reads the files, in one transaction), and every commit checks in its own
  // transaction that it is still the writer. A tab opened earlier therefore never saves its stale
  // copy over a newer tab's; it is told at once (a BroadcastChannel) and stops.
  //
  // The browser aborts a page's unfinished transactions when the page ends, so a reload or a
  // closed tab right after a commit could lose it while IndexedDB is slow. Each save is therefore
  // also written, synchronously, to localStorage until its transaction completes, with the files
  // as IndexedDB last kept them; the next start takes it in (in its takeover transaction) when
  // its tab was still the writer and IndexedDB still holds those files. (A browser that ends
  // abruptly may not have written the journal's removal: IndexedDB then holds a later save.)
  $pvStorage__deps: ['$FS'],
  $pvStorage__postset: 'addOnPreRun(pvStorage.restore);',
  $pvStorage: {
    folder: '/store/',
    id: null,         // this page's own, made when it starts
    database: null,   // the open connection; null while there is none (closed by the browser)
    opening: null,    // a Promise while a connection is being opened
    tookOver: false,  // this tab is the writer as of its start (or its first save)
    superseded: false,  // another tab took the saved game over: this one saves nothing more
    channel: null,
    handed: 0,        // transactions handed to IndexedDB ...
    completed: 0,     // ... and those IndexedDB reported complete (on its disk)
    failed: 0,        // ... and those it aborted
    lastFailure: null,
    persistAsked: false,
    persisted: null,  // whether the browser keeps the saved game under storage pressure
    journalKey: 'pondervale-unconfirmed-save',
    kept: null,       // path -> base64 bytes (null: no file) as IndexedDB last kept them
    open: function () {
      if (pvStorage.opening) return pvStorage.opening;
      pvStorage.opening = new Promise(function (resolve, reject) {
        var request = indexedDB.open('pondervale', 2);
        request.onupgradeneeded = function () {
          var names = request.result.objectStoreNames;
          if (!names.contains('files')) request.result.createObjectStore('files');
          if (!names.contains('writer')) request.result.createObjectStore('writer');
        };
        request.onsuccess = function () {
          var database = request.result;
          // The browser closes the connection on a storage error (a full disk) or when the
          // site's data is cleared; every later save would fail. Open a new one at once.
          database.onclose = function () {
            err('STORE: the browser closed the saved game\'s database; opening it again');
            pvStorage.lost(database);
          };
          database.onversionchange = function () { database.close(); pvStorage.lost(database); };
          pvStorage.database = database;
          resolve(database);
        };
        request.onerror = function () { reject(request.error); };
      }).finally(function () { pvStorage.opening = null; });
      return pvStorage.opening;
    },
    lost: function (database) {
      if (pvStorage.database !== database) return;
      pvStorage.database = null;
      pvStorage.reopen(0);
    },
    // A database being cleared refuses a new connection for a moment: try again, less often.
    reopen: function (attempt) {
      pvStorage.open().catch(function (e) {
        if (attempt === 0) err('STORE: cannot open the saved game\'s database again (' + e + '); trying again');
        if (!pvStorage.database) setTimeout(function () { pvStorage.reopen(attempt + 1); }, Math.min(5000, 250 << attempt));
      });
    },
    // Only plain file names in the store folder are ours to restore: a key that is not (one that
    // climbs out, names a folder or another place) is skipped and said, never written.
    isStoreFile: function (key) {
      if (typeof key !== 'string' || !key.startsWith(pvStorage.folder)) return false;
      var name = key.substring(pvStorage.folder.length);
      return /^[A-Za-z0-9_][A-Za-z0-9_.-]*$/.test(name) && name !== '.' && name !== '..';
    },
    restore: function () {
      if (typeof indexedDB === 'undefined') {
        err('STORE: this browser has no IndexedDB; the game is not saved');
        return;
      }
      addRunDependency('pv-storage');
      Module.pvStorage = pvStorage;  // the page's own checks read the counts
      pvStorage.id = Date.now().toString(36) + '-' + Math.random().toString(36).slice(2);
      pvStorage.listen();
      pvStorage.open().then(function (database) {
        return new Promise(function (resolve, reject) {
          // Taking over and reading are one transaction: a commit of an older tab is either in
          // what is read here or refused, never lost in between.
          var transaction = database.transaction(['files', 'writer'], 'readwrite');
          var previous = transaction.objectStore('writer').get('id');
          transaction.objectStore('writer').put(pvStorage.id, 'id');
          var journal = null;
          var read = {};
          var request = transaction.objectStore('files').openCursor();
          request.onsuccess = function () {
            var cursor = request.result;
            if (!cursor) {
              journal = pvStorage.readJournal();
              var follows = journal && journal.writer === previous.result && journal.base.every(function (f) {
                return (read[f[0]] === undefined ? null : read[f[0]]) === f[1];
              });
              if (follows && pvStorage.applyJournal(journal, transaction.objectStore('files'))) {
                journal.files.forEach(function (f) { read[f[0]] = f[1]; });
              }
              pvStorage.kept = read;
              return;
            }
            var key = cursor.key;
            try {
              if (!pvStorage.isStoreFile(key)) throw new Error('not a file of the saved game');
              if (!(cursor.value instanceof ArrayBuffer)) throw new Error('not the bytes of a file');
              FS.mkdirTree(pvStorage.folder);
              FS.writeFile(key, new Uint8Array(cursor.value));
              read[key] = pvStorage.encode(new Uint8Array(cursor.value));
            } catch (e) {
              err('STORE: skipping the saved record ' + JSON.stringify(String(key)) + ' (' + (e && e.message ? e.message : e) + ')');
            }
            cursor.continue();
          };
          transaction.oncomplete = function () {
            if (journal) pvStorage.dropJournal(journal.text);
            pvStorage.tookOver = true;
            if (pvStorage.channel) pvStorage.channel.postMessage({writer: pvStorage.id});
            resolve();
          };
          transaction.onabort = function () { reject(transaction.error || new Error('aborted')); };
        });
      }).catch(function (e) {
        err('STORE: cannot read the saved game from IndexedDB (' + e + '); starting without it');
      }).then(function () { removeRunDependency('pv-storage'); });
    },
    listen: function () {
      if (typeof BroadcastChannel === 'undefined') return;
      pvStorage.channel = new BroadcastChannel('pondervale-saved-game');
      pvStorage.channel.onmessage = function (event) {
        if (event.data && event.data.writer && event.data.writer !== pvStorage.id) pvStorage.supersede();
      };
    },
    supersede: function () {
      if (pvStorage.superseded) return;
      pvStorage.superseded = true;
      err('STORE: the game was opened in another tab; this tab saves nothing more');
      if (Module.onSupersededByAnotherTab) Module.onSupersededByAnotherTab();
    },
    encode: function (bytes) {
      var chars = '';
      for (var i = 0; i < bytes.length; i += 0x8000) chars += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return btoa(chars);
    },
    // The unconfirmed save ({writer, seq, files, base: [[path, base64 bytes or null]]}) or null;
    // a damaged one is said and dropped.
    readJournal: function () {
      var text = null;
      try {
        text = localStorage.getItem(pvStorage.journalKey);
        if (text === null) return null;
        var journal = JSON.parse(text);
        var files = function (list) {
          return Array.isArray(list) && list.every(function (f) {
            return Array.isArray(f) && pvStorage.isStoreFile(f[0]) && (f[1] === null || typeof f[1] === 'string');
          });
        };
        if (!journal || typeof journal.writer !== 'string' || !files(journal.files) || !files(journal.base)) {
          throw new Error('not a save of this game');
        }
        journal.text = text;
        return journal;
      } catch (e) {
        err('STORE: skipping the unconfirmed save (' + (e && e.message ? e.message : e) + ')');
        if (text !== null) pvStorage.dropJournal(text);
        return null;
      }
    },
    applyJournal: function (journal, files) {
      try {
        var decoded = journal.files.map(function (f) {
          if (f[1] === null) return [f[0], null];
          var chars = atob(f[1]), bytes = new Uint8Array(chars.length);
          for (var i = 0; i < chars.length; ++i) bytes[i] = chars.charCodeAt(i);
          return [f[0], bytes];
        });
        FS.mkdirTree(pvStorage.folder);
        decoded.forEach(function (f) {
          if (f[1]) {
            FS.writeFile(f[0], f[1]);
            files.put(f[1].slice().buffer, f[0]);
          } else {
            if (FS.analyzePath(f[0]).exists) FS.unlink(f[0]);
            files.delete(f[0]);
          }
        });
        return true;
      } catch (e) {
        err('STORE: skipping the unconfirmed save (' + (e && e.message ? e.message : e) + ')');
        return false;
      }
    },
    // The journal's text as written, or null when it could not be (or what IndexedDB holds is
    // not known: the saved game could not be read at the start).
    writeJournal: function (seq, writes) {
      if (!pvStorage.kept) return null;
      try {
        var text = JSON.stringify({
          writer: pvStorage.id, seq: seq,
          files: writes.map(function (w) { return [w.path, w.encoded]; }),
          base: writes.map(function (w) {
            return [w.path, pvStorage.kept[w.path] === undefined ? null : pvStorage.kept[w.path]];
          }),
        });
        localStorage.setItem(pvStorage.journalKey, text);
        return text;
      } catch (e) {
        return null;  // no room or no localStorage: the save is kept as IndexedDB keeps it
      }
    },
    // Drops the journal when it is still `text` (a later save may have written its own).
    dropJournal: function (text) {
      try {
        if (localStorage.getItem(pvStorage.journalKey) === text) localStorage.removeItem(pvStorage.journalKey);
      } catch (e) {
      }
    },
    // The first save asks the browser not to evict the saved game when storage runs short.
    askToPersist: function () {
      if (pvStorage.persistAsked || !navigator.storage || !navigator.storage.persist) return;
      pvStorage.persistAsked = true;
      navigator.storage.persist().then(function (granted) {
        pvStorage.persisted = granted;
        if (!granted) err('STORE: the browser may clear the saved game when it runs short of space (persistent storage was not granted)');
      }, function () { pvStorage.persisted = false; });
    },
    // The About card's export and import: the file a player carries is the store file itself,
    // read, checked and committed by the game's store (an import is refused whole or kept whole).
    transferPath: '/tmp/pondervale-transfer.store',
    transfer: function (importing) {
      var stack = stackSave();
      var why = UTF8ToString(_pv_storage_transfer(importing ? 1 : 0, allocateUTF8OnStack(pvStorage.transferPath)));
      stackRestore(stack);
      return why;
    },
    exportSave: function () {
      var why = pvStorage.transfer(false);
      if (why) throw new Error(why);
      var bytes = FS.readFile(pvStorage.transferPath);
      FS.unlink(pvStorage.transferPath);
      return bytes;
    },
    // Resolves once the imported game is on IndexedDB's disk (the page may then reload into it).
    importSave: function (bytes) {
      FS.writeFile(pvStorage.transferPath, bytes);
      var failedBefore = pvStorage.failed;
      var why = pvStorage.transfer(true);
      FS.unlink(pvStorage.transferPath);
      if (why) return Promise.reject(new Error(why));
      return new Promise(function (resolve, reject) {
        (function settled() {
          if (pvStorage.failed > failedBefore) {
            // The game holds the imported values but the browser kept the old: start again on those.
            var e = new Error('the browser refused to keep it (' + pvStorage.lastFailure + ')');
            e.restart = true;
            return reject(e);
          }
          if (pvStorage.completed + pvStorage.failed === pvStorage.handed) return resolve();
          setTimeout(settled, 20);
        })();
      });
    },
    refused: function (why) {
      ++pvStorage.failed;
      pvStorage.lastFailure = why;
      err('STORE: IndexedDB refused the saved game (' + why + ')');
      var stack = stackSave();
      _pv_storage_failed(allocateUTF8OnStack('the browser refused it (' + why + ')'));
      stackRestore(stack);
    },
    // See pv_storage_keep.
    keep: function (paths) {
      if (pvStorage.superseded) return 0;
      var database = pvStorage.database;
      if (!database) {
        err('STORE: the saved game\'s database is not open; this save is not kept');
        if (typeof indexedDB !== 'undefined' && !pvStorage.opening) pvStorage.reopen(1);
        return 0;
      }
      pvStorage.askToPersist();
      try {
        // The bytes as they are now.
        var writes = paths.filter(function (path) { return path; }).map(function (path) {
          return {path: path, bytes: FS.analyzePath(path).exists ? FS.readFile(path).slice().buffer : null};
        });
        writes.forEach(function (w) { w.encoded = w.bytes ? pvStorage.encode(new Uint8Array(w.bytes)) : null; });
        var transaction = database.transaction(['files', 'writer'], 'readwrite', {durability: 'strict'});
        var files = transaction.objectStore('files');
        var check = transaction.objectStore('writer').get('id');
        // The writes go in with the check, at once; a tab that is no longer the writer takes
        // them all back by aborting. Until the transaction completes the save is in the journal.
        writes.forEach(function (w) { if (w.bytes) files.put(w.bytes, w.path); else files.delete(w.path); });
        var seq = ++pvStorage.handed;
        var journalText = pvStorage.writeJournal(seq, writes);
        var notWriter = false;
        check.onsuccess = function () {
          // No writer at all (the site's data was cleared under us), or this tab could not take
          // over when it started (it is the newest: a newer one would have told it): it does now.
          if (check.result === undefined || !pvStorage.tookOver) {
            transaction.objectStore('writer').put(pvStorage.id, 'id');
          } else if (check.result !== pvStorage.id) {
            notWriter = true;
            transaction.abort();
            return;
          }
          if (transaction.commit) transaction.commit();
        };
        transaction.oncomplete = function () {
          ++pvStorage.completed;
          pvStorage.tookOver = true;
          if (pvStorage.kept) writes.forEach(function (w) { pvStorage.kept[w.path] = w.encoded; });
          if (journalText !== null) pvStorage.dropJournal(journalText);
        };
        transaction.onabort = function () {
          if (journalText !== null) pvStorage.dropJournal(journalText);
          if (notWriter) {
            pvStorage.supersede();
            pvStorage.refused('the game is open in another tab');
            return;
          }
          pvStorage.refused(transaction.error ? transaction.error.name + ': ' + transaction.error.message
                                              : 'the transaction was aborted');
        };
        return 1;
      } catch (e) {
        err('STORE: cannot hand the saved game to IndexedDB (' + e + ')');
        if (e && e.name === 'InvalidStateError') pvStorage.lost(database);  // closing: open another
        return 0;
      }
    },
  },

  // Hands the files (paths separated by newlines) to IndexedDB in one transaction: a file that is
  // gone is deleted there too. 1 once the browser has the data; the commit is on its disk when the
  // transaction completes, a moment later. A transaction the browser aborts (a quota refused at
  // commit time, another tab now the writer) is a failed commit: the game is told
  // (pv_storage_failed), and its next save writes everything again. 0 when there is no database
  // to hand them to or another tab has taken the saved game over.
  pv_storage_keep__deps: ['$pvStorage'],
  pv_storage_keep: function (pathsPtr) {
    return pvStorage.keep(UTF8ToString(pathsPtr).split('\n'));
  },

  pv_page_listen__deps: ['$pvAudio'],
  pv_page_listen: function () {
    var canvas = Module.canvas;
    Module.pvAudio = pvAudio;  // the page's own checks read the audio state
    pvAudio.listen();
    // The one touch: the first pointer down on the canvas, captured until it ends.
    var pointer = null;
    var send = function (phase, event) {
      var rect = canvas.getBoundingClientRect();
      Module._pv_page_touch(phase, (event.clientX - rect.left) / rect.width, (event.clientY - rect.top) / rect.height);
    };
    canvas.addEventListener('pointerdown', function (event) {
      if (pointer !== null || (event.pointerType === 'mouse' && event.button !== 0)) return;
      pointer = event.pointerId;
      canvas.setPointerCapture(pointer);
      send(0, event);
      event.preventDefault();
    });
    canvas.addEventListener('pointermove', function (event) {
      if (event.pointerId === pointer) send(1, event);
    });
    var end = function (phase) {
      return function (event) {
        if (event.pointerId !== pointer) return;
        pointer = null;
        send(phase, event);
      };
    };
    canvas.addEventListener('pointerup', end(2));
    canvas.addEventListener('pointercancel', end(3));
    canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });

    window.addEventListener('keyup', function (event) {
      if (event.key === 'Escape' || event.key === 'Backspace' || event.key === 'GoBack') {
        Module._pv_page_back();
        event.preventDefault();
      }
    });
    // The play keys: 0 left, 1 right, 2 up, 3 down, 4 the action (a held key repeats on the
    // game's own clock, not the keyboard's).
    var playKeys = {ArrowLeft: 0, a: 0, A: 0, ArrowRight: 1, d: 1, D: 1, ArrowUp: 2, w: 2, W: 2,
                    ArrowDown: 3, s: 3, S: 3, ' ': 4, Enter: 4};
    ['keydown', 'keyup'].forEach(function (name) {
      window.addEventListener(name, function (event) {
        var button = playKeys[event.key];
        if (button === undefined || event.ctrlKey || event.altKey || event.metaKey) return;
        event.preventDefault();  // no scrolling by arrows or Space
        if (!event.repeat) Module._pv_page_pad_button(button, name === 'keydown' ? 1 : 0);
      });
    });
    // Gamepads in the standard layout: A (0) the action, B (1) the back key, the d-pad (12 up,
    // 13 down, 14 left, 15 right) and the left stick (axes 0 and 1), read once a frame.
    var padButtons = [[0, 4], [12, 2], [13, 3], [14, 0], [15, 1]];
    var padsBefore = {};
    var stickBefore = [0, 0];
    var pollPads = function () {
      var pads = navigator.getGamepads ? navigator.getGamepads() : [];
      var stick = [0, 0];
      for (var i = 0; i < pads.length; ++i) {
        var pad = pads[i];
        if (!pad || !pad.connected) continue;
        var before = padsBefore[pad.index] || {};
        var now = {};
        var pressed = function (n) { return !!(pad.buttons[n] && pad.buttons[n].pressed); };
        padButtons.forEach(function (pair) {
          now[pair[0]] = pressed(pair[0]);
          if (now[pair[0]] !== !!before[pair[0]]) Module._pv_page_pad_button(pair[1], now[pair[0]] ? 1 : 0);
        });
        now[1] = pressed(1);
        if (before[1] && !now[1]) Module._pv_page_back();
        padsBefore[pad.index] = now;
        if (pad.axes.length >= 2 && Math.hypot(pad.axes[0], pad.axes[1]) > Math.hypot(stick[0], stick[1])) {
          stick = [pad.axes[0], -pad.axes[1]];  // the Gamepad API's y grows downwards
        }
      }
      if (stick[0] !== stickBefore[0] || stick[1] !== stickBefore[1]) Module._pv_page_pad_stick(stick[0], stick[1]);
      stickBefore = stick;
      requestAnimationFrame(pollPads);
    };
    requestAnimationFrame(pollPads);
    // The back gesture leaves an entry we pushed: the game takes it as the back key, and the
    // entry is put back so the next gesture is caught as well, until the game has ended (the
    // page's onGameEnded then lets the browser's history be).
    history.pushState({pondervale: true}, '');
    window.addEventListener('popstate', function () {
      if (Module.pvEnded) return;
      history.pushState({pondervale: true}, '');
      Module._pv_page_back();
    });

    document.addEventListener('visibilitychange', function () {
      var hidden = document.visibilityState === 'hidden';
      pvAudio.inBackground = hidden;
      if (pvAudio.context) {
        if (hidden) pvAudio.context.suspend(); else pvAudio.context.resume();
      }
      Module._pv_page_visibility(hidden ? 1 : 0);
    });
  },

  pv_page_show_ended: function () {
    if (Module.onGameEnded) Module.onGameEnded();
  },
});
