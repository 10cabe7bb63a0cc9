// Opens one page in headless Chromium (default security, by its file:// URL)
// and drives it over the DevTools protocol on a pipe, so that the check sees
// what Chromium's log does not: the level of every console message, failed
// loads, and each frame's address once the page's scripts have filled them.
//
//   node site_browser_check.js <chromium> <url> <screenshot> [<dom file>] [click <frame> <selector>]
//
// Prints, once the frames have settled (and again after a click), "FRAME
// <name> <url>" for the top document (named _top) and every frame, and then
// one line per finding: "ERROR <text>" for an uncaught exception, a console
// message of level error or a failed load in any frame. With a dom file, the
// top document's DOM is written there; with a click, the first element that
// matches <selector> in the frame named <frame> (any depth; _top for the top
// document) is clicked, as by the user, after the first settling.
// Exits 2 when Chromium cannot be started or driven.
'use strict';

const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const [chromium, url, screenshot, domFile, clickWord, clickFrame, clickSelector] = process.argv.slice(2);
if (!chromium || !url || !screenshot || (clickWord && (clickWord !== 'click' || !clickSelector))) {
  console.error('usage: site_browser_check.js <chromium> <url> <screenshot> [<dom file>] [click <frame> <selector>]');
  process.exit(2);
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'site-browser-'));
const args = ['--headless', '--disable-gpu', '--remote-debugging-pipe', '--user-data-dir=' + profile,
  '--window-size=1200,800', '--no-first-run', '--disable-component-update', '--disable-background-networking',
  'about:blank'];
if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
// Chromium leads a process group of its own, so that its helper processes can be ended with it.
const browser = spawn(chromium, args, { stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'], detached: true });
const toBrowser = browser.stdio[3];
const fromBrowser = browser.stdio[4];

let nextId = 1;
const waiting = new Map();
const sessions = new Set();
const findings = [];
let settledAt = Date.now();

function fail(text) {
  console.log('FAILED ' + text);
  finish(2);
}

function send(method, params, sessionId) {
  const id = nextId++;
  const message = { id, method, params: params || {} };
  if (sessionId) message.sessionId = sessionId;
  toBrowser.write(JSON.stringify(message) + '\0');
  return new Promise((resolve, reject) => waiting.set(id, { resolve, reject, method }));
}

function found(text) {
  findings.push('ERROR ' + String(text).replace(/\s+/g, ' '));
}

async function watch(sessionId) {
  sessions.add(sessionId);
  await Promise.all([send('Runtime.enable', {}, sessionId), send('Log.enable', {}, sessionId),
    send('Page.enable', {}, sessionId)]);
  await send('Target.setAutoAttach', { autoAttach: true, waitForDebuggerOnStart: false, flatten: true }, sessionId);
}

function onEvent(message) {
  const p = message.params || {};
  switch (message.method) {
    case 'Runtime.exceptionThrown': {
      const d = p.exceptionDetails || {};
      found((d.exception && d.exception.description) || d.text + ' ' + (d.url || ''));
      break;
    }
    case 'Runtime.consoleAPICalled':
      if (p.type === 'error' || p.type === 'assert')
        found((p.args || []).map((a) => (a.value !== undefined ? a.value : a.description)).join(' '));
      break;
    case 'Log.entryAdded':
      if (p.entry && p.entry.level === 'error') found(p.entry.text + ' ' + (p.entry.url || ''));
      break;
    case 'Page.frameNavigated':
    case 'Page.frameStartedLoading':
    case 'Page.frameStoppedLoading':
      settledAt = Date.now();
      break;
    case 'Target.attachedToTarget':
      watch(p.sessionId).catch(() => {});
      break;
  }
}

let buffer = Buffer.alloc(0);
fromBrowser.on('data', (chunk) => {
  buffer = Buffer.concat([buffer, chunk]);
  for (let end; (end = buffer.indexOf(0)) >= 0;) {
    const message = JSON.parse(buffer.subarray(0, end).toString('utf8'));
    buffer = buffer.subarray(end + 1);
    if (message.id && waiting.has(message.id)) {
      const w = waiting.get(message.id);
      waiting.delete(message.id);
      if (message.error) w.reject(new Error(w.method + ': ' + message.error.message));
      else w.resolve(message.result);
    } else if (message.method) {
      onEvent(message);
    }
  }
});
browser.on('error', (e) => fail('chromium cannot start: ' + e.message));
browser.on('exit', (code) => { if (!finished) fail('chromium ended (status ' + code + ')'); });

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Waits until no frame has navigated, started or stopped loading for a while (at most ten seconds).
async function settle() {
  const start = Date.now();
  settledAt = Date.now();
  while (Date.now() - settledAt < 1000 && Date.now() - start < 10000) await sleep(100);
}

// The top document (named _top) and every frame below it, with its name and address.
async function frames(sessionId) {
  const out = [];
  const walk = (node) => {
    for (const child of node.childFrames || []) {
      out.push({ name: child.frame.name || '', url: child.frame.url + (child.frame.urlFragment || ''), id: child.frame.id });
      walk(child);
    }
  };
  const { frameTree } = await send('Page.getFrameTree', {}, sessionId);
  out.push({ name: '_top', url: frameTree.frame.url + (frameTree.frame.urlFragment || ''), id: frameTree.frame.id });
  walk(frameTree);
  return out;
}

async function clickIn(sessionId, frameName, selector) {
  const target = (await frames(sessionId)).find((f) => f.name === frameName);
  if (!target) return found('no frame named ' + frameName + ' to click in');
  const { executionContextId } = await send('Page.createIsolatedWorld', { frameId: target.id }, sessionId);
  const { result } = await send('Runtime.evaluate', {
    contextId: executionContextId, returnByValue: true,
    expression: '(function (s) { var e = document.querySelector(s); if (!e) return false; e.click(); return true; })(' +
      JSON.stringify(selector) + ')'
  }, sessionId);
  if (!result.value) found('nothing matches ' + selector + ' in frame ' + frameName);
}

// Chromium is asked to close (and killed when it does not within a few seconds); then its helper
// processes, which may still write into the profile, are ended with its process group before the
// profile is removed.
let finished = false;
function finish(status) {
  if (finished) return;
  finished = true;
  for (const line of findings) console.log(line);
  const done = async () => {
    try {
      process.kill(-browser.pid, 'SIGKILL');
    } catch (e) {
      // the group has ended already
    }
    for (let attempt = 0; attempt < 50; attempt++) {
      try {
        fs.rmSync(profile, { recursive: true, force: true });
        break;
      } catch (e) {
        await sleep(100);  // a helper process not yet gone
      }
    }
    process.exit(status);
  };
  if (browser.exitCode !== null || browser.signalCode !== null) return done();
  browser.once('exit', done);
  send('Browser.close').catch(() => {});
  setTimeout(() => browser.kill('SIGKILL'), 5000).unref();
}

async function main() {
  await send('Target.setDiscoverTargets', { discover: true });
  const { targetInfos } = await send('Target.getTargets');
  const page = targetInfos.find((t) => t.type === 'page');
  if (!page) return fail('no page target');
  const { sessionId } = await send('Target.attachToTarget', { targetId: page.targetId, flatten: true });
  await watch(sessionId);
  await send('Page.navigate', { url }, sessionId);
  await settle();
  const report = async () => {
    for (const f of await frames(sessionId)) console.log('FRAME ' + f.name + ' ' + f.url);
  };
  await report();
  if (clickWord) {
    await clickIn(sessionId, clickFrame, clickSelector);
    await settle();
    console.log('CLICKED');
    await report();
  }
  const shot = await send('Page.captureScreenshot', { format: 'png' }, sessionId);
  fs.writeFileSync(screenshot, Buffer.from(shot.data, 'base64'));
  if (domFile) {
    const { result } = await send('Runtime.evaluate',
      { expression: 'document.documentElement.outerHTML', returnByValue: true }, sessionId);
    fs.writeFileSync(domFile, String(result.value));
  }
  finish(0);
}

setTimeout(() => fail('no answer from chromium within a minute'), 60000).unref();
main().catch((e) => fail(e.message));
