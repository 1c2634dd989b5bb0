// Loads the game: checks the browser can run it, fits the 9:16 picture to the screen, downloads
// the program and its assets with a progress bar, then starts it. Registers the service worker
// that keeps everything for offline play.
(function () {
  'use strict';
  var kAspect = 288 / 512;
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

  function hasWebGL() {
    try {
      var probe = document.createElement('canvas');
      return !!(window.WebGLRenderingContext && (probe.getContext('webgl') || probe.getContext('experimental-webgl')));
    } catch (e) {
      return false;
    }
  }

  // The largest 9:16 picture that fits, centred, with bars on the other sides. The canvas holds
  // up to two device pixels per CSS pixel: sharp on phones, without textures too big for them.
  function fit() {
    var width = window.innerWidth, height = window.innerHeight;
    var w = Math.min(width, height * kAspect), h = w / kAspect;
    var scale = Math.min(window.devicePixelRatio || 1, 2);
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
    canvas.style.left = (width - w) / 2 + 'px';
    canvas.style.top = (height - h) / 2 + 'px';
    canvas.width = Math.round(w * scale);
    canvas.height = Math.round(h * scale);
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

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    say('This browser cannot run pondervale: it has no WebAssembly. Please use a current browser.');
    return;
  }
  if (!hasWebGL()) {
    say('This browser cannot show pondervale: WebGL is missing or turned off. Please use a current browser, or turn on hardware acceleration.');
    return;
  }

  fit();
  window.addEventListener('resize', fit);
  window.addEventListener('orientationchange', fit);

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
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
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

  // Sizes for the bar, written by the build; the bar moves with what has arrived.
  var files = ['pondervale.wasm', 'pondervale.data'];
  var sizes = window.pvFileSizes || {};
  var total = files.reduce(function (sum, f) { return sum + (sizes[f] || 0); }, 0) || 1;
  var received = {};
  function update() {
    var sum = files.reduce(function (s, f) { return s + (received[f] || 0); }, 0);
    fill.style.width = Math.min(100, 100 * sum / total) + '%';
  }
  Promise.all(files.map(function (f) {
    return download(f, function (n) { received[f] = n; update(); });
  })).then(function (buffers) {
    window.Module = {
      canvas: canvas,
      wasmBinary: buffers[0],
      getPreloadedPackage: function () { return buffers[1]; },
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
      },
    };
    var script = document.createElement('script');
    script.src = 'pondervale.js';
    script.onerror = function () { say('pondervale could not be loaded. Check the connection and try again.'); };
    document.body.appendChild(script);
  }).catch(function (e) {
    say('pondervale could not be loaded (' + e.message + '). Check the connection and try again.',
        {label: 'Try again', action: function () { location.reload(); }});
  });
})();
