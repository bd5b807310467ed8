// A client library of the social network from npm as a real peer of our server: it
// registers an app with the out-of-band address, the player signs in on the server's page
// and copies the code, and the library exchanges it with the app's secret, reads the
// account, posts, pages the public timeline and revokes its token.
// Usage: node social-client-library.mjs KORVALIS-SERVER-BINARY
// Exits 77 (skipped) when the library is not installed (npm ci in tests/web).
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

let generator;
try {
  generator = (await import('megalodon')).default;
} catch (e) {
  console.log('skipped: the client library is not installed (npm ci in tests/web)');
  process.exit(77);
}

const binary = process.argv[2];
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'korvalis-peer-'));
const server = spawn(binary, ['--port', '0', '--db', path.join(work, 'server.sqlite'), '--outbox', path.join(work, 'outbox')],
  { stdio: ['ignore', 'pipe', 'inherit'] });
const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures.push(what);
}

try {
  const base = await new Promise((resolve, reject) => {
    let said = '';
    const timer = setTimeout(() => reject(new Error('the server did not start')), 10000);
    server.stdout.on('data', (chunk) => {
      said += chunk;
      const found = /serving \S+ on (http:\/\/\S+)/.exec(said);
      if (found) { clearTimeout(timer); resolve(found[1]); }
    });
  });
  const email = 'peer@example.org', password = 'secret1';
  const registered = await fetch(`${base}/v1/titles/korvalis/register`, {
    method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify({ Email: email, Password: password }),
  });
  check(registered.status === 200, 'the game account is made');

  // The network this server speaks for, as the library names it.
  const network = 'mastodon';
  const anonymous = generator(network, base);
  const app = await anonymous.registerApp('Peer', { scopes: ['read', 'write'] });
  check(app.redirect_uri === 'urn:ietf:wg:oauth:2.0:oob' && !!app.url, 'the app is registered out of band');

  // The player on the page: the form's fields as the page has them, the e-mail and the password.
  const page = await (await fetch(app.url)).text();
  const form = new URLSearchParams();
  for (const m of page.matchAll(/<input type="hidden" name="([^"]+)" value="([^"]*)">/g)) {
    form.set(m[1], m[2].replace(/&amp;/g, '&').replace(/&quot;/g, '"').replace(/&#39;/g, "'"));
  }
  form.set('email', email);
  form.set('password', password);
  form.set('decision', 'allow');
  const shown = await (await fetch(`${base}/oauth/authorize`, { method: 'POST', body: form, redirect: 'manual' })).text();
  const code = (/value="([0-9a-f]{64})"/.exec(shown) || [])[1];
  check(!!code, 'the page shows the code to copy');

  const token = await anonymous.fetchAccessToken(app.client_id, app.client_secret, code);
  check(!!token.access_token, 'the library exchanges the code');
  const client = generator(network, base, token.access_token);
  const me = await client.verifyAccountCredentials();
  check(/^Gunner-[0-9]{4}$/.test(me.data.display_name), `the account reads (${me.data.display_name})`);
  const instance = await client.getInstance();
  check(instance.data.configuration.statuses.max_characters === 500, 'the instance reads');

  const ids = [];
  for (const text of ['first from a library', 'second from a library', 'third from a library']) {
    const posted = await client.postStatus(text, { visibility: 'public' });
    ids.push(posted.data.id);
    await new Promise((r) => setTimeout(r, 3));
  }
  check(ids.length === 3 && ids.every(Boolean), 'the library posts');
  const first = await client.getPublicTimeline({ limit: 2 });
  check(first.data.map((s) => s.id).join() === [ids[2], ids[1]].join(), 'the first page of the timeline');
  const older = await client.getPublicTimeline({ limit: 2, max_id: first.data[1].id });
  check(older.data.map((s) => s.id).join() === ids[0], 'the next page by max_id');
  const account = await client.getAccount(me.data.id);
  check(account.data.statuses_count === 3, 'the posts are counted');

  await anonymous.revokeToken(app.client_id, app.client_secret, token.access_token);
  let refused = false;
  try { await client.verifyAccountCredentials(); } catch (e) { refused = true; }
  check(refused, 'a revoked token is refused');
} catch (e) {
  check(false, 'the peer ran through: ' + (e && e.stack ? e.stack : e));
} finally {
  server.kill();
  fs.rmSync(work, { recursive: true, force: true });
}
process.exit(failures.length ? 1 : 0);
