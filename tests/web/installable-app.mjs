// The page as an installed app, in headless Chromium on a phone's screen, against a server
// this test starts on loopback: a first visit over a slow link (1.6 Mbit/s, 150 ms) stays
// small on the wire and draws its first frame soon, with a loading bar that counts bytes;
// the manifest and the service worker make it installable; a second visit loads none of the
// game's files again; with the server gone and the network off, a reload starts the game
// and plays a level; and a new build's files replace the old ones in the browser.
// Usage: node installable-app.mjs SERVER-BINARY WEB-ROOT [CHROMIUM]
import { spawn } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { litShare } from './screen.mjs';

const [serverBinary, webRoot, chromium = '/usr/bin/chromium'] = process.argv.slice(2);
if (!serverBinary || !webRoot) {
  console.error('usage: node installable-app.mjs SERVER-BINARY WEB-ROOT [CHROMIUM]');
  process.exit(2);
}
const kSlowLink = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 1.6e6 / 8 };
const kMostFirstVisitBytes = 2e6;
const kMostFirstFrameSeconds = 12;
const kLevel = 9;  // Earth level 2

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures.push(what);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
async function waitFor(what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (await test()) return true;
    await sleep(100);
  }
  console.log(`gave up waiting for ${what}`);
  return false;
}

// Our server on a free port of this machine, its request log kept in memory.
const work = mkdtempSync(join(tmpdir(), 'korvalis-installable-'));
const port = await new Promise((resolve) => {
  const probe = createServer().listen(0, '127.0.0.1', () => {
    const { port: free } = probe.address();
    probe.close(() => resolve(free));
  });
});
let serverLog = '';
function serve(root) {
  const child = spawn(serverBinary, ['--port', String(port), '--db', join(work, 'server.sqlite'),
    '--outbox', join(work, 'outbox'), '--web-root', root], { stdio: ['ignore', 'pipe', 'pipe'] });
  child.stdout.on('data', (d) => { serverLog += d; });
  child.stderr.on('data', (d) => { serverLog += d; });
  return child;
}
const stopped = (child) => child.exitCode !== null || child.signalCode !== null;
let server = serve(webRoot);
const base = `http://127.0.0.1:${port}`;
// The game's own files asked of the server since a mark in its log.
const gameFilesAsked = (since) => serverLog.slice(since).split('\n')
  .filter((line) => / GET \/play\/korvalis\.[0-9a-f]{16}\.(js|wasm|data) /.test(line));

const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--autoplay-policy=no-user-gesture-required'],
});
try {
  if (!await waitFor('the server', () => serverLog.includes('serving'), 10)) throw new Error('the server did not start');
  const page = await browser.newPage();
  await page.emulate({
    viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile korvalis-test',
  });
  page.on('pageerror', (e) => console.log('page error: ' + e.message));
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  let wireBytes = 0;
  const fromWorker = new Map();  // the game's files: whether the service worker answered
  cdp.on('Network.loadingFinished', (e) => { wireBytes += e.encodedDataLength; });
  cdp.on('Network.responseReceived', (e) => {
    if (/\/korvalis\.[0-9a-f]{16}\./.test(e.response.url)) fromWorker.set(e.response.url, e.response.fromServiceWorker);
  });
  const drawn = () => litShare(page);
  const firstFrame = async (what) => waitFor(what, async () => (await drawn()) > 0.01, 40);

  // A first visit over a slow link: the bytes on the wire, the loading bar, the first frame.
  await cdp.send('Network.emulateNetworkConditions', kSlowLink);
  const bars = new Set();
  const started = Date.now();
  await page.goto(`${base}/play/korvalis.html`, { waitUntil: 'domcontentloaded' });
  const watchBar = setInterval(() => page.evaluate(() => document.getElementById('loading-text').textContent)
    .then((t) => bars.add(t), () => {}), 250);
  const drew = await firstFrame('the first frame over the slow link');
  clearInterval(watchBar);
  const seconds = (Date.now() - started) / 1000;
  console.log(`figure: first visit at 1.6 Mbit/s and 150 ms: ${(wireBytes / 1e6).toFixed(2)} MB on the wire, ` +
              `first frame after ${seconds.toFixed(1)} s`);
  check(drew && seconds <= kMostFirstFrameSeconds, `the first frame comes within ${kMostFirstFrameSeconds} s on the slow link`);
  check(wireBytes <= kMostFirstVisitBytes, `the first visit costs at most 2 MB on the wire (${wireBytes} bytes)`);
  const counting = [...bars].filter((t) => /^Loading \d+\.\d of \d+\.\d MB \(\d+%\)$/.test(t));
  check(counting.length >= 3, `the loading bar counts the bytes and the share as they come (${counting.slice(0, 4).join('; ')})`);
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });

  // Installable: the manifest as the browser reads it, a service worker that keeps the files.
  const { installabilityErrors: errors } = await cdp.send('Page.getInstallabilityErrors');
  check(errors.length === 0, `Chromium finds the page installable (${errors.map((e) => e.errorId).join(', ') || 'no errors'})`);
  const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
  check(manifest.name === 'Korvalis' && manifest.orientation === 'portrait' && manifest.theme_color === '#05070F' &&
        ['192x192', '512x512'].every((s) => manifest.icons.some((i) => i.sizes === s)),
        'the manifest names the game, portrait, the palette\'s colour and the 192 and 512 px icons');
  const kept = await waitFor('the service worker', () => page.evaluate(async () => {
    if (!navigator.serviceWorker.controller) return false;
    const names = await caches.keys();
    if (names.length !== 1) return false;
    return (await (await caches.open(names[0])).keys()).length >= 8;
  }), 20);
  check(kept, 'a service worker controls the page and keeps the game\'s files');
  check(gameFilesAsked(0).length === 3, `the first visit asked for each of the game's three files once (${gameFilesAsked(0).length})`);

  // A second visit: no file of the game comes from the server.
  let mark = serverLog.length;
  fromWorker.clear();
  await page.goto(`${base}/play/korvalis.html`, { waitUntil: 'domcontentloaded' });
  check(await firstFrame('the first frame of the second visit'), 'the second visit draws');
  check(gameFilesAsked(mark).length === 0 && fromWorker.size === 3 && [...fromWorker.values()].every(Boolean),
        `a second visit loads 0 bytes of the game's files (${gameFilesAsked(mark).length} asked of the server)`);

  // No network and no server: the page, its files and a level, all from the phone.
  mark = serverLog.length;
  server.kill('SIGTERM');
  await waitFor('the server to stop', () => stopped(server), 10);
  await cdp.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await page.goto(`${base}/play/korvalis.html?scene=${kLevel}&autoplay&trace`, { waitUntil: 'domcontentloaded' });
  check(await firstFrame('the first frame offline'), 'with the network off the page starts the game');
  await sleep(3000);
  const played = await page.evaluate(() => {
    try { return Module.FS.readFile('/trace.jsonl', { encoding: 'utf8' }); } catch (e) { return ''; }
  });
  const events = played.split('\n').filter(Boolean).map((l) => JSON.parse(l));
  const frames = await page.evaluate(() => new Promise((done) => {
    let n = 0;
    const end = performance.now() + 2000;
    const step = () => { n++; if (performance.now() < end) requestAnimationFrame(step); else done(n); };
    requestAnimationFrame(step);
  }));
  check(events.some((e) => e.ev === 'scene' && e.build === kLevel) && frames > 20,
        `with the network off a level plays (${frames} frames in 2 s)`);

  // A new build (here: the same files under a new version): its cache replaces the old one.
  const newRoot = join(work, 'new-build');
  cpSync(webRoot, newRoot, { recursive: true });
  const worker = join(newRoot, 'service-worker.js');
  const oldVersion = /"version": "([0-9a-f]+)"/.exec(readFileSync(worker, 'utf8'))[1];
  writeFileSync(worker, readFileSync(worker, 'utf8').replace(`"version": "${oldVersion}"`, '"version": "0123456789abcdef"'));
  rmSync(worker + '.br', { force: true });
  rmSync(worker + '.gz', { force: true });
  mark = serverLog.length;
  server = serve(newRoot);
  await waitFor('the new build\'s server', () => serverLog.slice(mark).includes('serving'), 10);
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await page.goto(`${base}/play/korvalis.html`, { waitUntil: 'domcontentloaded' });
  const cacheNames = () => page.evaluate(() => caches.keys());
  check(await waitFor('the new cache', async () => (await cacheNames()).join() === 'korvalis-0123456789abcdef', 20),
        `a new build's cache replaces the old one (${(await cacheNames()).join(', ')})`);
} catch (e) {
  check(false, e.message);
} finally {
  await browser.close();
  if (!stopped(server)) server.kill('SIGTERM');
  rmSync(work, { recursive: true, force: true });
}
console.log(`${failures.length === 0 ? 1 : 0} passed, ${failures.length === 0 ? 0 : 1} failed`);
process.exit(failures.length === 0 ? 0 : 1);
