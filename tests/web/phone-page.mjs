// The page as a phone's app, in headless Chromium as a phone held upright (390 x 844 at
// three device pixels a point, touch): a browser too old is told so; one tab plays at a
// time and a stale tab can overwrite nothing; the e-mail and password fields take the
// phone keyboard's text (CDP's Input.insertText, as an input method delivers it) and Enter
// signs in; no EXIT, Esc goes back or pauses, a run that ends says so; a hidden page stands
// still and silent and its level waits paused; the notification permission is asked only
// with a reason; two thumbs in turn both tap.
// Usage: node phone-page.mjs BASE-URL [CHROMIUM]   (KORVALIS_TEST_EMAIL and _PASSWORD: an account there)
import puppeteer from 'puppeteer-core';

const base = process.argv[2];
const chromium = process.argv[3] || '/usr/bin/chromium';
if (!base) {
  console.error('usage: node phone-page.mjs BASE-URL [CHROMIUM]');
  process.exit(2);
}

// Where the game's buttons are, as fractions of its portrait picture (1080 x 1920).
const kAccount = [284 / 1080, 1560 / 1920];
const kEmailField = [0.5, 480 / 1920];
const kPasswordField = [0.5, 640 / 1920];
const kAccountTitle = [0.5, 260 / 1920];
const kCredits = [0.5, 1200 / 1920];
const kWhereExitWas = [0.5, 1380 / 1920];
const kHub = 1, kEarthLevel = 9, kMainMenu = 44;

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures.push(what);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--autoplay-policy=no-user-gesture-required'],
});

// A phone's page in a browser context of its own (its own storage) unless one is given.
async function phone(context) {
  const page = await (context || await browser.createBrowserContext()).newPage();
  await page.emulate({
    viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile korvalis-test',
  });
  page.on('pageerror', (e) => console.log('page error: ' + e.message));
  const cdp = await page.createCDPSession();
  const events = async () => (await page.evaluate(() => {
    try { return Module.FS.readFile('/trace.jsonl', { encoding: 'utf8' }); } catch (e) { return ''; }
  })).split('\n').filter(Boolean).map((l) => JSON.parse(l));
  const waitFor = async (what, test, seconds) => {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      if (await test()) return true;
      await sleep(100);
    }
    console.log(`gave up waiting for ${what}`);
    return false;
  };
  // A point of the game's letterboxed 9:16 picture, in the page's points.
  const at = async ([fx, fy]) => {
    const b = await page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { x: r.x, y: r.y, w: r.width, h: r.height };
    });
    const w = Math.min(b.w, (b.h * 9) / 16), h = (w * 16) / 9;
    return { x: b.x + (b.w - w) / 2 + fx * w, y: b.y + (b.h - h) / 2 + fy * h };
  };
  // Fingers on the glass: touchPoints are all the fingers down after the change.
  const fingers = new Map();
  const touch = async () => {
    const points = [...fingers.values()];
    await cdp.send('Input.dispatchTouchEvent', { type: points.length ? (touch.started ? 'touchMove' : 'touchStart') : 'touchEnd', touchPoints: points });
    touch.started = points.length > 0;
  };
  const fingerDown = async (id, where) => {
    const p = await at(where);
    const first = fingers.size === 0;
    fingers.set(id, { x: p.x, y: p.y, id });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [...fingers.values()] });
    touch.started = true;
    if (first) await sleep(16);
  };
  const fingerUp = async (id) => {
    fingers.delete(id);
    await touch();
  };
  const tap = async (where) => {
    await fingerDown(99, where);
    await sleep(120);  // a finger rests a moment on the glass
    await fingerUp(99);
    await sleep(400);
  };
  // The picture moves (the menu's asteroids, a level's attackers) between two looks.
  const moving = async () => {
    const a = await page.screenshot({ encoding: 'base64' });
    await sleep(600);
    const b = await page.screenshot({ encoding: 'base64' });
    return a !== b;
  };
  const started = () => waitFor('the game to start', () => page.evaluate(() => !!(window.Module && Module.calledRun)), 30);
  const count = async (ev, name) => (await events()).filter((e) => e.ev === ev && (!name || e.name === name)).length;
  const focused = () => page.evaluate(() => {
    const e = document.activeElement;
    return e && e.tagName === 'INPUT' ? { type: e.type, autocomplete: e.getAttribute('autocomplete'), field: e.dataset.field } : null;
  });
  const key = async (k, code) => {
    await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key: k, code, windowsVirtualKeyCode: code === 'Enter' ? 13 : code === 'Escape' ? 27 : 8 });
    if (k === 'Enter') await cdp.send('Input.dispatchKeyEvent', { type: 'char', text: '\r', key: k, code });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: k, code, windowsVirtualKeyCode: code === 'Enter' ? 13 : code === 'Escape' ? 27 : 8 });
  };
  return { page, cdp, events, waitFor, at, tap, fingerDown, fingerUp, moving, started, count, focused, key };
}
const play = (scene, extra = '') => `${base}/play/korvalis.html?trace&scene=${scene}${extra}`;

try {
  // A browser without WebAssembly tail calls: a clear word, and no game bytes fetched.
  {
    const p = await phone();
    await p.page.evaluateOnNewDocument(() => {
      const validate = WebAssembly.validate;
      WebAssembly.validate = (bytes) => (bytes.byteLength || bytes.length) < 64 ? false : validate.call(WebAssembly, bytes);
    });
    let wasm = 0;
    p.page.on('request', (r) => { if (r.url().endsWith('.wasm')) wasm++; });
    await p.page.goto(play(kMainMenu), { waitUntil: 'load' });
    const said = await p.waitFor('the word on old browsers', () => p.page.evaluate(() => {
      const n = document.getElementById('korvalis-unsupported');
      return n ? n.textContent : '';
    }), 10);
    const text = await p.page.evaluate(() => (document.getElementById('korvalis-unsupported') || {}).textContent || '');
    check(said && /Chrome or Edge 112/.test(text) && /Firefox 121/.test(text) && /Safari 18\.2/.test(text),
          `a browser without tail calls is told the versions that play ("${text}")`);
    await sleep(1000);
    check(wasm === 0, `and the game's code is not fetched (${wasm} requests)`);
    await p.page.browserContext().close();
  }

  // Two tabs of one browser: the second waits, PLAY HERE hands the game over, the stale
  // tab writes nothing and loads what the other saved before it plays again. With the Web
  // Locks API, and without it (a page over plain http on the local network has none).
  for (const locks of [true, false]) {
    const how = locks ? 'with Web Locks' : 'over a BroadcastChannel';
    const context = await browser.createBrowserContext();
    const tab = async () => {
      const p = await phone(context);
      if (!locks) await p.page.evaluateOnNewDocument(() => Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined }));
      return p;
    };
    const a = await tab();
    await a.page.goto(play(kMainMenu), { waitUntil: 'load' });
    await a.started();
    const save = (page, text) => page.evaluate((t) => new Promise((done) => {
      Module.FS.writeFile('/save/tab-mark.txt', t);
      const before = Module.korvalisSaved;
      Module.korvalisPersist();
      const wait = () => (Module.korvalisSaved > before ? done(true) : setTimeout(wait, 50));
      wait();
    }), text);
    await save(a.page, 'first tab');
    const b = await tab();
    await b.page.goto(play(kMainMenu), { waitUntil: 'load' });
    const busy = (p) => p.waitFor('the other tab\'s notice', () => p.page.evaluate(() => {
      const n = document.getElementById('korvalis-other-tab');
      return n ? n.textContent : '';
    }), 10);
    check(await busy(b), `a second tab says the game is open in another tab (${how})`);
    const text = await b.page.evaluate(() => {
      const n = document.getElementById('korvalis-other-tab');
      return `${n.querySelector('.korvalis-notice-text').textContent} \u2014 ${n.querySelector('button').textContent}`;
    });
    check(text === 'Korvalis is open in another tab \u2014 PLAY HERE', `in those words ("${text}") (${how})`);
    check(!(await b.page.evaluate(() => Module.calledRun)), `and does not start the game (${how})`);
    await (await b.page.$('#korvalis-other-tab button')).tap();
    check(await b.started(), `PLAY HERE starts the game in the second tab (${how})`);
    check(await busy(a), `and the first tab stops, saying so (${how})`);
    const mark = (p) => p.page.evaluate(() => { try { return Module.FS.readFile('/save/tab-mark.txt', { encoding: 'utf8' }); } catch (e) { return ''; } });
    check(await mark(b) === 'first tab', `the second tab plays on from what the first one saved (${how})`);
    check(await save(b.page, 'second tab'), `the second tab saves (${how})`);
    // The stale tab's copy, forced past the page's own stop, is refused by the storage.
    await a.page.bringToFront();
    const refused = await a.page.evaluate(() => new Promise((done) => {
      Module.FS.writeFile('/save/tab-mark.txt', 'stale');
      Module.FS.syncfs(false, (err) => done(err ? String(err) : ''));
    }));
    check(/newer tab/.test(refused), `a copy from the stale tab is refused (${refused || 'it was written'}) (${how})`);
    await (await a.page.$('#korvalis-other-tab button')).tap();
    await sleep(500);
    check(await a.started(), `PLAY HERE in the stale tab loads it again (${how})`);
    check(await a.waitFor('the reloaded state', async () => (await mark(a)) === 'second tab', 10),
          `and it plays on from what the second tab saved, not from its stale copy (${how})`);
    await b.page.bringToFront();
    check(await busy(b), `the second tab stops in turn (${how})`);
    await context.close();
  }

  // The phone's keyboard: a tap on a field focuses a real input of the field's kind, the
  // input method's text reaches the game, Enter moves to the password and then signs in.
  {
    const p = await phone();
    await p.page.goto(play(kHub), { waitUntil: 'load' });
    await p.started();
    await sleep(2500);
    const logged = async (text) => (await p.events()).some((e) => e.ev === 'log' && e.text.includes(text));
    await p.tap(kAccount);
    await p.tap(kEmailField);
    const email = await p.focused();
    check(email && email.type === 'email' && email.autocomplete === 'username',
          `a tap on the e-mail field focuses an e-mail input (${JSON.stringify(email)})`);
    const account = process.env.KORVALIS_TEST_EMAIL || 'nobody@example.org';
    const password = process.env.KORVALIS_TEST_PASSWORD || 'not-a-password';
    await p.cdp.send('Input.insertText', { text: account });
    await p.key('Enter', 'Enter');
    await sleep(200);
    const next = await p.focused();
    check(next && next.type === 'password' && next.autocomplete === 'current-password',
          `Enter in the e-mail field moves to the password input (${JSON.stringify(next)})`);
    await p.cdp.send('Input.insertText', { text: password + 'x' });
    await p.key('Enter', 'Enter');
    check(await p.waitFor('the refusal', () => logged('Invalid e-mail address or password'), 10),
          'Enter in the password field signs in with the typed text, and a wrong password is refused');
    check(!(await p.focused()), 'the input lets go after Enter');
    if (process.env.KORVALIS_TEST_EMAIL) {
      await p.tap(kPasswordField);
      for (let i = 0; i < password.length + 1; i++) await p.key('Backspace', 'Backspace');
      await p.cdp.send('Input.insertText', { text: password });
      await p.key('Enter', 'Enter');
      check(await p.waitFor('the sign-in', () => logged('OnLoginSuccess'), 10),
            'the phone keyboard\'s backspaces and text sign in to the account');
    }
    await p.tap(kEmailField);
    check(!!(await p.focused()), 'a tap on the field focuses its input again');
    await p.tap(kAccountTitle);
    check(!(await p.focused()), 'a tap beside the fields lets the input go');
    await p.page.browserContext().close();
  }

  // No EXIT on the page; Esc goes back from the hub and pauses a level; a run that ends
  // says so and starts again.
  {
    const p = await phone();
    await p.page.goto(play(kMainMenu), { waitUntil: 'load' });
    await p.started();
    await sleep(2000);
    await p.tap(kWhereExitWas);
    await sleep(500);
    check((await p.count('app')) === 0 && await p.moving(), 'the main menu has no EXIT: a tap where it was leaves the game running');
    await p.page.goto(play(kHub), { waitUntil: 'load' });
    await p.started();
    await sleep(2500);
    await p.key('Escape', 'Escape');
    check(await p.waitFor('the main menu', async () => (await p.events()).some((e) => e.ev === 'scene' && e.build === kMainMenu), 10),
          'Esc on the hub goes back to the main menu');
    check(await p.moving(), 'and the page plays on');
    await p.page.goto(play(kEarthLevel), { waitUntil: 'load' });
    await p.started();
    await sleep(3000);
    const before = await p.count('sfx', 'buttonFX');
    await p.key('Escape', 'Escape');
    await sleep(500);
    check((await p.count('sfx', 'buttonFX')) === before + 1, 'Esc in a level pauses it');
    await p.key('Escape', 'Escape');
    await sleep(500);
    check((await p.count('sfx', 'buttonFX')) === before + 2 && await p.moving(), 'a second Esc resumes it, and it plays on');

    await p.page.goto(play(kMainMenu, '&seconds=2'), { waitUntil: 'load' });
    await p.started();
    const ended = await p.waitFor('the end\'s notice', () => p.page.evaluate(() => !!document.getElementById('korvalis-ended')), 15);
    check(ended, 'a run that ends says so instead of standing still');
    if (ended) {
      await Promise.all([p.page.waitForNavigation({ waitUntil: 'load' }), (await p.page.$('#korvalis-ended button')).tap()]);
      check(await p.started(), 'START AGAIN starts the game again');
    }
    await p.page.browserContext().close();
  }

  // A hidden page: no frames, no sound; back, the level waits paused and the sound plays.
  {
    const p = await phone();
    await p.page.goto(play(kEarthLevel), { waitUntil: 'load' });
    await p.started();
    await sleep(3000);
    const seen = (hidden) => p.page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    const sound = () => p.page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
    const before = await p.count('sfx', 'buttonFX');
    await seen(true);
    await sleep(300);
    check(!(await p.moving()), 'a hidden page draws no frames');
    check(await sound() !== 'running', `and plays no sound (${await sound()})`);
    await seen(false);
    await sleep(800);
    check(await p.moving(), 'back in view it draws again');
    check(await p.waitFor('the sound', async () => (await sound()) === 'running', 5), 'and the sound plays again');
    check((await p.count('sfx', 'buttonFX')) === before + 1, 'and the level waits paused');
    await p.page.browserContext().close();
  }

  // Notifications: not asked at the menus; asked when the game offers a reminder, after
  // a line that says why, and only if the player says yes.
  {
    const p = await phone();
    await p.page.evaluateOnNewDocument(() => {
      window.korvalisAsked = 0;
      let permission = 'default';
      Object.defineProperty(Notification, 'permission', { configurable: true, get: () => permission });
      Notification.requestPermission = () => { window.korvalisAsked++; permission = 'granted'; return Promise.resolve(permission); };
    });
    await p.page.goto(play(kMainMenu), { waitUntil: 'load' });
    await p.started();
    await sleep(3000);
    check(await p.page.evaluate(() => window.korvalisAsked) === 0 && (await p.count('reminder')) === 0,
          'the main menu does not ask for notifications');
    await p.page.evaluate(() => Module.korvalisReminders.offer('Allow notifications, and Korvalis tells you when your factory has a new batch ready.'));
    const line = await p.page.evaluate(() => (document.getElementById('korvalis-reminder-offer') || {}).textContent || '');
    check(line.includes('factory has a new batch ready') && await p.page.evaluate(() => window.korvalisAsked) === 0,
          'a reminder offered says why before anything is asked');
    await (await p.page.$('#korvalis-reminder-offer button')).tap();
    check(await p.page.evaluate(() => window.korvalisAsked) === 1, 'ALLOW asks the browser');
    await p.page.browserContext().close();
  }

  // Two thumbs: a second finger is ignored while the first is down; once it lifts, the
  // next new touch is the pointer.
  {
    const p = await phone();
    await p.page.goto(play(kMainMenu), { waitUntil: 'load' });
    await p.started();
    await sleep(2500);
    const before = await p.count('sfx', 'buttonFX');
    await p.fingerDown(1, [0.1, 0.3]);
    await p.fingerDown(2, kCredits);
    await sleep(100);
    await p.fingerUp(2);
    await sleep(300);
    check((await p.count('sfx', 'buttonFX')) === before, 'a second thumb is ignored while the first is down');
    await p.fingerUp(1);
    await sleep(300);
    await p.fingerDown(3, kCredits);
    await sleep(100);
    await p.fingerUp(3);
    await sleep(500);
    check((await p.count('sfx', 'buttonFX')) === before + 1, 'the next thumb after the first lifts taps');
    await p.page.browserContext().close();
  }
} catch (e) {
  check(false, e.stack || e.message);
} finally {
  await browser.close();
}
console.log(`${failures.length === 0 ? 1 : 0} passed, ${failures.length === 0 ? 0 : 1} failed`);
process.exit(failures.length === 0 ? 0 : 1);
