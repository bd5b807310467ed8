// The page's half of the game in the browser: where its files live, the copy of the
// player's folder to the browser's storage (one tab at a time), the reminders, and what a
// page owes its player: a word when the game has ended, quiet while hidden, a real keyboard.
var korvalisPage = typeof window === 'object' && typeof document === 'object';

// A notice over the game in its own colours: a line, and a button or two.
// Returns the notice's element; korvalisNotice.hide(element) takes it down.
function korvalisNotice(text, buttons, where) {
  var box = document.createElement('div');
  box.className = 'korvalis-notice';
  box.setAttribute('role', 'dialog');
  box.style.cssText = 'position:fixed;left:0;right:0;z-index:10;display:flex;flex-direction:column;' +
    'align-items:center;justify-content:center;gap:24px;padding:24px;box-sizing:border-box;text-align:center;' +
    'font:600 18px/1.4 "DejaVu Sans",sans-serif;color:#EAF2FF;' +
    (where === 'bottom' ? 'bottom:0;background:rgba(16,24,48,0.95);border-top:3px solid #2E5BFF;'
                        : 'top:0;bottom:0;background:rgba(3,5,13,0.92);');
  var line = document.createElement('div');
  line.className = 'korvalis-notice-text';
  line.textContent = text;
  line.style.maxWidth = '22em';
  box.appendChild(line);
  var row = document.createElement('div');
  row.style.cssText = 'display:flex;gap:16px;flex-wrap:wrap;justify-content:center';
  (buttons || []).forEach(function (b, i) {
    var button = document.createElement('button');
    button.type = 'button';
    button.textContent = b.text;
    button.className = 'korvalis-notice-button';
    button.style.cssText = 'font:700 18px "DejaVu Sans",sans-serif;letter-spacing:0.05em;color:#EAF2FF;' +
      'background:#0C1326;border:4px solid ' + (i === 0 ? '#00C2FF' : '#8FA3C8') + ';border-radius:18px;' +
      'padding:14px 24px;min-width:6em';
    button.addEventListener('click', function (e) { e.stopPropagation(); b.press(); });
    row.appendChild(button);
  });
  box.appendChild(row);
  ['touchstart', 'touchend', 'mousedown', 'mouseup'].forEach(function (type) {
    box.addEventListener(type, function (e) { e.stopPropagation(); });
  });
  document.body.appendChild(box);
  return box;
}
korvalisNotice.hide = function (box) { if (box && box.parentNode) box.parentNode.removeChild(box); };

// (The way back from the social sign-in is taken by the page itself, web/shell.html, before
// the game's files load; so is the check that the browser runs the game's code.)

// The level tables and the fonts come with the page; the player's folder is kept in
// the browser's storage (IndexedDB), read back before the game starts.
Module['arguments'] = Module['arguments'] || ['--data-root', '/data', '--data-dir', '/save'];
// ?trace: the run's trace in the page's memory (/trace.jsonl), for the browser test and
// for anyone debugging in the browser's console (Module.FS.readFile('/trace.jsonl', ...)).
// ?scene=N&autoplay: a screen of the game straight away, played by the bot (measuring, testing).
// ?seconds=N: the run ends after N seconds of play, as on the desktop.
if (typeof location !== 'undefined') {
  var query = new URLSearchParams(location.search);
  if (query.has('trace')) Module['arguments'].push('--trace', '/trace.jsonl');
  if (/^[0-9]{1,3}$/.test(query.get('scene') || '')) Module['arguments'].push('--scene', query.get('scene'));
  if (/^[0-9]{1,4}$/.test(query.get('seconds') || '')) Module['arguments'].push('--seconds', query.get('seconds'));
  if (query.has('autoplay')) Module['arguments'].push('--autoplay');
}

// One tab plays at a time. The tab that holds the lock "korvalis" (Web Locks; where
// those are missing, the tabs ask each other over a BroadcastChannel) plays and writes;
// another one says so and offers PLAY HERE, which hands the game over: the old tab stops,
// copies its last writes, lets go, and must load again before it may play. Each tab that
// starts playing raises a generation number kept beside the saved files, and a copy from
// a tab of an older generation is refused in the same transaction, so a stale tab can
// never overwrite newer progress.
Module['korvalisTab'] = (function () {
  var kGenerationKey = 'korvalis-generation';  // no timestamp: the file copy never sees it
  var kTakeOver = 'korvalisTakeOver';
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('korvalis') : null;
  var locks = typeof navigator === 'object' && navigator.locks && navigator.locks.request ? navigator.locks : null;
  var tab = {generation: 0, playing: false, started: false, stopped: false, notice: null};
  var letGo = null;  // ends the held lock
  var waitingForRelease = null;

  function generationOf(store, done) {
    var req = store.get(kGenerationKey);
    req.onsuccess = function () { done(req.result && req.result.generation || 0); };
    req.onerror = function () { done(0); };
  }
  // The next generation is this tab's, written before the tab reads the saved files.
  function raiseGeneration(done) {
    if (typeof IDBFS === 'undefined') return done();
    IDBFS.getDB('/save', function (err, db) {
      if (err) return done();
      var tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      var store = tx.objectStore(IDBFS.DB_STORE_NAME);
      generationOf(store, function (g) {
        tab.generation = g + 1;
        store.put({generation: tab.generation}, kGenerationKey);
      });
      tx.oncomplete = function () { done(); };
      tx.onerror = tx.onabort = function () { done(); };
    });
  }
  // Every copy to the browser's storage first reads the generation in its own transaction
  // and is called off when a newer tab has raised it. (The file system is there from the
  // run's start on, not yet when this script runs.)
  function guardCopies() {
    var reconcile = IDBFS.reconcile;
    IDBFS.reconcile = function (src, dst, callback) {
      if (dst.type !== 'remote') return reconcile(src, dst, callback);
      var db = dst.db, open = db.transaction, finished = false, refused = false;
      var finish = function (err) {
        db.transaction = open;
        if (!finished) { finished = true; callback(err); }
      };
      db.transaction = function (stores, mode) {
        db.transaction = open;
        var tx = open.call(db, stores, mode);
        generationOf(tx.objectStore(IDBFS.DB_STORE_NAME), function (g) {
          if (g > tab.generation) { refused = true; tx.abort(); }
        });
        tx.addEventListener('abort', function () {
          finish(refused ? new Error('a newer tab plays the game') : (tx.error || new Error('the copy was called off')));
          if (refused) stop();
        });
        return tx;
      };
      reconcile(src, dst, finish);
    };
  }

  function showBusy() {
    if (tab.notice) return;
    ['status', 'loading'].forEach(function (id) {
      var e = document.getElementById(id);
      if (e) e.style.display = 'none';
    });
    tab.notice = korvalisNotice('Korvalis is open in another tab', [{text: 'PLAY HERE', press: playHere}]);
    tab.notice.id = 'korvalis-other-tab';
    tab.notice.setAttribute('aria-label', 'Korvalis is open in another tab \u2014 PLAY HERE');
  }
  function playHere() {
    korvalisNotice.hide(tab.notice);
    tab.notice = null;
    if (tab.started) {
      // What this tab holds in memory may be older than what the other tab saved.
      try { sessionStorage.setItem(kTakeOver, '1'); } catch (e) {}
      location.reload();
      return;
    }
    takeOver();
  }
  function post(message) { if (channel) channel.postMessage(message); }
  function takeOver() {
    post({type: 'hand-over'});
    if (locks) locks.request('korvalis', hold);
    else { waitingForRelease = begin; setTimeout(function () { if (waitingForRelease) { waitingForRelease = null; begin(); } }, 1500); }
  }
  function hold() {
    begin();
    return new Promise(function (release) { letGo = release; });
  }
  var onStart = null;
  function begin() {
    tab.playing = true;
    raiseGeneration(function () { if (onStart) onStart(); });
  }
  // This tab stops: no more frames, sound or writes; its last writes are copied, then it lets go.
  function stop() {
    if (tab.stopped) return;
    tab.stopped = true;
    tab.playing = false;
    if (Module['pauseMainLoop']) Module['pauseMainLoop']();
    var sdl = Module['SDL2'];
    if (sdl && sdl.audioContext && sdl.audioContext.suspend) sdl.audioContext.suspend();
    var done = function () {
      if (letGo) { letGo(); letGo = null; }
      post({type: 'released'});
    };
    if (Module['korvalisPersist']) Module['korvalisPersist'].last(done); else done();
    showBusy();
  }
  if (channel) {
    channel.onmessage = function (e) {
      var m = e.data || {};
      if (m.type === 'hand-over' && tab.playing) stop();
      else if (m.type === 'ask' && tab.playing) post({type: 'mine'});
      else if (m.type === 'mine' && asking) { asking = false; showBusy(); }
      else if (m.type === 'released' && waitingForRelease) { var go = waitingForRelease; waitingForRelease = null; go(); }
    };
  }
  var asking = false;
  // Calls `start` once this tab may play.
  tab.claim = function (start) {
    guardCopies();
    onStart = function () { tab.started = true; start(); };
    var takeOverNow = false;
    try { takeOverNow = sessionStorage.getItem(kTakeOver) === '1'; sessionStorage.removeItem(kTakeOver); } catch (e) {}
    if (takeOverNow) return takeOver();
    if (locks) {
      locks.request('korvalis', {ifAvailable: true}, function (lock) {
        if (!lock) { showBusy(); return; }
        return hold();
      });
    } else if (channel) {
      asking = true;
      post({type: 'ask'});
      setTimeout(function () { if (asking) { asking = false; begin(); } }, 300);
    } else {
      begin();
    }
  };
  tab.mayWrite = function () { return tab.playing && !tab.stopped; };
  return tab;
})();

Module['preRun'] = (Module['preRun'] || []).concat([function () {
  if (typeof IDBFS === 'undefined' || typeof indexedDB === 'undefined') return;
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('korvalis-save');
  Module['korvalisTab'].claim(function () {
    FS.syncfs(true, function (err) {
      if (err) console.error('korvalis: the saved progress could not be read: ' + err);
      removeRunDependency('korvalis-save');
    });
  });
}]);

// Called after every committed write. One copy runs at a time; writes that come in
// meanwhile are copied by one more run when it ends. A copy is one transaction of the
// browser's storage, so a closed tab keeps the last copy whole. A tab that has handed
// the game over writes nothing more.
Module['korvalisSaved'] = 0;
Module['korvalisRefused'] = 0;
Module['korvalisPersist'] = (function () {
  var busy = false, again = false, waiting = [];
  function settle() {
    if (busy) return;
    waiting.splice(0).forEach(function (f) { f(); });
  }
  function copy(force) {
    if (typeof IDBFS === 'undefined' || typeof indexedDB === 'undefined') return settle();
    if (!force && !Module['korvalisTab'].mayWrite()) return settle();
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) {
        Module['korvalisRefused']++;
        console.error('korvalis: progress not copied to the browser\'s storage: ' + err);
      } else Module['korvalisSaved']++;
      if (again) { again = false; copy(force); } else settle();
    });
  }
  var persist = function () { copy(false); };
  // The last copy of a tab that stops: whatever it committed, then `done`.
  persist.last = function (done) {
    waiting.push(done);
    if (busy) { again = true; return; }
    if (typeof IDBFS === 'undefined') return settle();
    busy = true;
    FS.syncfs(false, function () { busy = false; if (again) { again = false; copy(true); } else settle(); });
  };
  return persist;
})();

// The game has ended (a run with --seconds, a finished campaign, an error): the page
// says so and offers to start again, instead of standing still.
Module['korvalisEnded'] = function (code) {
  if (!korvalisPage || document.getElementById('korvalis-ended')) return;
  if (document.fullscreenElement && document.exitFullscreen) document.exitFullscreen().catch(function () {});
  var sdl = Module['SDL2'];
  if (sdl && sdl.audioContext && sdl.audioContext.suspend) sdl.audioContext.suspend();
  korvalisNotice(code ? 'Korvalis has stopped.' : 'Korvalis has ended.',
                 [{text: 'START AGAIN', press: function () { location.reload(); }}]).id = 'korvalis-ended';
};
Module['onAbort'] = function () { Module['korvalisEnded'](1); };

// Quiet while the page is hidden: no frames and no sound (a level pauses itself), both back on return.
if (korvalisPage) {
  document.addEventListener('visibilitychange', function () {
    var sdl = Module['SDL2'];
    var audio = sdl && sdl.audioContext;
    if (document.hidden) {
      Module['korvalisWasHidden'] = true;
      if (Module['pauseMainLoop']) Module['pauseMainLoop']();
      if (audio && audio.suspend) audio.suspend();
    } else if (!Module['korvalisTab'].stopped && !document.getElementById('korvalis-ended')) {
      if (Module['resumeMainLoop']) Module['resumeMainLoop']();
      if (audio && audio.resume) audio.resume();
    }
  });
}

// Reminders through the browser's notifications. The permission is asked only when the
// player does something a reminder serves (the game calls offer with the reason), and
// the page says why first. A reminder due later waits in the open page; closing the
// page drops it, and one that falls due without the permission is not shown.
Module['korvalisReminders'] = (function () {
  var next = 1, timers = new Map(), states = new Map(), shown = [], offered = null;
  var kMaxDelayMs = 2147483647;  // the longest a timer waits
  var kDeclined = 'korvalisRemindersDeclined';
  function permission() { return typeof Notification === 'undefined' ? 'denied' : Notification.permission; }
  return {
    schedule: function (title, text, delayMs) {
      if (permission() === 'denied') return 0;
      var id = next++;
      states.set(id, 1);
      timers.set(id, setTimeout(function () {
        timers.delete(id);
        states.set(id, 2);
        if (permission() !== 'granted') return;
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
    // The player did something a reminder serves: the reason, and a choice.
    offer: function (why) {
      if (!korvalisPage || permission() !== 'default' || offered) return;
      try { if (localStorage.getItem(kDeclined)) return; } catch (e) {}
      var close = function () { korvalisNotice.hide(offered); };
      offered = korvalisNotice(why, [
        {text: 'ALLOW', press: function () {
          close();
          try { Notification.requestPermission().catch(function () {}); } catch (e) {}
        }},
        {text: 'NOT NOW', press: function () {
          close();
          try { localStorage.setItem(kDeclined, '1'); } catch (e) {}
        }},
      ], 'bottom');
      offered.id = 'korvalis-reminder-offer';
    },
  };
})();

// The real text boxes behind the game's entry fields (PageKeyboard in the game). The game
// shows where its fields are each time they change; a tap on one focuses its box inside
// the tap, so a phone opens its keyboard, and what is typed (keys or the input method's
// text) goes back to the game. Keys typed in a box stay out of the game's own keyboard.
Module['korvalisKeyboard'] = (function () {
  var fields = [], boxes = {}, events = [], wasFocused = {}, form = null;
  function picture() {
    var canvas = document.getElementById('canvas');
    var r = canvas.getBoundingClientRect();
    var w = Math.min(r.width, r.height * 9 / 16), h = w * 16 / 9;
    return {x: r.left + (r.width - w) / 2, y: r.top + (r.height - h) / 2, w: w, h: h};
  }
  function boxFor(f) {
    var box = boxes[f.field];
    if (!box) {
      if (!form) {
        form = document.createElement('form');
        form.id = 'korvalis-fields';
        form.setAttribute('autocomplete', 'on');
        form.addEventListener('submit', function (e) { e.preventDefault(); });
        document.body.appendChild(form);
      }
      box = document.createElement('input');
      box.name = box.id = 'korvalis-' + f.field;
      box.dataset.field = f.field;
      box.setAttribute('autocapitalize', 'off');
      box.setAttribute('autocorrect', 'off');
      box.spellcheck = false;
      // Seen by the browser (so it focuses and fills it), not by the player: the game draws the field.
      box.style.cssText = 'position:fixed;opacity:0;font-size:16px;border:0;padding:0;margin:0;' +
        'background:transparent;color:transparent;caret-color:transparent;pointer-events:none;z-index:-1';
      ['keydown', 'keypress', 'keyup'].forEach(function (type) {
        box.addEventListener(type, function (e) {
          e.stopPropagation();  // the game's own keyboard does not type it a second time
          if (type !== 'keydown') return;
          if (e.key === 'Enter') { e.preventDefault(); enter(box.dataset.field); }
          else if (e.key === 'Escape') { e.preventDefault(); box.blur(); }
        });
      });
      box.addEventListener('input', function () { events.push({field: box.dataset.field, value: box.value}); });
      box.addEventListener('blur', function () {
        if (box.dataset.moving) { delete box.dataset.moving; return; }
        events.push({field: box.dataset.field, left: true});
      });
      form.appendChild(box);
      boxes[f.field] = box;
    }
    box.type = f.type;
    box.setAttribute('autocomplete', f.autocomplete);
    box.setAttribute('enterkeyhint', f.enterHint);
    if (f.type === 'email') box.setAttribute('inputmode', 'email'); else box.removeAttribute('inputmode');
    var p = picture();
    box.style.left = (p.x + f.left * p.w) + 'px';
    box.style.top = (p.y + f.top * p.h) + 'px';
    box.style.width = Math.max(1, (f.right - f.left) * p.w) + 'px';
    box.style.height = Math.max(1, (f.bottom - f.top) * p.h) + 'px';
    return box;
  }
  function fieldNamed(name) {
    for (var i = 0; i < fields.length; i++) if (fields[i].field === name) return fields[i];
    return null;
  }
  function focusBox(f) {
    var box = boxFor(f);
    if (box.value !== f.text) box.value = f.text;
    if (document.activeElement !== box) {
      var from = document.activeElement;
      if (from && from.dataset && from.dataset.field) from.dataset.moving = '1';
      box.focus({preventScroll: true});
      if (from && from.dataset && from.dataset.moving && document.activeElement !== box) delete from.dataset.moving;
    }
    return box;
  }
  function enter(name) {
    var f = fieldNamed(name), next = f && f.next ? fieldNamed(f.next) : null;
    if (next) {
      focusBox(next);
      events.push({field: next.field, focus: true});
    } else {
      events.push({field: name, enter: true});
      if (boxes[name]) { boxes[name].dataset.moving = '1'; boxes[name].blur(); delete boxes[name].dataset.moving; }
    }
  }
  // A tap (its end, still inside the gesture) on a field focuses that field's box; a tap
  // anywhere else lets the box go.
  function tapped(x, y) {
    var p = picture();
    for (var i = 0; i < fields.length; i++) {
      var f = fields[i];
      if (x >= p.x + f.left * p.w && x <= p.x + f.right * p.w && y >= p.y + f.top * p.h && y <= p.y + f.bottom * p.h) {
        focusBox(f);
        return;
      }
    }
    var active = document.activeElement;
    if (active && active.dataset && active.dataset.field) active.blur();
  }
  if (korvalisPage) {
    document.addEventListener('touchend', function (e) {
      if (e.target.id !== 'canvas' || !e.changedTouches.length) return;
      var t = e.changedTouches[0];
      tapped(t.clientX, t.clientY);
    }, true);
    document.addEventListener('mouseup', function (e) {
      if (e.target.id === 'canvas') tapped(e.clientX, e.clientY);
    }, true);
  }
  return {
    // The fields on screen, from the game: where they are, their kind and text, which has the keyboard.
    show: function (json) {
      try { fields = JSON.parse(json); } catch (e) { fields = []; }
      var seen = {};
      fields.forEach(function (f) {
        seen[f.field] = true;
        var box = boxFor(f);
        if (box.value !== f.text) box.value = f.text;  // the game changed it (a cleared password)
        if (f.focused && !wasFocused[f.field] && document.activeElement !== box) focusBox(f);
        if (!f.focused && wasFocused[f.field] && document.activeElement === box) {
          box.dataset.moving = '1'; box.blur(); delete box.dataset.moving;
        }
        wasFocused[f.field] = f.focused;
      });
      Object.keys(boxes).forEach(function (name) {
        if (seen[name]) return;
        wasFocused[name] = false;
        if (document.activeElement === boxes[name]) { boxes[name].dataset.moving = '1'; boxes[name].blur(); delete boxes[name].dataset.moving; }
        boxes[name].style.left = '-1000px';
      });
    },
    // What was typed since the last frame.
    take: function () {
      if (!events.length) return '';
      return JSON.stringify(events.splice(0));
    },
  };
})();
