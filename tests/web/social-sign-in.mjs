// A player's sign-in on the social server's page in headless Chromium: opens the address the
// game opened, types the e-mail and the password, clicks "Sign in and allow" and follows
// wherever the page sends the browser (the game's loopback listener, or the phone page).
// It prints the address the browser ended on and that page's text, and fails when the
// browser blocked the way back (a content policy, a refused redirect) or never got there.
// With "out-of-band" for the address, the page must show the code ready to copy (selected
// in its field, with nothing blocked); it prints "code: CODE".
// Usage: node social-sign-in.mjs URL EMAIL PASSWORD EXPECTED-ADDRESS-START|out-of-band
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [url, email, password, expected] = process.argv.slice(2);
if (!expected) {
  console.error('usage: node social-sign-in.mjs URL EMAIL PASSWORD EXPECTED-ADDRESS-START');
  process.exit(2);
}

// The machine's Chromium, found on the PATH.
function findChromium() {
  if (process.env.KORVALIS_CHROMIUM) return process.env.KORVALIS_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome', 'chrome']) {
      const file = path.join(dir, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch (e) { /* the next one */ }
    }
  }
  return null;
}

const chromium = findChromium();
if (!chromium) {
  console.error('no Chromium on the PATH');
  process.exit(3);
}
// The sandbox cannot start as root; anyone else keeps it.
const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args });
let failed = false;
try {
  const page = await browser.newPage();
  page.on('console', (m) => {
    console.log('console: ' + m.text());
    if (/Content Security Policy/i.test(m.text())) failed = true;
  });
  await page.goto(url, { waitUntil: 'load' });
  await page.type('#email', email);
  await page.type('#password', password);
  const arrived = page.waitForNavigation({ waitUntil: 'load', timeout: 15000 }).catch((e) => e);
  await page.click('button[value="allow"]');
  const result = await arrived;
  if (result instanceof Error) {
    console.log('the browser never left the sign-in page: ' + result.message);
    failed = true;
  }
  if (expected === 'out-of-band') {
    await page.waitForSelector('#code', { timeout: 10000 });
    const shown = await page.evaluate(() => {
      const field = document.getElementById('code');
      return { code: field.value, focused: document.activeElement === field,
        selected: field.value.substring(field.selectionStart, field.selectionEnd) };
    });
    console.log(`the code is ${shown.focused ? '' : 'not '}in focus, ${shown.selected.length} of ${shown.code.length} characters selected`);
    if (!shown.focused || !shown.code || shown.selected !== shown.code) failed = true;
    console.log('code: ' + shown.code);
    await new Promise((r) => setTimeout(r, 200));  // a late console message about the policy
  } else {
    // A phone page may come back through more than one load.
    const end = Date.now() + 10000;
    while (!page.url().startsWith(expected) && Date.now() < end) await new Promise((r) => setTimeout(r, 100));
    const text = await page.evaluate(() => document.body ? document.body.innerText : '').catch(() => '');
    console.log('address: ' + page.url().replace(/code=[^&]*/, 'code=...'));
    console.log('text: ' + text.replace(/\s+/g, ' ').trim());
    if (!page.url().startsWith(expected)) failed = true;
  }
} catch (e) {
  console.log('failed: ' + e.message);
  failed = true;
} finally {
  await browser.close();
}
process.exit(failed ? 1 : 0);
