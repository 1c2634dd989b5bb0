// The page's picture decoder, a worker of web_pictures.js: decodes one picture file (a Blob) and,
// for a canvas smaller than the picture, shrinks it to fit, both off the page's main thread
// (a browser shrinks a decoded picture on the thread that asks). Answers {id, bitmap} with the
// bitmap handed over, or {id, error}.
'use strict';
self.onmessage = function (event) {
  var job = event.data;
  // Straight alpha, the file's own colours: what WebGL is given on upload. A browser that takes
  // no options decodes premultiplied; WebGL undoes that on upload.
  var straight = {premultiplyAlpha: 'none', colorSpaceConversion: 'none'};
  createImageBitmap(job.blob, straight).catch(function () { return createImageBitmap(job.blob); }).then(function (bitmap) {
    var factor = Math.min(1, job.maxWidth / bitmap.width, job.maxHeight / bitmap.height);
    if (factor >= 1) return bitmap;
    var smaller = createImageBitmap(bitmap, {premultiplyAlpha: 'none', colorSpaceConversion: 'none', resizeQuality: 'high',
                                             resizeWidth: Math.max(1, Math.round(bitmap.width * factor)),
                                             resizeHeight: Math.max(1, Math.round(bitmap.height * factor))});
    return smaller.then(function (s) { bitmap.close(); return s; }, function () { return bitmap; });
  }).then(function (bitmap) {
    self.postMessage({id: job.id, bitmap: bitmap}, [bitmap]);
  }, function (e) {
    self.postMessage({id: job.id, error: e && e.message ? e.message : String(e)});
  });
};
