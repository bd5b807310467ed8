#!/usr/bin/env python3
"""A terminal client of the social network, as its user runs it, against the real server.

It logs in out of band (it prints the sign-in page's address; the player signs in there and
types the code the page shows at its prompt), reads the account, posts three times, pages
the public timeline at its "Continue?" prompts and deletes a post. The client cannot revoke
its token (its logout only forgets it), so that step is left out.

Usage: social_terminal_client.py KORVALIS-SERVER-BINARY
Exits 77 (skipped) when the client is not installed.
"""
import html
import json
import os
import pty
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.parse
import urllib.request

CLIENT = shutil.which("toot")
if not CLIENT:
    print("skipped: no terminal client of the network on the PATH (scripts/bootstrap installs it)")
    sys.exit(77)

failures = []


def check(ok, what):
    print(("ok: " if ok else "FAILED: ") + what, flush=True)
    if not ok:
        failures.append(what)


def on_terminal(args, env, answers=(), timeout=30):
    """Runs the client on a terminal of its own. answers: (pattern, reply) in order; once the
    output after the last reply matches a pattern, the reply (text, or a function of the
    output so far) is typed. Gives everything the client wrote."""
    master, slave = pty.openpty()
    process = subprocess.Popen(args, stdin=slave, stdout=slave, stderr=slave, env=env, close_fds=True)
    os.close(slave)
    out, since, pending = "", 0, list(answers)
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        ready, _, _ = select.select([master], [], [], 0.1)
        if ready:
            try:
                data = os.read(master, 65536)
            except OSError:  # the client has gone and its terminal with it
                break
            if not data:
                break
            out += data.decode("utf-8", "replace")
        if pending and re.search(pending[0][0], out[since:]):
            reply = pending.pop(0)[1]
            os.write(master, (reply(out) if callable(reply) else reply).encode())
            since = len(out)
        if not ready and process.poll() is not None:
            break
    if process.poll() is None:
        process.kill()
    process.wait()
    os.close(master)
    return out


def sign_in_on_page(address, email, password):
    """The player on the page the client printed: the form sent, the code the page shows."""
    page = urllib.request.urlopen(address).read().decode()
    form = {name: html.unescape(value)
            for name, value in re.findall(r'<input type="hidden" name="([^"]+)" value="([^"]*)">', page)}
    form.update(email=email, password=password, decision="allow")
    action = urllib.parse.urljoin(address, re.search(r'<form method="post" action="([^"]+)"', page).group(1))
    shown = urllib.request.urlopen(urllib.request.Request(action, data=urllib.parse.urlencode(form).encode()))
    found = re.search(r'value="([0-9a-f]{64})"', shown.read().decode())
    return found.group(1) if found else ""


def main():
    work = tempfile.mkdtemp(prefix="korvalis-terminal-peer-")
    server = subprocess.Popen([sys.argv[1], "--port", "0", "--db", os.path.join(work, "server.sqlite"),
                               "--outbox", os.path.join(work, "outbox")], stdout=subprocess.PIPE, text=True)
    try:
        said = server.stdout.readline()
        found = re.search(r"serving \S+ on http://(\S+)", said)
        if not found:
            check(False, "the server started: " + said)
            return
        host = found.group(1)
        base = "http://" + host
        email, password = "terminal@example.org", "secret1"
        made = urllib.request.urlopen(urllib.request.Request(
            base + "/v1/titles/korvalis/register", data=json.dumps({"Email": email, "Password": password}).encode(),
            headers={"Content-Type": "application/json"}))
        check(made.status == 200, "the game account is made")

        # The client's settings in a home of its own; it opens no browser.
        env = dict(os.environ, HOME=work, XDG_CONFIG_HOME=os.path.join(work, "config"), BROWSER="true",
                   COLUMNS="200", LINES="50")

        def code(out):
            address = re.search(r"(http://\S+/oauth/authorize\S*)", out).group(1)
            return sign_in_on_page(address, email, password) + "\n"

        login = on_terminal([CLIENT, "login", "--instance", host, "--disable-https"], env,
                            [(r"Open link in default browser\? \[Y/n\]", "n\n"), (r"Authorization code: ", code)])
        check("Successfully logged in" in login, "the client logs in with the code the page shows")

        me = on_terminal([CLIENT, "whoami", "--no-color"], env)
        check(re.search(r"@player[0-9a-f]{8} Gunner-[0-9]{4}", me) is not None, "the client reads the account")

        posted = []
        for n in ("first", "second", "third"):
            out = on_terminal([CLIENT, "post", n + " from the terminal", "--no-color"], env)
            found = re.search(r"Toot posted: http://\S+/@player[0-9a-f]{8}/([0-9]+)", out)
            posted.append(found.group(1) if found else "")
            time.sleep(0.003)
        check(all(posted), "the client posts three times")

        # Two to a page: it asks before it follows the link to the next one.
        timeline = on_terminal([CLIENT, "timeline", "--public", "--count", "2", "--no-color"], env,
                               [(r"Continue\? \[Y/n\]", "y\n"), (r"Continue\? \[Y/n\]", "n\n")])
        order = re.findall(r"(first|second|third) from the terminal", timeline)
        check(order == ["third", "second", "first"] and "Continue?" in timeline,
              "the client pages the public timeline along its links ({})".format(order))
        check(re.search(r"Statuses: 3", on_terminal([CLIENT, "whoami", "--no-color"], env)) is not None,
              "the posts are counted")

        deleted = on_terminal([CLIENT, "delete", posted[0], "--no-color"], env)
        try:
            urllib.request.urlopen(base + "/api/v1/statuses/" + posted[0])
            gone = False
        except urllib.error.HTTPError as refused:
            gone = refused.code == 404
        check("Status deleted" in deleted and gone, "the client deletes a post")
    except Exception as e:  # noqa: BLE001 - any failure is the peer's failure to run through
        check(False, "the client ran through: {!r}".format(e))
    finally:
        server.kill()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)


main()
sys.exit(1 if failures else 0)
