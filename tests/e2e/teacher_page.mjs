// Opens one page of the teacher's report in headless Chromium, as the teacher signed
// in, prints what its attempt tables show as JSON and leaves a screenshot of it.
//
// node teacher_page.mjs URL NAME PASSWORD SCREENSHOT
// Exit 77 when Chromium is not installed.

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { SKIP, findChromium, Browser, openPage, removeBrowserFolder } from '../backend/browser.mjs';

const [url, name, password, screenshot] = process.argv.slice(2);

async function main() {
    const chromium = findChromium();
    if (!chromium) {
        console.log('SKIPPED: chromium is not installed');
        return SKIP;
    }
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tamreen-teacher-page-'));
    const browser = new Browser(chromium, profile, '1280,900');
    try {
        const page = await openPage(browser);
        await page.send('Network.enable');
        const basic = 'Basic ' + Buffer.from(`${name}:${password}`).toString('base64');
        await page.send('Network.setExtraHTTPHeaders', { headers: { Authorization: basic } });
        await page.goto(url);
        const shown = await page.eval(`({
            dir: document.documentElement.dir,
            scripts: document.querySelectorAll('script').length,
            attempts: [...document.querySelectorAll('table.attempts')].map(t => ({
                skill: +t.dataset.skill,
                rows: [...t.querySelectorAll('tbody tr')].map(tr => [...tr.children].map(td => td.textContent)),
            })),
        })`);
        await page.eval(`document.querySelector('table.attempts') && document.querySelector('table.attempts').scrollIntoView()`);
        await page.screenshot(screenshot);
        console.log(JSON.stringify(shown));
    } finally {
        await browser.close();
        // Chromium's helpers may still write into the profile for a moment after it exits.
        removeBrowserFolder(profile);
    }
    return 0;
}

main().then(code => process.exit(code), e => { console.error(e); process.exit(1); });
