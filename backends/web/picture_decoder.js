// The page's picture decoder, a worker of web_pictures.js: decodes one picture file (a Blob) and,
// for a canvas smaller than the picture, shrinks it to fit, both off the page's main thread
// (a browser shrinks a decoded picture on the thread that asks). Answers {id, picture} with the
// bitmap handed over, or {id, error}. A large picture comes as strips one below the other
// ({strips, width, height}): one upload of it would hold the page's main thread for long.
'use strict';
var kStripBytes = 1 << 20;
self.onmessage = function (event) {
  var job = event.data;
  // Straight alpha, the file's own colours: what WebGL is given on upload. A browser that takes
  // no options decodes premultiplied; WebGL undoes that on upload.
  var straight = {premultiplyAlpha: 'none', colorSpaceConversion: 'none'};
  var unpremultiplied = true;
  createImageBitmap(job.blob, straight).catch(function () {
    unpremultiplied = false;
    return createImageBitmap(job.blob);
  }).then(function (bitmap) {
    var factor = Math.min(1, job.maxWidth / bitmap.width, job.maxHeight / bitmap.height);
    if (factor >= 1) return bitmap;
    var smaller = createImageBitmap(bitmap, {premultiplyAlpha: 'none', colorSpaceConversion: 'none', resizeQuality: 'high',
                                             resizeWidth: Math.max(1, Math.round(bitmap.width * factor)),
                                             resizeHeight: Math.max(1, Math.round(bitmap.height * factor))});
    return smaller.then(function (s) { bitmap.close(); return s; }, function () { return bitmap; });
  }).then(function (bitmap) {
    var rows = Math.max(1, Math.floor(kStripBytes / (bitmap.width * 4)));
    if (!unpremultiplied || rows >= bitmap.height) return self.postMessage({id: job.id, picture: bitmap}, [bitmap]);
    var cuts = [];
    for (var y = 0; y < bitmap.height; y += rows) {
      cuts.push(createImageBitmap(bitmap, 0, y, bitmap.width, Math.min(rows, bitmap.height - y), straight));
    }
    return Promise.all(cuts).then(function (strips) {
      self.postMessage({id: job.id, picture: {strips: strips, width: bitmap.width, height: bitmap.height}}, strips);
      bitmap.close();
    });
  }).catch(function (e) {
    self.postMessage({id: job.id, error: e && e.message ? e.message : String(e)});
  });
};
