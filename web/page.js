// The page's half of the game in the browser: where its files live, the copy of the
// player's folder to the browser's storage, and the reminders.

// (The way back from the social sign-in is taken by the page itself, web/shell.html, before
// the game's files load.)

// The level tables and the fonts come with the page; the player's folder is kept in
// the browser's storage (IndexedDB), read back before the game starts.
Module['arguments'] = Module['arguments'] || ['--data-root', '/data', '--data-dir', '/save'];
// ?trace: the run's trace in the page's memory (/trace.jsonl), for the browser test and
// for anyone debugging in the browser's console (Module.FS.readFile('/trace.jsonl', ...)).
// ?scene=N&autoplay: a screen of the game straight away, played by the bot (measuring, testing).
if (typeof location !== 'undefined') {
  var query = new URLSearchParams(location.search);
  if (query.has('trace')) Module['arguments'].push('--trace', '/trace.jsonl');
  if (/^[0-9]{1,3}$/.test(query.get('scene') || '')) Module['arguments'].push('--scene', query.get('scene'));
  if (query.has('autoplay')) Module['arguments'].push('--autoplay');
}
Module['preRun'] = (Module['preRun'] || []).concat([function () {
  if (typeof IDBFS === 'undefined' || typeof indexedDB === 'undefined') return;
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('korvalis-save');
  FS.syncfs(true, function (err) {
    if (err) console.error('korvalis: the saved progress could not be read: ' + err);
    removeRunDependency('korvalis-save');
  });
}]);

// Called after every committed write. One copy runs at a time; writes that come in
// meanwhile are copied by one more run when it ends. A copy is one transaction of the
// browser's storage, so a closed tab keeps the last copy whole.
Module['korvalisSaved'] = 0;
Module['korvalisPersist'] = (function () {
  var busy = false, again = false;
  return function persist() {
    if (typeof IDBFS === 'undefined' || typeof indexedDB === 'undefined') return;
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.error('korvalis: progress not copied to the browser\'s storage: ' + err);
      else Module['korvalisSaved']++;
      if (again) { again = false; persist(); }
    });
  };
})();

// Reminders through the browser's notifications, once the player allows them.
// A reminder due later waits in the open page; closing the page drops it.
Module['korvalisReminders'] = (function () {
  var next = 1, timers = new Map(), states = new Map(), shown = [];
  var kMaxDelayMs = 2147483647;  // the longest a timer waits
  function allowed() {
    if (typeof Notification === 'undefined') return false;
    if (Notification.permission === 'default') Notification.requestPermission().catch(function () {});
    return Notification.permission === 'granted';
  }
  return {
    schedule: function (title, text, delayMs) {
      if (!allowed()) return 0;
      var id = next++;
      states.set(id, 1);
      timers.set(id, setTimeout(function () {
        timers.delete(id);
        states.set(id, 2);
        try { shown.push(new Notification(title, { body: text })); } catch (e) {}
      }, Math.min(Math.max(0, delayMs), kMaxDelayMs)));
      return id;
    },
    state: function (id) { return states.get(id) || 0; },
    cancel: function (id) {
      if (timers.has(id)) { clearTimeout(timers.get(id)); timers.delete(id); }
      states.delete(id);
    },
    closeShown: function () { shown.splice(0).forEach(function (n) { n.close(); }); },
  };
})();
