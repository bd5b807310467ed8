// Plays the game's web build in headless Chromium as a phone would: touch events on a
// portrait screen, through the intro to the main menu; checks that the canvas is drawn,
// and that a reload keeps the progress (the terms are not asked again and the story's
// SKIP works at once), then plays a level with the bot. With KORVALIS_TEST_EMAIL and
// KORVALIS_TEST_PASSWORD naming an account on that server (made by the desktop game), it
// also signs in with a finger and the on-screen keyboard's keys, a wrong password first,
// and finds itself signed in again after a reload; then it signs in to the social network
// on the server's page and shares from the phone.
// Usage: node browser-test.mjs BASE-URL [CHROMIUM]
import puppeteer from 'puppeteer-core';
import { litShare } from './screen.mjs';

const base = process.argv[2];
const chromium = process.argv[3] || '/usr/bin/chromium';
if (!base) {
  console.error('usage: node browser-test.mjs BASE-URL [CHROMIUM]');
  process.exit(2);
}

// Where the game's buttons are, as fractions of its portrait picture (1080 x 1920).
const kAccept = [0.5, 1430 / 1920];
const kSkip = [910 / 1080, 120 / 1920];
const kStart = [0.5, 1000 / 1920];
const kAccount = [284 / 1080, 1560 / 1920];
const kEmailField = [0.5, 480 / 1920];
const kPasswordField = [0.5, 640 / 1920];
const kLogIn = [324 / 1080, 910 / 1920];
const kProfileChip = [795 / 1080, 110 / 1920];
const kCloseName = [0.5, 1337 / 1920];
const kSocialSignIn = [325 / 1080, 1185 / 1920];
const kShare = [0.5, 1330 / 1920];
const kHub = 1;
const kMainMenu = 44;
const kLogoSeconds = 8;  // the studio logo and its fade, with room for a slow machine

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures.push(what);
}

const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--autoplay-policy=no-user-gesture-required'],
});
let started = Date.now();
try {
  const page = await browser.newPage();
  // A phone held upright.
  await page.emulate({
    viewport: { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile korvalis-test',
  });
  page.on('pageerror', (e) => console.log('page error: ' + e.message));
  page.on('console', (m) => { if (m.type() === 'error') console.log('console: ' + m.text()); });
  page.on('response', (r) => { if (r.status() >= 400) console.log(`${r.status()} ${r.url()}`); });

  const trace = async () => page.evaluate(() => {
    try { return Module.FS.readFile('/trace.jsonl', { encoding: 'utf8' }); } catch (e) { return ''; }
  });
  const events = async () => (await trace()).split('\n').filter(Boolean).map((l) => JSON.parse(l));
  const scenes = async () => (await events()).filter((e) => e.ev === 'scene').map((e) => e.build);
  const waitFor = async (what, test, seconds) => {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      if (await test()) return true;
      await new Promise((r) => setTimeout(r, 100));
    }
    console.log(`gave up waiting for ${what}`);
    return false;
  };
  // The game letterboxes a 9:16 picture in the canvas; a tap at a fraction of that picture.
  let taps = 0;
  const tap = async ([fx, fy]) => {
    if (process.env.KORVALIS_WEB_SHOTS) await page.screenshot({ path: `${process.env.KORVALIS_WEB_SHOTS}/tap${++taps}.png` });
    const box = await page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { x: r.x, y: r.y, w: r.width, h: r.height };
    });
    const w = Math.min(box.w, (box.h * 9) / 16), h = (w * 16) / 9;
    // A finger rests a moment on the glass, as a player's does.
    await page.touchscreen.touchStart(box.x + (box.w - w) / 2 + fx * w, box.y + (box.h - h) / 2 + fy * h);
    await new Promise((r) => setTimeout(r, 120));
    await page.touchscreen.touchEnd();
    await new Promise((r) => setTimeout(r, 400));
  };
  const drawn = () => litShare(page);

  // A first visit: the logo, the terms and the privacy notice, the story, SKIP.
  started = Date.now();
  await page.goto(`${base}/play/korvalis.html?trace`, { waitUntil: 'load' });
  const firstFrame = await waitFor('the first frame', async () => (await drawn()) > 0.01, 30);
  check(firstFrame, 'the canvas is drawn');
  if (!firstFrame) throw new Error('the page never drew a frame');
  console.log(`figure: from opening the page to the first frame ${((Date.now() - started) / 1000).toFixed(2)} s`);
  await page.screenshot({ path: process.env.KORVALIS_SHOT || '/tmp/korvalis-web-intro.png' });
  await new Promise((r) => setTimeout(r, kLogoSeconds * 1000));
  await tap(kAccept);  // the terms
  await tap(kAccept);  // the privacy notice
  await tap(kSkip);
  check(await waitFor('the main menu', async () => (await scenes()).includes(kMainMenu), 10),
        'touch taps lead through the intro to the main menu');
  // The main menu writes the first launch's values; wait until the page has copied them.
  await waitFor('the copy to storage', async () => page.evaluate(() => Module.korvalisSaved > 0), 10);
  await new Promise((r) => setTimeout(r, 1000));
  const storedFirst = (await events()).filter((e) => e.ev === 'store').length;
  check(storedFirst > 0, `the first visit stored its progress (${storedFirst} writes)`);

  // A reload: the terms are known, the story comes at once, SKIP leads to the menu.
  await page.reload({ waitUntil: 'load' });
  await waitFor('the first frame again', async () => (await drawn()) > 0.01, 30);
  await new Promise((r) => setTimeout(r, kLogoSeconds * 1000));
  await tap(kSkip);
  check(await waitFor('the main menu after the reload', async () => (await scenes()).includes(kMainMenu), 10),
        'after a reload the progress is kept: no terms, and SKIP leads to the menu');
  // A fresh start writes the first launch's values (5000 platinum among them) again.
  const afresh = (await events()).filter((e) => e.ev === 'store' && e.key === 'platino');
  check(afresh.length === 0, 'the reload did not start the game afresh');
  await tap(kStart);
  check(await waitFor('the hub', async () => (await scenes()).includes(kHub), 10), 'START leads to the hub');

  const email = process.env.KORVALIS_TEST_EMAIL, password = process.env.KORVALIS_TEST_PASSWORD;
  if (email && password) {
    const logged = async (text) => (await events()).some((e) => e.ev === 'log' && e.text.includes(text));
    await tap(kAccount);
    await tap(kEmailField);
    await page.keyboard.type(email, { delay: 20 });
    await tap(kPasswordField);
    await page.keyboard.type(password + 'x', { delay: 20 });
    await tap(kLogIn);
    check(await waitFor('the refusal', async () => logged('Invalid e-mail address or password'), 10),
          'a wrong password is refused with the server\'s own words');
    await tap(kPasswordField);
    for (let i = 0; i < password.length + 4; i++) {
      await page.keyboard.press('Backspace');
      await new Promise((r) => setTimeout(r, 50));
    }
    await page.keyboard.type(password, { delay: 20 });
    await tap(kLogIn);
    check(await waitFor('the sign-in', async () => logged('OnLoginSuccess'), 10),
          'the account made on the desktop signs in through the page');
    await waitFor('the copy to storage', async () => page.evaluate(() => Module.korvalisSaved > 0), 10);
    await new Promise((r) => setTimeout(r, 1000));
    await page.goto(`${base}/play/korvalis.html?trace&scene=${kHub}`, { waitUntil: 'load' });
    check(await waitFor('the sign-in after a reload', async () => logged('OnAutoLoginSuccess'), 15),
          'after a reload the page signs in again by itself (the sign-in kept in the browser)');

    // The social sign-in from the phone: the page goes to the server's sign-in page in the
    // same tab and comes back to the game's page with the code; the share follows.
    await new Promise((r) => setTimeout(r, 2000));
    await tap(kCloseName);  // the account has no name yet: the hub asks for one
    await tap(kProfileChip);
    await tap(kSocialSignIn);
    check(await waitFor('the sign-in page', async () => page.url().includes('/oauth/authorize'), 15),
          'SIGN IN on the social panel leads to the server\'s sign-in page');
    await page.waitForSelector('#email');
    await page.type('#email', email);
    await page.type('#password', password);
    await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('button[value="allow"]')]);
    check(page.url() === `${base}/play/korvalis.html`, `the sign-in comes back to the game's page, the code out of its address (${page.url().replace(/code=[^&]*/, 'code=...')})`);
    await page.goto(`${base}/play/korvalis.html?trace&scene=${kHub}`, { waitUntil: 'load' });
    check(await waitFor('the social sign-in', async () => logged('signed in from the page'), 20),
          'the game exchanges the code it came back with');
    await new Promise((r) => setTimeout(r, 3000));
    await tap(kCloseName);
    await tap(kProfileChip);
    await new Promise((r) => setTimeout(r, 1500));  // the profile's answers enable the share
    await tap(kShare);
    check(await waitFor('the share', async () => logged('ShareLink success!'), 15), 'the share posts from the phone');
    const posts = await (await fetch(`${base}/api/v1/timelines/public`)).json();
    check(posts.length === 1 && posts[0].content.includes('Korvalis'), 'the share is on the public timeline');
  } else {
    console.log('skipped: the sign-in (no KORVALIS_TEST_EMAIL and KORVALIS_TEST_PASSWORD)');
  }
  // A level played by the bot: the page's script time per drawn frame.
  await page.goto(`${base}/play/korvalis.html?scene=9&autoplay`, { waitUntil: 'load' });
  await waitFor('the level', async () => (await drawn()) > 0.01, 30);
  await new Promise((r) => setTimeout(r, 2000));
  const count = () => page.evaluate(() => new Promise((done) => {
    let frames = 0;
    const end = performance.now() + 3000;
    const step = () => { frames++; if (performance.now() < end) requestAnimationFrame(step); else done(frames); };
    requestAnimationFrame(step);
  }));
  const before = await page.metrics();
  const frames = await count();
  const after = await page.metrics();
  const perFrame = ((after.ScriptDuration - before.ScriptDuration) / frames) * 1000;
  console.log(`figure: a level in the page: ${frames} frames in 3 s, ${perFrame.toFixed(2)} ms of script a frame`);
  check(frames > 30, 'the level runs at a playable frame rate');
} catch (e) {
  check(false, e.message);
} finally {
  await browser.close();
}
console.log(`${failures.length === 0 ? 1 : 0} passed, ${failures.length === 0 ? 0 : 1} failed`);
process.exit(failures.length === 0 ? 0 : 1);
