// Loads the game: checks the browser can run it, fits the 9:16 picture to the screen, downloads
// the program and its assets with a progress bar, then starts it. Registers the service worker
// that keeps everything for offline play.
(function () {
  'use strict';
  var kAspect = window.pvBuild.window.width / window.pvBuild.window.height;
  var kArtWidth = window.pvBuild.artWidth;  // the pictures are drawn for a canvas this wide
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var fill = document.getElementById('fill');
  var message = document.getElementById('message');

  function say(text, button) {
    loading.style.display = 'none';
    canvas.style.display = 'none';
    message.textContent = text;
    if (button) {
      var b = document.createElement('button');
      b.textContent = button.label;
      b.onclick = button.action;
      message.appendChild(document.createElement('br'));
      message.appendChild(b);
    }
    message.style.display = 'block';
  }

  // The browser's offer to install the page as an app, as a button of the page's own.
  var install = document.getElementById('install'), installOffer = null;
  window.addEventListener('beforeinstallprompt', function (event) {
    event.preventDefault();
    installOffer = event;
    install.hidden = false;
  });
  install.onclick = function () {
    install.hidden = true;
    if (installOffer) installOffer.prompt();
    installOffer = null;
  };
  window.addEventListener('appinstalled', function () { install.hidden = true; });

  // The About card's saved game: whether the browser keeps it when space runs short, and its
  // export (the store file, downloaded) and import (read back, then the page restarts into it).
  var about = document.getElementById('about'), transfer = document.getElementById('transfer');
  var importFile = document.getElementById('import-file');
  about.addEventListener('toggle', function () {
    if (!about.open || !navigator.storage || !navigator.storage.persisted) return;
    navigator.storage.persisted().then(function (kept) {
      document.getElementById('persistence').textContent = kept
        ? 'kept in this browser, which will not clear it when space runs short'
        : 'kept in this browser, which may clear it when space runs short (export it to keep a copy)';
    });
  });
  var storage = function () {
    var s = window.Module && Module.calledRun && Module.pvStorage && Module.pvStorage.id ? Module.pvStorage : null;
    // A tab another one took over holds an older copy, and may no longer save.
    transfer.textContent = !s ? 'The game has not started yet.'
      : s.superseded ? 'The game is open in another tab: export or import it there.' : '';
    return s && !s.superseded ? s : null;
  };
  document.getElementById('export-save').onclick = function () {
    var s = storage();
    if (!s) return;
    try {
      var url = URL.createObjectURL(new Blob([s.exportSave()], {type: 'application/octet-stream'}));
      var link = document.createElement('a');
      link.href = url;
      link.download = 'pondervale.store';
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
      transfer.textContent = 'Exported as pondervale.store.';
    } catch (e) {
      transfer.textContent = 'The saved game could not be exported: ' + e.message + '.';
    }
  };
  document.getElementById('import-save').onclick = function () { if (storage()) importFile.click(); };
  importFile.onchange = function () {
    var file = importFile.files[0], s = storage();
    importFile.value = '';
    if (!file || !s) return;
    // A saved game is a few hundred bytes: a large file is not one, and is not read.
    var read = file.size > (1 << 20) ? Promise.reject(new Error('it is not a good saved game (too large)'))
                                     : file.arrayBuffer();
    read.then(function (bytes) { return s.importSave(new Uint8Array(bytes)); }).then(function () {
      transfer.textContent = 'Imported; restarting.';
      location.reload();
    }, function (e) {
      transfer.textContent = 'Not imported: ' + e.message + '. Your saved game is unchanged' +
        (e.restart ? '; restarting with it.' : '.');
      if (e.restart) setTimeout(function () { location.reload(); }, 3000);
    });
  };

  function installed() {
    return window.matchMedia('(display-mode: standalone), (display-mode: fullscreen)').matches;
  }

  // Asks the game's own canvas for the context the game makes (the same attributes), so the
  // game gets this one back instead of a second context being made and thrown away.
  function hasWebGL() {
    try {
      return !!(window.WebGLRenderingContext &&
                canvas.getContext('webgl', {alpha: false, depth: false, stencil: false, antialias: false}));
    } catch (e) {
      return false;
    }
  }

  // The largest 9:16 picture that fits inside the safe area (clear of notches and rounded
  // corners), centred, with bars on the other sides. The canvas has one pixel per device pixel,
  // up to the art's own 1440 pixels across: as sharp as the screen.
  var safe = document.getElementById('safe');
  function fit() {
    var style = getComputedStyle(safe);
    var inset = function (side) { return parseFloat(style['padding' + side]) || 0; };
    var left = inset('Left'), top = inset('Top');
    var width = window.innerWidth - left - inset('Right'), height = window.innerHeight - top - inset('Bottom');
    var w = Math.min(width, height * kAspect), h = w / kAspect;
    var scale = Math.min(window.devicePixelRatio || 1, Math.max(1, kArtWidth / w));
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
    canvas.style.left = left + (width - w) / 2 + 'px';
    canvas.style.top = top + (height - h) / 2 + 'px';
    canvas.width = Math.round(w * scale);
    canvas.height = Math.round(h * scale);
    install.classList.toggle('no-room', window.innerHeight - (top + (height - h) / 2 + h) < 56);
  }

  // One file with progress; `progress` gets the bytes so far.
  function download(url, progress) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ': ' + response.status);
      if (!response.body || !response.body.getReader) return response.arrayBuffer();
      var reader = response.body.getReader(), parts = [], received = 0;
      function next() {
        return reader.read().then(function (step) {
          if (step.done) {
            var all = new Uint8Array(received), at = 0;
            parts.forEach(function (part) { all.set(part, at); at += part.length; });
            return all.buffer;
          }
          parts.push(step.value);
          received += step.value.length;
          progress(received);
          return next();
        });
      }
      return next();
    });
  }

  // The program compiled as its bytes arrive, where the browser can; else once they all have.
  function compileAsItArrives(url, progress) {
    if (typeof WebAssembly.compileStreaming !== 'function' || typeof TransformStream !== 'function') {
      return download(url, progress).then(function (bytes) { return WebAssembly.compile(bytes); });
    }
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ': ' + response.status);
      var received = 0;
      var counted = response.body.pipeThrough(new TransformStream({
        transform: function (chunk, into) {
          received += chunk.length;
          progress(received);
          into.enqueue(chunk);
        },
      }));
      return WebAssembly.compileStreaming(new Response(counted, {headers: {'Content-Type': 'application/wasm'}}));
    });
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    say('This browser cannot run pondervale: it has no WebAssembly. Please use a current browser.');
    return;
  }
  if (typeof createImageBitmap !== 'function') {
    say('This browser cannot show pondervale: it cannot decode pictures for WebGL (createImageBitmap). Please use a current browser.');
    return;
  }
  fit();
  window.addEventListener('resize', fit);
  window.addEventListener('orientationchange', fit);
  // A browser's first WebGL context can hold the main thread for a long moment (its GPU process
  // starting): it is made before the page is first painted, while nothing on the screen could
  // answer a tap anyway, rather than as a long task once the loading bar is up.
  if (!hasWebGL()) {
    say('This browser cannot show pondervale: WebGL is missing or turned off. Please use a current browser, or turn on hardware acceleration.');
    return;
  }
  // The downloads start once the loading bar is on the screen (its paint reported, or a frame
  // later where the browser reports no paints): they would take the link from what paints it.
  // A tab opened in the background paints nothing: it starts after a second anyway.
  var painted = new Promise(function (resolve) {
    var types = window.PerformanceObserver && PerformanceObserver.supportedEntryTypes;
    if (!types || types.indexOf('paint') < 0) {
      requestAnimationFrame(function () { setTimeout(resolve, 0); });
      return;
    }
    var observer = new PerformanceObserver(function () {
      observer.disconnect();
      resolve();
    });
    observer.observe({type: 'paint', buffered: true});
    setTimeout(resolve, 1000);
  });

  // A new build, once its files are all cached, waits until the player chooses to restart.
  function offerNewVersion(worker) {
    if (!navigator.serviceWorker.controller || document.getElementById('update')) return;
    var banner = document.createElement('button');
    banner.id = 'update';
    banner.textContent = 'A new version is ready \u2014 tap to restart';
    banner.style.cssText = 'position:absolute;left:50%;bottom:12px;transform:translateX(-50%);z-index:2;' +
      'font:inherit;padding:8px 16px;border:0;border-radius:18px;background:#ffd65a;color:#000;';
    banner.onclick = function () {
      navigator.serviceWorker.addEventListener('controllerchange', function () { location.reload(); });
      worker.postMessage('restart-into-new-version');
    };
    document.body.appendChild(banner);
  }
  // The offline copy is made once the page has what it needs: the worker fetches every file,
  // and would otherwise take the link from the assets the menu waits for.
  function keepForOffline() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
    navigator.serviceWorker.register('sw.js').then(function (registration) {
      if (registration.waiting) offerNewVersion(registration.waiting);
      registration.addEventListener('updatefound', function () {
        var worker = registration.installing;
        worker.addEventListener('statechange', function () {
          if (worker.state === 'installed') offerNewVersion(worker);
        });
      });
    }).catch(function () { /* online play still works */ });
  }

  // The files' names and sizes, written by the build above; the bar moves with what has arrived.
  var build = window.pvBuild;
  var files = [build.wasm, build.data];
  var total = (build.sizes.wasm + build.sizes.data) || 1;
  var received = {};
  function update() {
    var sum = files.reduce(function (s, f) { return s + (received[f] || 0); }, 0);
    fill.style.width = Math.min(100, 100 * sum / total) + '%';
  }
  var counting = function (f) { return function (n) { received[f] = n; update(); }; };
  // The program's picture decoder (a worker) loads while the rest downloads: the splash's and the
  // menu's pictures are waited for before the game starts.
  var pictureDecoder = painted.then(function () {
    try {
      var worker = new Worker('picture-decoder.js');
      worker.addEventListener('error', function (event) { worker.failed = event.message || 'it could not be loaded'; });
      return worker;
    } catch (e) {
      return null;  // the program decodes on the page
    }
  });
  // The program compiles as it arrives (and while the data is still arriving).
  var compiled = painted.then(function () {
    // The program's script too, so it is here when the rest is.
    var early = document.createElement('link');
    early.rel = 'preload';
    early.as = 'script';
    early.href = build.js;
    document.head.appendChild(early);
    return compileAsItArrives(build.wasm, counting(build.wasm));
  });
  var assets = painted.then(function () { return download(build.data, counting(build.data)); });
  // The sounds only once the rest is in: the game starts without them, and they are only
  // played after the first touch.
  var sounds = assets.then(function () { return download(build.sounds, function () {}); });
  sounds.catch(function () { /* the game says so for each sound it cannot play */ });
  sounds.then(keepForOffline, keepForOffline);
  Promise.all([compiled, assets, pictureDecoder]).then(function (results) {
    var program = results[0], data = results[1];
    window.Module = {
      canvas: canvas,
      instantiateWasm: function (imports, receive) {
        WebAssembly.instantiate(program, imports).then(function (instance) { receive(instance, program); }, function (e) {
          say('pondervale could not be started (' + e.message + ').', {label: 'Start again', action: function () { location.reload(); }});
        });
        return {};
      },
      getPreloadedPackage: function () { return data; },
      pvSounds: {files: build.soundFiles, bytes: sounds},
      pvPictureDecoder: results[2],
      // The pictures of the splash and the menu, decoded before the game starts: the menu's first
      // frame is drawn whole when it is due (a frame held for a picture would let the menu run on
      // unseen).
      pvPicturesFirst: ['start', 'fonts', 'menu'],
      // The game decodes its own pictures and sounds; the loader's decoders would only cost time.
      noImageDecoding: true,
      noAudioDecoding: true,
      print: function (text) { console.log(text); },
      printErr: function (text) { console.warn(text); },
      onRuntimeInitialized: function () { loading.style.display = 'none'; },
      onAbort: function (what) {
        say('pondervale stopped: ' + what, {label: 'Start again', action: function () { location.reload(); }});
      },
      // Another tab took the saved game over: this one stops rather than play on unsaved.
      onSupersededByAnotherTab: function () {
        Module.pauseMainLoop();
        if (Module.pvAudio && Module.pvAudio.context) Module.pvAudio.context.suspend();
        say('pondervale is open in another tab, which now keeps the saved game. This tab no longer saves.',
            {label: 'Play here instead', action: function () { location.reload(); }});
      },
      onGameEnded: function () {
        say('Thanks for playing pondervale.', {label: 'Play again', action: function () { location.reload(); }});
        // In a tab the game's entry in the history goes, so the next back leaves the page as the
        // browser expects; an installed app keeps it (back there is the app's own).
        Module.pvEnded = true;
        if (!installed() && history.state && history.state.pondervale) history.back();
      },
    };
    var script = document.createElement('script');
    script.src = build.js;
    script.onerror = function () { say('pondervale could not be loaded. Check the connection and try again.'); };
    document.body.appendChild(script);
  }).catch(function (e) {
    var why = navigator.onLine === false
      ? 'You are offline. pondervale needs the network once, to download the game (about 3 MB); after that it plays offline too.'
      : 'pondervale could not be loaded (' + e.message + '). Check the connection and try again.';
    say(why, {label: 'Try again', action: function () { location.reload(); }});
  });
})();
