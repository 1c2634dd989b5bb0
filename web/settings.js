// The page's settings card, as the desktop's: music and effects volume, vibration on bounces and
// goals, full screen, and the About section. The choices are kept in the page's storage and
// handed to the game when it starts (it calls pvSettings.attach) and on every change; the game
// waits while the card is up. Also the iPhone's "Add to Home Screen" hint, where the browser
// offers no install prompt of its own.
(function () {
  'use strict';
  var kKept = 'pondervale.settings';
  var kHintGone = 'pondervale.ios-install-dismissed';
  var canVibrate = typeof navigator.vibrate === 'function';
  var game = null;  // the program's Module, once it has started

  function storage(read) {
    try {
      return read(window.localStorage);
    } catch (e) {  // storage turned off: the choices last as long as the page
      return null;
    }
  }

  // A damaged or missing record gives the defaults; a value out of range is brought into it.
  function load() {
    var settings = {music: 1, effects: 1, haptics: canVibrate};
    var text = storage(function (s) { return s.getItem(kKept); });
    if (!text) return settings;
    var kept;
    try {
      kept = JSON.parse(text);
    } catch (e) {
      kept = null;
    }
    if (!kept || typeof kept !== 'object') {
      console.warn('SETTINGS: the kept settings are damaged; using the defaults');
      return settings;
    }
    var volume = function (v, otherwise) { return typeof v === 'number' && isFinite(v) ? Math.min(1, Math.max(0, v)) : otherwise; };
    settings.music = volume(kept.music, settings.music);
    settings.effects = volume(kept.effects, settings.effects);
    if (typeof kept.haptics === 'boolean') settings.haptics = kept.haptics && canVibrate;
    return settings;
  }
  var settings = load();

  function apply() {
    if (!game) return;
    game._pv_set_volumes(settings.music, settings.effects);
    game._pv_set_haptics(settings.haptics ? 1 : 0);
  }
  function changed() {
    apply();
    storage(function (s) { s.setItem(kKept, JSON.stringify(settings)); });
  }

  var card = document.getElementById('settings');
  var opener = document.getElementById('settings-open');
  var sliders = {music: document.getElementById('music'), effects: document.getElementById('effects')};
  var haptics = document.getElementById('haptics');
  var fullscreen = document.getElementById('fullscreen');

  Object.keys(sliders).forEach(function (name) {
    var slider = sliders[name], shown = document.getElementById(name + '-value');
    var show = function () {
      shown.textContent = slider.value + '%';
      slider.setAttribute('aria-valuetext', slider.value + '%');
    };
    slider.value = Math.round(settings[name] * 100);
    show();
    slider.addEventListener('input', function () {
      settings[name] = Number(slider.value) / 100;
      show();
      changed();
    });
  });

  haptics.checked = settings.haptics;
  haptics.disabled = !canVibrate;
  document.getElementById('haptics-none').hidden = canVibrate;
  haptics.addEventListener('change', function () {
    settings.haptics = haptics.checked;
    changed();
  });

  // Full screen, with the picture held upright where the browser lets a page lock it (most
  // refuse outside full screen, some always: then it turns with the phone, as before).
  var root = document.documentElement;
  var enter = root.requestFullscreen || root.webkitRequestFullscreen;
  var fullscreenNow = function () { return !!(document.fullscreenElement || document.webkitFullscreenElement); };
  fullscreen.hidden = !enter || document.fullscreenEnabled === false;
  var showFullscreen = function () { fullscreen.setAttribute('aria-pressed', String(fullscreenNow())); };
  document.addEventListener('fullscreenchange', showFullscreen);
  document.addEventListener('webkitfullscreenchange', showFullscreen);
  fullscreen.addEventListener('click', function () {
    if (fullscreenNow()) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      return;
    }
    Promise.resolve(enter.call(root, {navigationUI: 'hide'})).then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('portrait');
    }).catch(function () { /* refused: the page stays as it is */ });
  });

  // The game waits while the card is up, and the card keeps its keys: the game's own (Escape as
  // the back key, the arrows, Space and Enter) would otherwise reach it as well. Outside it, Enter
  // and Space on one of the page's buttons press that button, not the game's.
  var closedByEscape = false;
  var pressesControl = function (event) {
    return (event.key === 'Enter' || event.key === ' ') && /^(BUTTON|SUMMARY|INPUT)$/.test(event.target.tagName);
  };
  var showCard = function (up) { if (game) game._pv_settings_shown(up ? 1 : 0); };
  opener.addEventListener('click', function () {
    card.showModal();
    showCard(true);
  });
  card.addEventListener('close', function () { showCard(false); });
  card.addEventListener('cancel', function () { closedByEscape = true; });
  ['keydown', 'keyup'].forEach(function (name) {
    window.addEventListener(name, function (event) {
      if (card.open || pressesControl(event)) {
        event.stopPropagation();
      } else if (closedByEscape && event.key === 'Escape') {
        if (name === 'keyup') closedByEscape = false;  // the release of the key that closed it
        event.stopPropagation();
      }
    }, true);
  });
  // The back gesture closes the card, as Escape does; the game's entry in the history is put back.
  window.addEventListener('popstate', function (event) {
    if (!card.open || !game || game.pvEnded) return;
    event.stopImmediatePropagation();
    history.pushState({pondervale: true}, '');
    card.close();
  });

  // iPhones and iPads install a page only through the share menu, and say nothing of it.
  var hint = document.getElementById('ios-install');
  var apple = /iPhone|iPad|iPod/.test(navigator.userAgent) || (navigator.platform === 'MacIntel' && navigator.maxTouchPoints > 1);
  var standalone = navigator.standalone === true || window.matchMedia('(display-mode: standalone)').matches;
  hint.hidden = !apple || standalone || storage(function (s) { return s.getItem(kHintGone); }) === '1';
  document.getElementById('ios-install-close').addEventListener('click', function () {
    hint.hidden = true;
    storage(function (s) { s.setItem(kHintGone, '1'); });
  });

  window.pvSettings = {
    attach: function () {
      game = window.Module;
      apply();
      if (card.open) showCard(true);
    },
  };
})();
