// The page side of WebRenderer's pictures (emcc --js-library): the browser decodes each file
// itself, off the main thread (createImageBitmap), shrinks it to the canvas when the canvas is
// smaller, and it goes up as a WebGL texture as soon as it is ready. A picture shipped as WebP
// ("x.webp" beside the asked-for "x.png") is read from there.

mergeInto(LibraryManager.library, {
  $pvPictures__deps: ['$GL', '$FS'],
  $pvPictures: {
    entries: {},  // asset file path -> {texture: WebGL texture name, 0 when it cannot be drawn; ready}
    lastFrameComplete: false,  // whether the last frame was drawn whole (the page's checks read it)

    fileOf: function (path) {
      var webp = path.replace(/\.png$/, '.webp');
      return webp !== path && FS.analyzePath(webp).exists ? webp : path;
    },
    upload: function (bitmap) {
      var gl = GLctx, texture = gl.createTexture(), name = GL.getNewId(GL.textures);
      texture.name = name;
      GL.textures[name] = texture;
      gl.bindTexture(gl.TEXTURE_2D, texture);
      // Pictures of any size: no mipmaps, clamped edges (what WebGL 1 allows for them).
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
      gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
      gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, bitmap);
      bitmap.close();
      return name;
    },
    // Starts decoding one picture for a canvas of maxWidth x maxHeight; its entry is ready once
    // the texture is up (or the file has failed, with one log line).
    start: function (path, maxWidth, maxHeight) {
      var entry = {texture: 0, ready: false};
      pvPictures.entries[path] = entry;
      var file = pvPictures.fileOf(path), bytes;
      try {
        bytes = FS.readFile(file);
      } catch (e) {
        err('IMAGE: cannot open \'' + path + '\'');
        entry.ready = true;
        return;
      }
      var straight = {premultiplyAlpha: 'none', colorSpaceConversion: 'none'};
      var blob = new Blob([bytes], {type: /\.webp$/.test(file) ? 'image/webp' : 'image/png'});
      createImageBitmap(blob, straight).then(function (bitmap) {
        var factor = Math.min(1, maxWidth / bitmap.width, maxHeight / bitmap.height);
        if (factor >= 1) return bitmap;
        var smaller = createImageBitmap(bitmap, {premultiplyAlpha: 'none', colorSpaceConversion: 'none',
                                                 resizeQuality: 'high',
                                                 resizeWidth: Math.max(1, Math.round(bitmap.width * factor)),
                                                 resizeHeight: Math.max(1, Math.round(bitmap.height * factor))});
        return smaller.then(function (s) { bitmap.close(); return s; });
      }).then(function (bitmap) {
        if (pvPictures.entries[path] !== entry) { bitmap.close(); return; }  // forgotten meanwhile
        entry.texture = pvPictures.upload(bitmap);
        entry.ready = true;
      }).catch(function (e) {
        if (pvPictures.entries[path] !== entry) return;
        err('IMAGE: \'' + path + '\' cannot be decoded (' + (e && e.message ? e.message : e) + ')');
        entry.ready = true;
      });
    },
  },

  // The texture of a picture: its name, 0 when it cannot be drawn, -1 while it is being decoded
  // (decoding starts at the first ask).
  pv_picture_texture__deps: ['$pvPictures'],
  pv_picture_texture: function (pathPtr, maxWidth, maxHeight) {
    var path = UTF8ToString(pathPtr), entry = pvPictures.entries[path];
    if (!entry) {
      pvPictures.start(path, maxWidth, maxHeight);
      entry = pvPictures.entries[path];
    }
    return entry.ready ? entry.texture : -1;
  },

  // Starts decoding a picture ahead of its first frame.
  pv_picture_prepare__deps: ['$pvPictures'],
  pv_picture_prepare: function (pathPtr, maxWidth, maxHeight) {
    var path = UTF8ToString(pathPtr);
    if (!pvPictures.entries[path]) pvPictures.start(path, maxWidth, maxHeight);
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
