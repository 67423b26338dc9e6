// Headless Chromium driven through the Chrome DevTools protocol over a pipe, and the
// real tamreen-server on a free loopback port: what the browser tests share.
// Nothing to install beyond Debian's chromium and nodejs.

import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import http from 'node:http';

export const SKIP = 77;

// The server's own texts, read from its header rather than retyped.
export function readTexts(textsHeader) {
    const texts = {};
    for (const m of fs.readFileSync(textsHeader, 'utf8').matchAll(/(k\w+)\[\] = "((?:[^"\\]|\\.)*)";/g))
        texts[m[1]] = m[2];
    return texts;
}

// Removes a folder Chromium used. Its helper processes may go on writing into the
// profile for a while after the browser is closed, longer on a busy machine: a folder
// that still cannot be removed after that is left to the temporary folder's cleaning,
// with a line saying so, and fails nothing the test checked.
export function removeBrowserFolder(folder) {
    try {
        fs.rmSync(folder, { recursive: true, force: true, maxRetries: 50, retryDelay: 200 });
    } catch (e) {
        console.error(`left behind: ${folder} (${e.code})`);
    }
}

export function findChromium() {
    for (const name of ['chromium', 'chromium-browser']) {
        const r = spawnSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' });
        if (r.status === 0 && r.stdout.trim()) return r.stdout.trim();
    }
    return null;
}

// Every byte outside the unreserved characters, as the program's client does.
export function enc(value) {
    let out = '';
    for (const b of Buffer.from(value, 'utf8')) {
        const c = String.fromCharCode(b);
        out += /[A-Za-z0-9\-._~]/.test(c) ? c : '%' + b.toString(16).toUpperCase().padStart(2, '0');
    }
    return out;
}

export function get(url, headers = {}) {
    return new Promise((resolve, reject) => {
        http.get(url, { headers }, res => {
            const chunks = [];
            res.on('data', c => chunks.push(c));
            res.on('end', () => resolve({ status: res.statusCode, body: Buffer.concat(chunks).toString('utf8') }));
        }).on('error', reject);
    });
}

export const sleep = ms => new Promise(r => setTimeout(r, ms));

export async function startServer(serverBinary, folder, db = path.join(folder, 'school.db')) {
    const portFile = path.join(folder, 'port');
    const log = fs.openSync(path.join(folder, 'server.log'), 'a');
    const child = spawn(serverBinary, ['serve', '--db', db, '--listen', '127.0.0.1:0',
                                       '--port-file', portFile], { stdio: ['ignore', log, log] });
    for (let i = 0; i < 500; ++i) {
        if (fs.existsSync(portFile)) return { child, port: Number(fs.readFileSync(portFile, 'utf8').trim()) };
        if (child.exitCode !== null) break;
        await sleep(20);
    }
    throw new Error('the server did not start: ' + fs.readFileSync(path.join(folder, 'server.log'), 'utf8'));
}

// Chrome DevTools protocol over --remote-debugging-pipe: JSON messages ended by NUL.
export class Browser {
    constructor(executable, profile, windowSize = '820,760') {
        const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                      '--disable-background-networking', '--disable-component-update', '--disable-sync',
                      `--user-data-dir=${profile}`, '--remote-debugging-pipe', '--hide-scrollbars',
                      '--force-device-scale-factor=1', `--window-size=${windowSize}`, 'about:blank'];
        if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
        this.child = spawn(executable, args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
        this.stderr = '';
        this.child.stdio[2].on('data', d => { this.stderr += d; });
        this.nextId = 1;
        this.pending = new Map();
        this.waiters = [];
        let buffer = Buffer.alloc(0);
        this.child.stdio[4].on('data', chunk => {
            buffer = Buffer.concat([buffer, chunk]);
            let end;
            while ((end = buffer.indexOf(0)) >= 0) {
                const message = JSON.parse(buffer.subarray(0, end).toString('utf8'));
                buffer = buffer.subarray(end + 1);
                this.dispatch(message);
            }
        });
        this.exited = new Promise(r => this.child.on('exit', r));
    }
    dispatch(message) {
        if (message.id !== undefined) {
            const p = this.pending.get(message.id);
            this.pending.delete(message.id);
            if (message.error) p.reject(new Error(`${p.method}: ${message.error.message}`));
            else p.resolve(message.result);
            return;
        }
        this.waiters = this.waiters.filter(w => {
            if (w.method === message.method && w.sessionId === message.sessionId) { w.resolve(message.params); return false; }
            return true;
        });
    }
    send(method, params = {}, sessionId = undefined) {
        const id = this.nextId++;
        const message = { id, method, params };
        if (sessionId) message.sessionId = sessionId;
        this.child.stdio[3].write(JSON.stringify(message) + '\0');
        return new Promise((resolve, reject) => {
            this.pending.set(id, { resolve, reject, method });
            setTimeout(() => reject(new Error(`${method}: no answer (chromium said: ${this.stderr.slice(-500)})`)), 30000);
        });
    }
    event(method, sessionId) {
        return new Promise((resolve, reject) => {
            this.waiters.push({ method, sessionId, resolve });
            setTimeout(() => reject(new Error(`no ${method} event`)), 30000);
        });
    }
    async close() {
        try { await Promise.race([this.send('Browser.close'), sleep(3000)]); } catch { /* already gone */ }
        if (this.child.exitCode === null) this.child.kill('SIGKILL');
        await this.exited;
    }
}

export class Page {
    constructor(browser, sessionId) { this.b = browser; this.s = sessionId; }
    send(method, params) { return this.b.send(method, params, this.s); }
    async goto(url) {
        const loaded = this.b.event('Page.loadEventFired', this.s);
        await this.send('Page.navigate', { url });
        await loaded;
    }
    async eval(expression) {
        const r = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
        if (r.exceptionDetails) throw new Error(`in page: ${r.exceptionDetails.text} ${expression}`);
        return r.result.value;
    }
    async type(selector, text) {
        await this.eval(`document.querySelector(${JSON.stringify(selector)}).focus()`);
        await this.send('Input.insertText', { text });
    }
    async submit() {
        const loaded = this.b.event('Page.loadEventFired', this.s);
        await this.eval(`document.getElementById('create').click()`);
        await loaded;
    }
    async screenshot(file, wholePage = false) {
        const params = { format: 'png' };
        // Beyond the viewport only when there is more: a page that fits is otherwise
        // drawn at an earlier, taller page's size.
        if (wholePage && await this.eval(`document.documentElement.scrollHeight > innerHeight`))
            params.captureBeyondViewport = true;
        const { data } = await this.send('Page.captureScreenshot', params);
        fs.writeFileSync(file, Buffer.from(data, 'base64'));
        console.log(`screenshot: ${file}`);
    }
    async fontsOf(selector) {
        const { root } = await this.send('DOM.getDocument', {});
        const { nodeId } = await this.send('DOM.querySelector', { nodeId: root.nodeId, selector });
        const { fonts } = await this.send('CSS.getPlatformFontsForNode', { nodeId });
        return fonts.map(f => f.familyName);
    }
}


// A page of its own in the browser, with the domains the tests use enabled.
export async function openPage(browser) {
    const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(browser, sessionId);
    await page.send('Page.enable');
    await page.send('DOM.enable');
    await page.send('CSS.enable');
    return page;
}

export function checker() {
    const failures = [];
    const check = (ok, what) => {
        console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
        if (!ok) failures.push(what);
    };
    return { check, failures };
}

export async function stopServer(server) {
    server.child.kill('SIGTERM');
    await new Promise(r => server.child.exitCode !== null ? r() : server.child.on('exit', r));
}
