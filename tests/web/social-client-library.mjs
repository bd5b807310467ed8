// Two client libraries of the social network from npm as real peers of our server. Each
// registers an app, the player signs in on the server's page, and the library exchanges the
// code, reads the account, posts, pages the public timeline and revokes its token.
// The first library signs in with the app's secret, out of band (the page shows the code to
// copy) and with a redirect back to its own address; the second signs in with a redirect and
// an S256 proof, and out of band.
// Usage: node social-client-library.mjs KORVALIS-SERVER-BINARY
// Exits 77 (skipped) when the libraries are not installed (npm ci in tests/web).
import { spawn } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

let generator, second;
try {
  generator = (await import('megalodon')).default;
  second = await import('masto');
} catch (e) {
  console.log('skipped: the client libraries are not installed (npm ci in tests/web)');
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
const outOfBand = 'urn:ietf:wg:oauth:2.0:oob';
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// The player on the server's page: the form's fields as the page has them, the e-mail and the
// password. Gives the code the page shows, or the one in the redirect to the app's address.
async function signInOnPage(base, url, email, password) {
  const page = await (await fetch(url)).text();
  const form = new URLSearchParams();
  for (const m of page.matchAll(/<input type="hidden" name="([^"]+)" value="([^"]*)">/g)) {
    form.set(m[1], m[2].replace(/&amp;/g, '&').replace(/&quot;/g, '"').replace(/&#39;/g, "'"));
  }
  form.set('email', email);
  form.set('password', password);
  form.set('decision', 'allow');
  const sent = await fetch(`${base}/oauth/authorize`, { method: 'POST', body: form, redirect: 'manual' });
  if (sent.status === 302) return new URL(sent.headers.get('location')).searchParams.get('code');
  return (/value="([0-9a-f]{64})"/.exec(await sent.text()) || [])[1];
}

async function makeAccount(base, email, password) {
  const registered = await fetch(`${base}/v1/titles/korvalis/register`, {
    method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify({ Email: email, Password: password }),
  });
  check(registered.status === 200, `the game account ${email} is made`);
}

// Three public posts, a little apart so that their ids keep the order they were made in.
async function postThree(post, who) {
  const ids = [];
  for (const n of ['first', 'second', 'third']) {
    ids.push(await post(`${n} from ${who}`));
    await pause(3);
  }
  check(ids.length === 3 && ids.every(Boolean), `${who} posts`);
  return ids;
}

async function firstLibrary(base) {
  const email = 'peer@example.org', password = 'secret1';
  await makeAccount(base, email, password);
  // The network this server speaks for, as the library names it.
  const network = 'mastodon';
  const anonymous = generator(network, base);
  const app = await anonymous.registerApp('Peer', { scopes: ['read', 'write'] });
  check(app.redirect_uri === outOfBand && !!app.url, 'the app is registered out of band');
  const code = await signInOnPage(base, app.url, email, password);
  check(!!code, 'the page shows the code to copy');

  const token = await anonymous.fetchAccessToken(app.client_id, app.client_secret, code);
  check(!!token.access_token, 'the library exchanges the code');
  const client = generator(network, base, token.access_token);
  const me = await client.verifyAccountCredentials();
  check(/^Gunner-[0-9]{4}$/.test(me.data.display_name), `the account reads (${me.data.display_name})`);
  const instance = await client.getInstance();
  check(instance.data.configuration.statuses.max_characters === 500, 'the instance reads');

  const ids = await postThree(async (text) => (await client.postStatus(text, { visibility: 'public' })).data.id,
    'the first library');
  const first = await client.getPublicTimeline({ limit: 2 });
  check(first.data.map((s) => s.id).join() === [ids[2], ids[1]].join(), 'the first page of the timeline');
  const older = await client.getPublicTimeline({ limit: 2, max_id: first.data[1].id });
  check(older.data.map((s) => s.id).join() === ids[0], 'the next page by max_id');
  const account = await client.getAccount(me.data.id);
  check(account.data.statuses_count === 3, 'the posts are counted');

  // With a redirect to the app's own address (the library sends no S256 proof: the secret).
  const callback = 'https://peer.example.org/back';
  const webApp = await anonymous.registerApp('Peer on the web', { scopes: ['read'], redirect_uris: callback });
  const webCode = await signInOnPage(base, webApp.url, email, password);
  check(!!webCode, 'the page redirects to the first library\'s address with a code');
  const webToken = await anonymous.fetchAccessToken(webApp.client_id, webApp.client_secret, webCode, callback);
  const reader = generator(network, base, webToken.access_token);
  check((await reader.verifyAccountCredentials()).data.id === me.data.id, 'the redirected sign-in reads the account');

  await anonymous.revokeToken(app.client_id, app.client_secret, token.access_token);
  let refused = false;
  try { await client.verifyAccountCredentials(); } catch (e) { refused = true; }
  check(refused, 'a revoked token is refused');
}

async function secondLibrary(base) {
  const email = 'second.peer@example.org', password = 'secret2';
  await makeAccount(base, email, password);
  const anonymous = second.createRestAPIClient({ url: base });
  const oauth = second.createOAuthAPIClient({ url: base });
  const callback = 'https://peer.example.org/back';
  const app = await anonymous.v1.apps.create({ clientName: 'Second peer', redirectUris: [callback, outOfBand],
    scopes: 'read write' });
  check(!!app.clientId && !!app.clientSecret, 'the second library registers an app with two addresses');

  // With a redirect to its own address and an S256 proof.
  const verifier = crypto.randomBytes(32).toString('base64url');
  const challenge = crypto.createHash('sha256').update(verifier).digest('base64url');
  const asked = new URL(`${base}/oauth/authorize`);
  for (const [k, v] of Object.entries({ response_type: 'code', client_id: app.clientId, redirect_uri: callback,
    scope: 'read write', state: 'peer-state', code_challenge: challenge, code_challenge_method: 'S256' })) {
    asked.searchParams.set(k, v);
  }
  const code = await signInOnPage(base, asked.href, email, password);
  check(!!code, 'the page redirects to the app with a code');
  const token = await oauth.token.create({ grantType: 'authorization_code', clientId: app.clientId,
    clientSecret: app.clientSecret, redirectUri: callback, code, codeVerifier: verifier });
  check(!!token.accessToken, 'the second library exchanges the code with its proof');

  // Out of band, with the app's secret only.
  const oobAsked = new URL(`${base}/oauth/authorize`);
  for (const [k, v] of Object.entries({ response_type: 'code', client_id: app.clientId, redirect_uri: outOfBand,
    scope: 'read' })) {
    oobAsked.searchParams.set(k, v);
  }
  const oobCode = await signInOnPage(base, oobAsked.href, email, password);
  check(!!oobCode, 'the page shows the second library its code');
  const reader = await oauth.token.create({ grantType: 'authorization_code', clientId: app.clientId,
    clientSecret: app.clientSecret, redirectUri: outOfBand, code: oobCode });
  check(reader.scope === 'read', `the out-of-band token has the scope asked for (${reader.scope})`);

  const client = second.createRestAPIClient({ url: base, accessToken: token.accessToken });
  const me = await client.v1.accounts.verifyCredentials();
  check(/^Gunner-[0-9]{4}$/.test(me.displayName), `the second library reads the account (${me.displayName})`);
  const ids = await postThree(async (text) => (await client.v1.statuses.create({ status: text, visibility: 'public' })).id,
    'the second library');
  // The paginator follows the Link header from page to page; the first library's posts are older.
  const pages = [];
  for await (const page of client.v1.timelines.public.list({ limit: 2 })) {
    pages.push(page.map((s) => s.id));
    if (pages.length > 5) break;
  }
  // A full last page still links to the next one, which comes back empty and ends the walk.
  check(pages.length === 4 && pages[0].join() === [ids[2], ids[1]].join() && pages[1][0] === ids[0] &&
    pages.flat().length === 6 && pages[3].length === 0,
  `the second library pages the timeline along its links (${JSON.stringify(pages)})`);
  const readByReader = second.createRestAPIClient({ url: base, accessToken: reader.accessToken });
  const account = await readByReader.v1.accounts.$select(me.id).fetch();
  check(account.statusesCount === 3, 'the out-of-band token reads the account with its posts counted');

  await oauth.revoke({ clientId: app.clientId, clientSecret: app.clientSecret, token: token.accessToken });
  let refused = false;
  try { await client.v1.accounts.verifyCredentials(); } catch (e) { refused = true; }
  check(refused, 'a token the second library revoked is refused');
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
  for (const [name, peer] of [['the first library', firstLibrary], ['the second library', secondLibrary]]) {
    try {
      await peer(base);
    } catch (e) {
      check(false, `${name} ran through: ` + (e && e.stack ? e.stack : e));
    }
  }
} catch (e) {
  check(false, 'the server started: ' + (e && e.stack ? e.stack : e));
} finally {
  server.kill();
  fs.rmSync(work, { recursive: true, force: true });
}
process.exit(failures.length ? 1 : 0);
