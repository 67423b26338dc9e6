// Headless Chromium fills in the sign-up page of the real tamreen-server; the
// login address, as the client sends it, must then answer the half chosen.
// Driven through the Chrome DevTools protocol over a pipe: nothing to install
// beyond Debian's chromium and nodejs.
//
// node signup_browser_test.mjs SERVER_BINARY TEXTS_HEADER SCREENSHOT_FOLDER

import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { SKIP, readTexts, findChromium, enc, get, startServer, stopServer, Browser, openPage, checker, removeBrowserFolder } from './browser.mjs';

const [serverBinary, textsHeader, screenshotFolder] = process.argv.slice(2);
const texts = readTexts(textsHeader);
const { check, failures } = checker();

async function main() {
    const chromium = findChromium();
    if (!chromium) {
        console.log('SKIPPED: chromium is not installed (Debian package "chromium"); the sign-up page was not checked in a browser');
        return SKIP;
    }
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tamreen-signup-'));
    fs.mkdirSync(screenshotFolder, { recursive: true });
    const server = await startServer(serverBinary, folder);
    const base = `http://127.0.0.1:${server.port}/`;
    const browser = new Browser(chromium, path.join(folder, 'profile'));
    try {
        const page = await openPage(browser);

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
        // Each count grows one verdict at a time, as the program sends them.
        for (const [address, count] of [['mx/up17.php', 9], ['mx/kp17.php', 2], ['mx/up20.php', 4], ['mx/kp28.php', 6]]) {
            let stored = true;
            for (let v = 1; v <= count; ++v)
                stored = (await get(`${base}${address}?&${who}&co0=${v}`)).body === 'OK' && stored;
            check(stored, `upload ${address}`);
        }
        const added = spawnSync(serverBinary, ['add-teacher', '--db', path.join(folder, 'school.db'), '--name', 'teacher'],
                                { input: 'teacher-pass\n', encoding: 'utf8' });
        check(added.status === 0, 'a teacher is added');
        await page.send('Network.enable');
        await page.send('Network.setExtraHTTPHeaders',
                        { headers: { Authorization: 'Basic ' + Buffer.from('teacher:teacher-pass').toString('base64') } });
        await page.goto(base + 'report/');
        check(await page.eval(`document.querySelector('h1').textContent`) === texts.kReportTitle, 'the report opens for the teacher');
        check(await page.eval(`document.querySelectorAll('#half2 tbody tr').length`) === 1, 'the class overview has the student');
        await page.goto(base + 'report/' + await page.eval(`document.querySelector('#half2 tbody a').getAttribute('href')`));
        check(await page.eval(`document.querySelector('h1').textContent`) === name, "the student's own page");
        check(await page.eval(`document.querySelectorAll('table:not(.attempts) tbody tr').length`) === 12, 'one row per skill of the second half');
        check(await page.eval(`document.querySelectorAll('table:not(.attempts) tbody svg:not(.progress)').length`) === 12, 'a bar chart per skill');
        check(await page.eval(`document.documentElement.scrollWidth <= innerWidth`), 'the report fits the width');
        await page.screenshot(path.join(screenshotFolder, 'report.png'), true);
    } finally {
        await browser.close();
        await stopServer(server);
        removeBrowserFolder(folder);
    }
    return failures.length ? 1 : 0;
}

main().then(code => process.exit(code), e => { console.error(e); process.exit(1); });
