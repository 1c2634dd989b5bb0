// The page side of WebRenderer's pictures (emcc --js-library): a worker decodes each file
// (createImageBitmap) and shrinks it to the canvas when the canvas is smaller, both off the main
// thread, and it goes up as a WebGL texture as soon as it is ready. A picture shipped as WebP
// ("x.webp" beside the asked-for "x.png") is read from there; one shipped as "x.blank" has nothing
// to show and is never drawn. Pictures a frame waits for are
// decoded at once; those asked for ahead, a few at a time while no frame waits.

mergeInto(LibraryManager.library, {
  $pvPictures__deps: ['$GL', '$FS'],
  $pvPictures__postset: 'addOnPreRun(pvPictures.decodeFirst);',
  $pvPictures: {
    entries: {},  // asset file path -> {texture: WebGL texture name, 0 when it cannot be drawn; ready}
    lastFrameComplete: false,  // whether the last frame was drawn whole (the page's checks read it)
    ahead: [],    // paths to decode ahead of need, in order
    waitedFor: 0, // decodes under way that a frame waits for
    running: 0,   // all decodes under way
    kAtOnceAhead: 2,

    fileOf: function (path) {
      var webp = path.replace(/\.png$/, '.webp');
      return webp !== path && FS.analyzePath(webp).exists ? webp : path;
    },
    // Before main() makes the game's context current, the canvas already has it (the page made
    // it to check for WebGL, with the game's attributes), so pictures go up from the start.
    // A decoded picture is one bitmap or, when large, strips of it, one below the other
    // ({strips, width, height}); `item.texture` holds the texture while strips are still to go.
    // Returns whether the picture is all up.
    uploadStep: function (item) {
      var gl = GLctx || Module.canvas.getContext('webgl'), picture = item.bitmap;
      gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
      gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
      if (!item.texture) {
        var texture = gl.createTexture(), name = GL.getNewId(GL.textures);
        texture.name = name;
        GL.textures[name] = texture;
        item.texture = name;
        item.nextRow = 0;
        gl.bindTexture(gl.TEXTURE_2D, texture);
        // Pictures of any size: no mipmaps, clamped edges (what WebGL 1 allows for them).
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
        if (!picture.strips) {
          gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, picture);
          picture.close();
          return true;
        }
        gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, picture.width, picture.height, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
      }
      var strip = picture.strips.shift();
      gl.bindTexture(gl.TEXTURE_2D, GL.textures[item.texture]);
      gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, item.nextRow, gl.RGBA, gl.UNSIGNED_BYTE, strip);
      item.nextRow += strip.height;
      strip.close();
      return !picture.strips.length;
    },
    closePicture: function (picture) {
      (picture.strips || [picture]).forEach(function (b) { b.close(); });
    },
    // The folders the page names in Module.pvPicturesFirst (those of the first scenes) are
    // decoded before main() starts, for a moment at most, so the first frames need not wait.
    decodeFirst: function () {
      var folders = Module.pvPicturesFirst || [];
      if (!folders.length || typeof createImageBitmap !== 'function') return;
      var paths = pvPictures.picturesIn(folders.map(function (f) { return '/assets/' + f; }));
      var left = paths.length, finished = false;
      var finish = function () {
        if (finished) return;
        finished = true;
        removeRunDependency('pv-pictures');
      };
      addRunDependency('pv-pictures');
      setTimeout(finish, 500);
      if (!left) finish();
      paths.forEach(function (path) {
        pvPictures.start(path, Module.canvas.width, Module.canvas.height, false, function () {
          if (--left === 0) finish();
        });
      });
    },
    picturesIn: function (folders) {
      var paths = [];
      folders.forEach(function (folder) {
        if (/\.png$/.test(folder)) return paths.push(folder);  // one picture
        if (!folder || !FS.analyzePath(folder).exists) return;
        FS.readdir(folder).forEach(function (name) {
          if (/\.(png|webp)$/.test(name)) paths.push(folder + '/' + name.replace(/\.webp$/, '.png'));
        });
      });
      return paths;
    },
    // Starts decoding one picture for a canvas of maxWidth x maxHeight; its entry is ready once
    // the texture is up (or the file has failed, with one log line).
    start: function (path, maxWidth, maxHeight, waited, then) {
      var entry = {texture: 0, ready: false};
      pvPictures.entries[path] = entry;
      // A picture with nothing to show ships as x.blank: there is nothing to draw.
      if (/\.png$/.test(path) && FS.analyzePath(path.replace(/\.png$/, '.blank')).exists) {
        entry.ready = true;
        if (then) then();
        return;
      }
      var file = pvPictures.fileOf(path), bytes;
      try {
        // The file's own bytes in memory, not a copy of them (the Blob makes its own).
        var node = FS.lookupPath(file).node;
        bytes = node.contents ? node.contents.subarray(0, node.usedBytes) : FS.readFile(file);
      } catch (e) {
        err('IMAGE: cannot open \'' + path + '\'');
        entry.ready = true;
        if (then) then();
        return;
      }
      pvPictures.running++;
      if (waited) pvPictures.waitedFor++;
      var done = function () {
        pvPictures.running--;
        if (waited) pvPictures.waitedFor--;
        if (then) then();
        pvPictures.pump();
      };
      var blob = new Blob([bytes], {type: /\.webp$/.test(file) ? 'image/webp' : 'image/png'});
      pvPictures.decode(blob, maxWidth, maxHeight).then(function (bitmap) {
        if (pvPictures.entries[path] !== entry) { pvPictures.closePicture(bitmap); return; }  // forgotten meanwhile
        return new Promise(function (uploaded) { pvPictures.queueUpload(path, entry, bitmap, waited, uploaded); });
      }).catch(function (e) {
        if (pvPictures.entries[path] !== entry) return;
        err('IMAGE: \'' + path + '\' cannot be decoded (' + (e && e.message ? e.message : e) + ')');
        entry.ready = true;
      }).then(done);
    },
    // Decoding and shrinking happen in a worker (picture-decoder.js beside the page). Without
    // one (it did not load) the page decodes the file itself, at its shipped size.
    decoder: null,
    decoderFailed: false,
    decoding: {},  // job id -> {resolve, reject, blob}
    nextJob: 1,
    decode: function (blob, maxWidth, maxHeight) {
      if (!pvPictures.decoder && !pvPictures.decoderFailed) pvPictures.startDecoder();
      if (pvPictures.decoderFailed) return pvPictures.decodeHere(blob);
      return new Promise(function (resolve, reject) {
        var id = pvPictures.nextJob++;
        pvPictures.decoding[id] = {resolve: resolve, reject: reject, blob: blob};
        pvPictures.decoder.postMessage({id: id, blob: blob, maxWidth: maxWidth, maxHeight: maxHeight});
      });
    },
    decodeHere: function (blob) {
      var straight = {premultiplyAlpha: 'none', colorSpaceConversion: 'none'};
      return createImageBitmap(blob, straight).catch(function () { return createImageBitmap(blob); });
    },
    startDecoder: function () {
      var failed = function (why) {
        if (pvPictures.decoderFailed) return;
        pvPictures.decoderFailed = true;
        err('IMAGE: no picture decoder worker (' + why + '); the page decodes the pictures itself');
        var waiting = pvPictures.decoding;
        pvPictures.decoding = {};
        Object.keys(waiting).forEach(function (id) {
          pvPictures.decodeHere(waiting[id].blob).then(waiting[id].resolve, waiting[id].reject);
        });
      };
      // The page may have started it already (Module.pvPictureDecoder), noting a failure to load.
      try {
        pvPictures.decoder = Module.pvPictureDecoder || new Worker('picture-decoder.js');
      } catch (e) {
        return failed(e && e.message ? e.message : e);
      }
      if (pvPictures.decoder.failed) return failed(pvPictures.decoder.failed);
      pvPictures.decoder.onerror = function (event) {
        event.preventDefault();
        failed(event.message || 'it could not be loaded');
      };
      pvPictures.decoder.onmessage = function (event) {
        var job = pvPictures.decoding[event.data.id];
        if (!job) { if (event.data.picture) pvPictures.closePicture(event.data.picture); return; }
        delete pvPictures.decoding[event.data.id];
        if (event.data.picture) job.resolve(event.data.picture); else job.reject(new Error(event.data.error));
      };
    },
    // Decoded pictures go up as textures a few milliseconds' worth per task, those a frame waits
    // for first: many arriving at once would otherwise hold the main thread for one long moment.
    uploads: [],
    uploadsScheduled: false,
    kUploadMsPerTask: 8,
    channel: null,
    queueUpload: function (path, entry, bitmap, waited, uploaded) {
      var item = {path: path, entry: entry, bitmap: bitmap, texture: 0, uploaded: uploaded};
      // Those a frame waits for first, behind one whose strips are going up already.
      var at = waited ? (pvPictures.uploads.length && pvPictures.uploads[0].texture ? 1 : 0) : pvPictures.uploads.length;
      pvPictures.uploads.splice(at, 0, item);
      if (pvPictures.uploadsScheduled) return;
      pvPictures.uploadsScheduled = true;
      if (!pvPictures.channel) {
        pvPictures.channel = new MessageChannel();
        pvPictures.channel.port1.onmessage = pvPictures.runUploads;
      }
      pvPictures.channel.port2.postMessage(0);
    },
    runUploads: function () {
      var started = performance.now();
      while (pvPictures.uploads.length && performance.now() - started < pvPictures.kUploadMsPerTask) {
        var item = pvPictures.uploads[0];
        if (pvPictures.entries[item.path] !== item.entry) {
          pvPictures.uploads.shift();
          pvPictures.closePicture(item.bitmap);  // forgotten meanwhile
          if (item.texture) {
            GLctx.deleteTexture(GL.textures[item.texture]);
            GL.textures[item.texture] = null;
          }
          item.uploaded();
          continue;
        }
        var done = true;
        try {
          done = pvPictures.uploadStep(item);
        } catch (e) {
          err('IMAGE: \'' + item.path + '\' cannot be uploaded (' + (e && e.message ? e.message : e) + ')');
          pvPictures.closePicture(item.bitmap);
          if (item.texture) {
            GLctx.deleteTexture(GL.textures[item.texture]);
            GL.textures[item.texture] = null;
            item.texture = 0;
          }
        }
        if (!done) continue;
        pvPictures.uploads.shift();
        item.entry.texture = item.texture || 0;
        item.entry.ready = true;
        item.uploaded();
      }
      if (pvPictures.uploads.length) pvPictures.channel.port2.postMessage(0);
      else pvPictures.uploadsScheduled = false;
    },
    pump: function () {
      while (!pvPictures.waitedFor && pvPictures.running < pvPictures.kAtOnceAhead && pvPictures.ahead.length) {
        var next = pvPictures.ahead.shift();
        if (!pvPictures.entries[next.path]) pvPictures.start(next.path, next.maxWidth, next.maxHeight, false);
      }
    },
  },

  // The texture of a picture: its name, 0 when it cannot be drawn, -1 while it is being decoded
  // (decoding starts at the first ask).
  pv_picture_texture__deps: ['$pvPictures'],
  pv_picture_texture: function (pathPtr, maxWidth, maxHeight) {
    var path = UTF8ToString(pathPtr), entry = pvPictures.entries[path];
    if (!entry) {
      pvPictures.start(path, maxWidth, maxHeight, true);
      entry = pvPictures.entries[path];
    }
    return entry.ready ? entry.texture : -1;
  },

  // Queues every picture of the folders (asset file paths, one a line; or pictures) for decoding ahead.
  pv_pictures_prefetch__deps: ['$pvPictures'],
  pv_pictures_prefetch: function (foldersPtr, maxWidth, maxHeight) {
    pvPictures.picturesIn(UTF8ToString(foldersPtr).split('\n')).forEach(function (path) {
      pvPictures.ahead.push({path: path, maxWidth: maxWidth, maxHeight: maxHeight});
    });
    pvPictures.pump();
  },

  // Drops every texture (the canvas grew: sharper copies are wanted).
  pv_pictures_forget__deps: ['$pvPictures'],
  pv_pictures_forget: function () {
    Object.keys(pvPictures.entries).forEach(function (path) {
      var name = pvPictures.entries[path].texture;
      if (name) {
        GLctx.deleteTexture(GL.textures[name]);
        GL.textures[name] = null;
      }
    });
    pvPictures.entries = {};
  },

  pv_pictures_frame_shown__deps: ['$pvPictures'],
  pv_pictures_frame_shown: function (complete) {
    pvPictures.lastFrameComplete = !!complete;
    Module.pvPictures = pvPictures;
  },
});
