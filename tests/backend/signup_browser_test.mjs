// Headless Chromium fills in the sign-up page of the real tamreen-server; the
// login address, as the client sends it, must then answer the half chosen.
// Driven through the Chrome DevTools protocol over a pipe: nothing to install
// beyond Debian's chromium and nodejs.
//
// node signup_browser_test.mjs SERVER_BINARY TEXTS_HEADER SCREENSHOT_FOLDER

import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import http from 'node:http';

const SKIP = 77;
const [serverBinary, textsHeader, screenshotFolder] = process.argv.slice(2);

// The server's own texts, read from its header rather than retyped.
const texts = {};
for (const m of fs.readFileSync(textsHeader, 'utf8').matchAll(/(k\w+)\[\] = "((?:[^"\\]|\\.)*)";/g))
    texts[m[1]] = m[2];

function findChromium() {
    for (const name of ['chromium', 'chromium-browser']) {
        const r = spawnSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' });
        if (r.status === 0 && r.stdout.trim()) return r.stdout.trim();
    }
    return null;
}

// Every byte outside the unreserved characters, as the program's client does.
function enc(value) {
    let out = '';
    for (const b of Buffer.from(value, 'utf8')) {
        const c = String.fromCharCode(b);
        out += /[A-Za-z0-9\-._~]/.test(c) ? c : '%' + b.toString(16).toUpperCase().padStart(2, '0');
    }
    return out;
}

function get(url) {
    return new Promise((resolve, reject) => {
        http.get(url, res => {
            const chunks = [];
            res.on('data', c => chunks.push(c));
            res.on('end', () => resolve({ status: res.statusCode, body: Buffer.concat(chunks).toString('utf8') }));
        }).on('error', reject);
    });
}

const sleep = ms => new Promise(r => setTimeout(r, ms));

async function startServer(folder) {
    const portFile = path.join(folder, 'port');
    const log = fs.openSync(path.join(folder, 'server.log'), 'a');
    const child = spawn(serverBinary, ['serve', '--db', path.join(folder, 'school.db'), '--listen', '127.0.0.1:0',
                                       '--port-file', portFile], { stdio: ['ignore', log, log] });
    for (let i = 0; i < 500; ++i) {
        if (fs.existsSync(portFile)) return { child, port: Number(fs.readFileSync(portFile, 'utf8').trim()) };
        if (child.exitCode !== null) break;
        await sleep(20);
    }
    throw new Error('the server did not start: ' + fs.readFileSync(path.join(folder, 'server.log'), 'utf8'));
}

// Chrome DevTools protocol over --remote-debugging-pipe: JSON messages ended by NUL.
class Browser {
    constructor(executable, profile) {
        const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                      '--disable-background-networking', '--disable-component-update', '--disable-sync',
                      `--user-data-dir=${profile}`, '--remote-debugging-pipe', '--hide-scrollbars',
                      '--force-device-scale-factor=1', '--window-size=820,760', 'about:blank'];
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

class Page {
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
        const { data } = await this.send('Page.captureScreenshot', { format: 'png', captureBeyondViewport: wholePage });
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

const failures = [];
function check(ok, what) {
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
    if (!ok) failures.push(what);
}

async function main() {
    const chromium = findChromium();
    if (!chromium) {
        console.log('SKIPPED: chromium is not installed (Debian package "chromium"); the sign-up page was not checked in a browser');
        return SKIP;
    }
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tamreen-signup-'));
    fs.mkdirSync(screenshotFolder, { recursive: true });
    const server = await startServer(folder);
    const base = `http://127.0.0.1:${server.port}/`;
    const browser = new Browser(chromium, path.join(folder, 'profile'));
    try {
        const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank' });
        const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
        const page = new Page(browser, sessionId);
        await page.send('Page.enable');
        await page.send('DOM.enable');
        await page.send('CSS.enable');

        await page.goto(base + 'mx/signup/');
        check(await page.eval(`document.documentElement.dir`) === 'rtl', 'the page is right to left');
        check(await page.eval(`getComputedStyle(document.querySelector('form')).direction`) === 'rtl', 'the form lays out right to left');
        check(await page.eval(`document.documentElement.lang`) === 'ar', 'the page is marked Arabic');
        check(await page.eval(`document.querySelector('h1').textContent`) === texts.kSignUpTitle, 'the title');
        check(await page.eval(`document.documentElement.scrollWidth <= innerWidth`), 'nothing sticks out sideways');
        check(await page.eval(`(() => { const r = document.querySelector('input[name=name]').getBoundingClientRect();
                                        return r.right > innerWidth / 2; })()`), 'the name box starts at the right');
        const fonts = await page.fontsOf('h1');
        check(fonts.some(f => /arabic/i.test(f)), `an Arabic font draws the title (${fonts.join(', ')}; fonts-noto-core)`);
        await page.screenshot(path.join(screenshotFolder, 'signup-form.png'));

        // A refusal keeps the name and the half, never the passwords.
        const name = 'ليلى & سعيد #1';
        const password = 'كلمة+سر=%1&#';
        await page.type('#name', name);
        await page.type('#password', 'abc');
        await page.type('#password2', 'abc');
        await page.eval(`document.getElementById('half2').click()`);
        await page.submit();
        check((await page.eval(`document.querySelector('.errors').textContent`)).includes(texts.kPasswordTooShort), 'a short password is refused on the page');
        check(await page.eval(`document.getElementById('name').value`) === name, 'the name typed is kept');
        check(await page.eval(`document.getElementById('password').value`) === '', 'the password is not kept');
        check(await page.eval(`document.getElementById('half2').checked`), 'the half chosen is kept');
        await page.screenshot(path.join(screenshotFolder, 'signup-refused.png'));

        await page.type('#password', password);
        await page.type('#password2', password);
        await page.submit();
        check(await page.eval(`document.querySelector('h1').textContent`) === texts.kSignedUpTitle, 'the student is signed up');
        check(await page.eval(`document.getElementById('done-name').textContent`) === name, 'the page names the new student');
        await page.screenshot(path.join(screenshotFolder, 'signup-done.png'));

        // The login as the program sends it: values exactly as typed, percent-encoded.
        const login = await get(`${base}mmxx/login.php?&username=${enc(name)}&password=${enc(password)}`);
        check(login.body === '2', `the login answers the half chosen (got "${login.body}")`);
        const padded = await get(`${base}mmxx/login.php?&username=${enc(' ' + name + ' ')}&password=${enc(password + ' ')}`);
        check(padded.body === '2', 'the login with spaces typed around the values answers it too');
        const wrong = await get(`${base}mmxx/login.php?&username=${enc(name)}&password=abc`);
        check(wrong.body === texts.kWrongCredentials, 'a wrong password is refused');

        // The teacher's report of that student, as a browser shows it.
        const who = `username=${enc(name)}&password=${enc(password)}&st_na=${enc(name)}`;
        for (const [address, count] of [['mx/up17.php', 9], ['mx/kp17.php', 2], ['mx/up20.php', 4], ['mx/kp28.php', 6]])
            check((await get(`${base}${address}?&${who}&co0=${count}`)).body === 'OK', `upload ${address}`);
        const added = spawnSync(serverBinary, ['add-teacher', '--db', path.join(folder, 'school.db'), '--name', 'teacher'],
                                { input: 'teacher-pass\n', encoding: 'utf8' });
        check(added.status === 0, 'a teacher is added');
        await page.send('Network.enable');
        await page.send('Network.setExtraHTTPHeaders',
                        { headers: { Authorization: 'Basic ' + Buffer.from('teacher:teacher-pass').toString('base64') } });
        await page.goto(base + 'report/');
        check(await page.eval(`document.querySelector('h1').textContent`) === texts.kReportTitle, 'the report opens for the teacher');
        check(await page.eval(`document.querySelectorAll('tbody tr').length`) === 12, 'one row per skill of the second half');
        check(await page.eval(`document.querySelectorAll('tbody svg').length`) === 12, 'a bar chart per skill');
        check(await page.eval(`document.documentElement.scrollWidth <= innerWidth`), 'the report fits the width');
        await page.screenshot(path.join(screenshotFolder, 'report.png'), true);
    } finally {
        await browser.close();
        server.child.kill('SIGTERM');
        await new Promise(r => server.child.exitCode !== null ? r() : server.child.on('exit', r));
        fs.rmSync(folder, { recursive: true, force: true });
    }
    return failures.length ? 1 : 0;
}

main().then(code => process.exit(code), e => { console.error(e); process.exit(1); });
