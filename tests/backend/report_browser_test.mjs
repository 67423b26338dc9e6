// The teacher's report of the real tamreen-server in headless Chromium: the class
// overview, its order, colours and weakest skills, and each student's own page.
//
// node report_browser_test.mjs class  SERVER SEED TEXTS_HEADER DATA_DIR SCREENSHOT_FOLDER
// node report_browser_test.mjs school SERVER SEED TEXTS_HEADER DATA_DIR SCREENSHOT_FOLDER
//
// "class": 30 students made with the server's own add-student command, their counts
// uploaded as the program sends them. "school": 1,000 students with counts in every
// skill, made through the server's storage by the SEED program.

import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { SKIP, readTexts, findChromium, enc, get, startServer, stopServer, Browser, openPage, checker, removeBrowserFolder } from './browser.mjs';

const [mode, serverBinary, seedBinary, textsHeader, dataDir, screenshotFolder] = process.argv.slice(2);
const texts = readTexts(textsHeader);
const { check, failures } = checker();

const HALF_SKILLS = { 1: [18, 26], 2: [17, 28] };
const skillsOf = half => {
    const [a, b] = HALF_SKILLS[half];
    return Array.from({ length: b - a + 1 }, (_, k) => a + k);
};
// Line n of a half's list names skill n - 1.
const skillNames = {
    1: fs.readFileSync(path.join(dataDir, 'skills_first_half.txt'), 'utf8').split('\n').map(l => l.replace(/[\r ]+$/, '')),
    2: fs.readFileSync(path.join(dataDir, 'skills_second_half.txt'), 'utf8').split('\n').map(l => l.replace(/[\r ]+$/, '')),
};
const TEACHER = { name: 'teacher', password: 'teacher-pass' };
const basic = 'Basic ' + Buffer.from(`${TEACHER.name}:${TEACHER.password}`).toString('base64');

const percent = (c, w) => (c + w > 0 ? Math.floor((c * 100) / (c + w)) : -1);
const band = (c, w) => {
    const p = percent(c, w);
    return p < 0 ? 'bn' : p < 50 ? 'b0' : p < 70 ? 'b1' : p < 85 ? 'b2' : 'b3';
};
const cellText = (c, w) => (c + w > 0 ? `${percent(c, w)}%` : '–');
// An overview cell shows its number of answers under its share.
const overviewCellText = (c, w) => (c + w > 0 ? `${percent(c, w)}%${c + w}` : '–');
const cellTitle = (c, w) => (c + w > 0 ? `${texts.kCorrectHeader} ${c}، ${texts.kWrongHeader} ${w}` : texts.kNoAnswers);

// 30 students; a few skills untried, one student with no answer at all, and skill 21
// clearly the class's weakest.
function classOf30() {
    const names = ['أحمد', 'سارة', 'محمد', 'فاطمة', 'يوسف', 'مريم', 'عمر', 'ليلى', 'خالد', 'نور', 'علي', 'هدى',
        'إبراهيم', 'زينب', 'حسن', 'رنا', 'سعيد', 'دانة', 'طارق', 'ريم', 'ماجد', 'لمى', 'فيصل', 'جنى', 'بدر',
        'عبد الرحمن بن عبد العزيز آل سعود', 'سلمى', 'ياسر', 'غادة', '<img src=x onerror="document.title=1">'];
    return names.map((name, i) => {
        const half = i < 18 ? 1 : 2;
        const counts = {};
        if (i !== 5)
            for (const s of skillsOf(half)) {
                if ((i + s) % 7 === 0) continue;
                counts[s] = { c: (i * 3 + s * 5) % 13, w: (i * 7 + s) % 9 + (s === 21 ? 9 : 0) };
                if (counts[s].c + counts[s].w === 0) delete counts[s];
            }
        return { name, half, password: `pass-${i}-كلمة`, counts };
    });
}

// The rule of the SEED program.
function schoolOf(n) {
    return Array.from({ length: n }, (_, i) => {
        const half = i % 2 === 0 ? 1 : 2;
        const counts = {};
        for (const s of skillsOf(half)) counts[s] = { c: 1 + ((i * 7 + s * 3) % 40), w: (i * 5 + s * 11) % 17 };
        return { name: `طالب ${String(i + 1).padStart(4, '0')}`, half, counts };
    });
}

function weakestSkills(students, half) {
    const pooled = new Map();
    for (const st of students.filter(x => x.half === half))
        for (const [s, { c, w }] of Object.entries(st.counts)) {
            const t = pooled.get(+s) || { c: 0, w: 0 };
            pooled.set(+s, { c: t.c + c, w: t.w + w });
        }
    return [...pooled.entries()]
        .filter(([, t]) => t.c + t.w > 0)
        .sort(([sa, a], [sb, b]) => a.c * (b.c + b.w) - b.c * (a.c + a.w) || (b.c + b.w) - (a.c + a.w) || sa - sb)
        .slice(0, 3)
        .map(([s]) => s);
}
const weakestNames = (students, half) => weakestSkills(students, half).map(s => skillNames[half][s]);

function run(args, input) {
    const r = spawnSync(serverBinary, args, { input, encoding: 'utf8' });
    if (r.status !== 0) throw new Error(`${args.join(' ')}: ${r.stderr}`);
}

// A verdict's exercise and entries as the program sends them; wrong answers go round
// three entries, so the class has wrong answers given by many children.
const exerciseOf = (s, k) => `${s} × ${k + 1} = ?`;
const wrongEntriesOf = k => `${k % 3}\n9`;

// The verdicts of one skill in the order they were given: the wrong ones, then the right.
const verdictsOf = ({ c, w }) => [...Array(w).fill(false), ...Array(c).fill(true)];

async function seedClass(db, base, students) {
    for (const st of students) run(['add-student', '--db', db, '--name', st.name, '--half', String(st.half)], st.password + '\n');
    // Every verdict uploaded as the program sends it, with its attempt; a few students at once.
    let next = 0;
    const one = async st => {
        const who = `username=${enc(st.name)}&password=${enc(st.password)}&st_na=${enc(st.name)}`;
        for (const [s, counts] of Object.entries(st.counts)) {
            const seen = { up: 0, kp: 0 };
            for (const [k, right] of verdictsOf(counts).entries()) {
                const kind = right ? 'up' : 'kp';
                const id = (++next).toString(16).padStart(32, '0');
                const en = right ? String(s * (k + 1)) : wrongEntriesOf(k);
                const r = await get(`${base}mx/${kind}${s}.php?&${who}&co0=${++seen[kind]}&aid=${id}` +
                                    `&ex=${enc(exerciseOf(s, k))}&en=${enc(en)}&sol=${k % 3}`);
                if (r.body !== 'OK') throw new Error(`upload for ${st.name}: ${r.body}`);
            }
        }
    };
    for (let i = 0; i < students.length; i += 6) await Promise.all(students.slice(i, i + 6).map(one));
}

// What a table shows, row by row: the name, the link, and every cell.
const readTable = half => `(() => [...document.querySelectorAll('#half${half} tbody tr')].map(tr => ({
    name: tr.querySelector('th bdi').textContent,
    href: tr.querySelector('th a').getAttribute('href'),
    cells: [...tr.querySelectorAll('td.c')].map(td => ({ text: td.textContent, title: td.title, cls: td.className })),
})))()`;

function checkCells(table, students, half, what) {
    const byName = new Map(students.filter(s => s.half === half).map(s => [s.name, s]));
    let wrong = 0;
    for (const row of table) {
        const st = byName.get(row.name);
        if (!st) { ++wrong; continue; }
        let c = 0, w = 0;
        for (const t of Object.values(st.counts)) { c += t.c; w += t.w; }
        const expected = [{ c, w }, ...skillsOf(half).map(s => st.counts[s] || { c: 0, w: 0 })];
        if (row.cells.length !== expected.length) { ++wrong; continue; }
        row.cells.forEach((cell, k) => {
            const { c, w } = expected[k];
            if (cell.text !== overviewCellText(c, w) || cell.title !== cellTitle(c, w) || cell.cls !== `c ${band(c, w)}`) ++wrong;
        });
    }
    check(table.length === byName.size && wrong === 0, `${what}: every cell shows its student's share, band and counts (${wrong} wrong)`);
}

// The share columns, as numbers ('–' as null), in table order.
function column(table, k) {
    return table.map(r => (r.cells[k].text === '–' ? null : parseInt(r.cells[k].text, 10)));
}
function ordered(values, descending) {
    const tried = values.filter(v => v !== null);
    const lastTried = values.findLastIndex(v => v !== null);
    if (values.slice(0, lastTried + 1).some(v => v === null)) return false; // untried rows go last
    return tried.every((v, i) => i === 0 || (descending ? tried[i - 1] >= v : tried[i - 1] <= v));
}

// In Arabic text a bare "50%" shows as "%50" after a letter and as "50%" elsewhere:
// every percentage on a page must read the same way, the sign at the right of its digits.
async function checkPercentages(page, atLeast, what) {
    const percents = await page.eval(`(() => {
        let checked = 0, turned = 0;
        const walker = document.createTreeWalker(document.querySelector('main'), NodeFilter.SHOW_TEXT);
        for (let text; (text = walker.nextNode());) {
            for (const m of text.data.matchAll(/\\d+%/g)) {
                const x = i => { const r = document.createRange(); r.setStart(text, i); r.setEnd(text, i + 1); return r.getBoundingClientRect().left; };
                ++checked;
                if (x(m.index + m[0].length - 1) < x(m.index)) ++turned;
            }
        }
        return { checked, turned };
    })()`);
    check(percents.checked >= atLeast && percents.turned === 0,
          `${what}: every percentage reads digits then sign (${percents.checked} checked, ${percents.turned} turned)`);
}

async function clickAndWait(page, selector) {
    const loaded = page.b.event('Page.loadEventFired', page.s);
    await page.eval(`document.querySelector(${JSON.stringify(selector)}).click()`);
    await loaded;
}

async function checkClass(page, base, students) {
    await page.goto(base + 'report/');
    check(await page.eval(`document.documentElement.dir`) === 'rtl', 'the overview is right to left');
    check(await page.eval(`document.querySelector('h1').textContent`) === texts.kReportTitle, 'the overview opens for the teacher');
    check(await page.eval(`document.title`) === texts.kReportTitle, 'no name typed by a student runs as script');
    check(await page.eval(`document.querySelectorAll('img').length`) === 0, 'the name with markup is shown as text');
    const hostile = students[29].name;
    check(await page.eval(`[...document.querySelectorAll('tbody bdi')].some(b => b.textContent === ${JSON.stringify(hostile)})`),
          'the name with markup reads as typed');
    for (const half of [1, 2]) {
        const headers = await page.eval(`[...document.querySelectorAll('#half${half} thead th')].map(th => th.textContent.replace(/ [▲▼]$/, ''))`);
        const expected = [texts.kStudentHeader, texts.kOverallHeader, ...skillsOf(half).map(s => skillNames[half][s]), texts.kLastActivity];
        check(JSON.stringify(headers) === JSON.stringify(expected), `half ${half}: a column per skill, headed by its Arabic name`);
        const table = await page.eval(readTable(half));
        checkCells(table, students, half, `half ${half}`);
        const weak = await page.eval(`[...document.querySelectorAll('#weak${half} strong')].map(s => s.textContent)`);
        check(JSON.stringify(weak) === JSON.stringify(weakestNames(students, half)),
              `half ${half}: the weakest skills of the class are named (${weak.join('، ')})`);
    }
    const fonts = await page.fontsOf('#half1 thead th:nth-child(3)');
    check(fonts.some(f => /arabic/i.test(f)), `an Arabic font draws the skill names (${fonts.join(', ')})`);

    // The legend's swatches are the colours of the cells, and no two bands look alike.
    const colours = await page.eval(`(() => {
        const bg = sel => { const e = document.querySelector(sel); return e && getComputedStyle(e).backgroundColor; };
        return ['b0', 'b1', 'b2', 'b3', 'bn'].map(b => [bg('#legend .sw.' + b), bg('td.c.' + b)]);
    })()`);
    check(colours.every(([legend, cell]) => legend && legend === cell), 'the legend shows the colours the cells use');
    check(new Set(colours.map(([l]) => l)).size === 5, 'five different colours: four bands and no answers');
    check(await page.eval(`(() => { const r = document.getElementById('legend').getBoundingClientRect();
                                   return r.left >= 0 && r.right <= innerWidth && r.height < 120; })()`),
          'the legend is whole on the screen');
    check(await page.eval(`(() => { const h = document.querySelector('h1').getBoundingClientRect();
                                   const m = document.querySelector('main').getBoundingClientRect();
                                   return m.right - h.right < 40; })()`), 'the title starts at the right');
    check(await page.eval(`document.documentElement.scrollWidth <= innerWidth`), 'the overview fits the width');
    await checkPercentages(page, 250, 'the overview');
    await page.screenshot(path.join(screenshotFolder, 'report-class.png'), true);

    // Ordered by the teacher: share, both ways; one skill; name.
    await clickAndWait(page, '#half1 thead th:nth-child(2) a');
    let t1 = await page.eval(readTable(1)), t2 = await page.eval(readTable(2));
    check(ordered(column(t1, 0), false) && ordered(column(t2, 0), false), 'ordered by share, weakest first, in both halves');
    await clickAndWait(page, '#half1 thead th:nth-child(2) a');
    t1 = await page.eval(readTable(1));
    check(ordered(column(t1, 0), true), 'pressed again, strongest first');
    check(await page.eval(`document.querySelector('#half1 thead th:nth-child(2)').getAttribute('aria-sort')`) === 'descending',
          'the header says how the table is ordered');
    const k21 = skillsOf(1).indexOf(21) + 1;
    await clickAndWait(page, `#half1 thead th:nth-child(${k21 + 2}) a`);
    t1 = await page.eval(readTable(1));
    t2 = await page.eval(readTable(2));
    check(ordered(column(t1, k21), false), 'ordered by one skill, untried last');
    const names2 = t2.map(r => r.name);
    check(JSON.stringify(names2) === JSON.stringify([...names2].sort()), "the other half's table stays by name");
    await page.screenshot(path.join(screenshotFolder, 'report-class-by-skill.png'));
    await clickAndWait(page, '#half1 thead th:nth-child(1) a');
    const names1 = (await page.eval(readTable(1))).map(r => r.name);
    check(JSON.stringify(names1) === JSON.stringify([...names1].sort()), 'ordered by name');
    // The weakest skill's name leads to the table ordered by it.
    // Per skill of the class: its progress line and its most frequent wrong entries.
    for (const half of [1, 2]) {
        const members = students.filter(st => st.half === half);
        const work = await page.eval(`[...document.querySelectorAll('#work${half} + table tbody tr')].map(tr => ({
            skill: +tr.dataset.skill, lines: tr.querySelectorAll('svg.progress polyline, svg.progress circle').length,
            wrong: [...tr.querySelectorAll('ul.wrong li')].map(li => li.textContent) }))`);
        let right = 0;
        for (const row of work) {
            const children = new Map();
            for (const st of members)
                for (const entry of new Set(verdictsOf(st.counts[row.skill] || { c: 0, w: 0 }).map((r, k) => (r ? null : wrongEntriesOf(k))).filter(Boolean)))
                    children.set(entry, (children.get(entry) || 0) + 1);
            const top = [...children.entries()].sort(([a, x], [b, y]) => y - x || (a < b ? -1 : 1)).slice(0, 3)
                .map(([entry, n]) => `${entry.replace('\n', ' ، ')} (${texts.kChildren} ${n})`);
            const answered = members.some(st => st.counts[row.skill]);
            if (JSON.stringify(row.wrong) === JSON.stringify(top) && (row.lines > 0) === answered) ++right;
        }
        check(work.length === skillsOf(half).length && right === work.length,
              `half ${half}: every skill's progress line and three most frequent wrong entries (${right}/${work.length})`);
    }
    await page.eval(`document.querySelector('#work1').scrollIntoView()`);
    await page.screenshot(path.join(screenshotFolder, 'report-class-work.png'));
    const wide = await get(base + 'report/wide.csv', { Authorization: basic });
    const wideLines = wide.body.split('\r\n').filter(Boolean);
    check(wide.status === 200 && wideLines.length === students.length + 1 && wideLines[0].includes(texts.kStudentHeader) &&
          wideLines[0].includes(texts.kClassHeader), 'the wide CSV: Arabic headers, one row per student');
    await page.goto(base + 'report/');
    await clickAndWait(page, '#weak2 a');
    const kWeak = skillsOf(2).indexOf(weakestSkills(students, 2)[0]) + 1;
    check(ordered(column(await page.eval(readTable(2)), kWeak), false) &&
          await page.eval(`document.querySelector('#half2 thead th:nth-child(${kWeak + 2})').getAttribute('aria-sort')`) === 'ascending',
          'the weakest skill named leads to the table ordered by it');

    // A student's own page, from the name in the overview.
    const hrefOf = name => page.eval(`[...document.querySelectorAll('tbody tr')]
        .find(tr => tr.querySelector('bdi').textContent === ${JSON.stringify(name)}).querySelector('a').getAttribute('href')`);
    const ahmad = students[0];
    await page.goto(base + 'report/');
    const firstName = (await page.eval(readTable(1)))[0].name;
    await clickAndWait(page, '#half1 tbody tr:first-child th a');
    check(await page.eval(`location.pathname`) === '/report/student' &&
          await page.eval(`document.querySelector('h1').textContent`) === firstName, "a name leads to the student's own page");
    await page.goto(base + 'report/');
    await page.goto(base + 'report/' + await hrefOf(ahmad.name));
    const rows = await page.eval(`[...document.querySelectorAll('table:not(.attempts) tbody tr')].map(tr => [...tr.children].map(td => td.textContent))`);
    const expectedRows = skillsOf(ahmad.half).map(s => {
        const { c, w } = ahmad.counts[s] || { c: 0, w: 0 };
        return [String(s), skillNames[ahmad.half][s], String(c), String(w), cellText(c, w)];
    });
    check(JSON.stringify(rows.map(r => r.slice(0, 5))) === JSON.stringify(expectedRows), "the student's page: every skill, its counts and share");
    check(await page.eval(`document.querySelectorAll('table:not(.attempts) tbody svg:not(.progress)').length`) === expectedRows.length,
          "the student's page: bars for every skill");
    // Each skill's latest 20 attempts as the child saw them, newest first.
    let attemptsRight = 0, attemptsSkills = 0;
    for (const s of skillsOf(ahmad.half)) {
        const given = ahmad.counts[s] ? verdictsOf(ahmad.counts[s]).map((right, k) => ({ right, k })).reverse().slice(0, 20) : [];
        const shown = await page.eval(`[...document.querySelectorAll('table.attempts[data-skill="${s}"] tbody tr')]
            .map(tr => [...tr.children].map(td => td.textContent))`);
        ++attemptsSkills;
        if (shown.length === given.length &&
            given.every(({ right, k }, j) => shown[j][1] === exerciseOf(s, k) &&
                        shown[j][3] === (right ? texts.kRightVerdict : texts.kWrongVerdict) &&
                        shown[j][2] === (right ? String(s * (k + 1)) : wrongEntriesOf(k).replace('\n', ' ، '))))
            ++attemptsRight;
    }
    check(attemptsRight === attemptsSkills, `the student's page: the last 20 attempts of each skill as the child saw them (${attemptsRight}/${attemptsSkills})`);
    check(await page.eval(`document.querySelectorAll('table:not(.attempts) svg.progress').length`) ===
          skillsOf(ahmad.half).filter(s => ahmad.counts[s]).length, "the student's page: a progress line for every skill answered");
    await page.eval(`document.querySelector('table.attempts').scrollIntoView()`);
    await page.screenshot(path.join(screenshotFolder, 'report-student-attempts.png'));
    await page.eval(`scrollTo(0, 0)`);
    check(await page.eval(`document.querySelectorAll('#bars-legend .sw').length`) === 2, "the student's page: the bars have a legend");
    check(await page.eval(`document.documentElement.scrollWidth <= innerWidth`), "the student's page fits the width");
    await checkPercentages(page, 10, "the student's page");
    check(await page.eval(`(() => { const t = [...document.querySelectorAll('tbody td:last-child bdi')].find(b => b.textContent);
                                   const r = i => { const g = document.createRange(); g.setStart(t.firstChild, i); g.setEnd(t.firstChild, i + 1); return g.getBoundingClientRect().left; };
                                   return r(0) < r(t.textContent.length - 1); })()`), "the student's page: a date and time read left to right");
    await page.screenshot(path.join(screenshotFolder, 'report-student.png'), true);
    await clickAndWait(page, 'main > p:first-child a');
    check(await page.eval(`location.pathname`) === '/report/', 'the student page leads back to the overview');

    // The hostile name's page too.
    await page.goto(base + 'report/' + await hrefOf(hostile));
    check(await page.eval(`document.querySelector('h1').textContent`) === hostile && await page.eval(`document.querySelectorAll('img').length`) === 0,
          "the student's page shows the name with markup as text");

    // A narrow window: the wide table scrolls inside its box, the page does not.
    await page.goto(base + 'report/');
    await page.send('Emulation.setDeviceMetricsOverride', { width: 700, height: 900, deviceScaleFactor: 1, mobile: false });
    check(await page.eval(`document.documentElement.scrollWidth <= innerWidth`), 'a narrow window: the page keeps its width');
    check(await page.eval(`(() => { const g = document.querySelector('#half2 .grid'); return g.scrollWidth > g.clientWidth; })()`),
          'a narrow window: the table scrolls inside its box');
    await page.eval(`document.querySelector('#half2').scrollIntoView()`);
    await page.screenshot(path.join(screenshotFolder, 'report-class-narrow.png'));
    await page.eval(`(() => { const g = document.querySelector('#half2 .grid'); g.scrollLeft = -g.scrollWidth; })()`);
    check(await page.eval(`(() => { const g = document.querySelector('#half2 .grid').getBoundingClientRect();
                                   const n = document.querySelector('#half2 tbody th').getBoundingClientRect();
                                   return Math.abs(n.right - g.right) < 3; })()`), 'scrolled to its end, the names stay at the right');
    await page.screenshot(path.join(screenshotFolder, 'report-class-narrow-scrolled.png'));
}

async function checkSchool(page, base, students) {
    const raw = await get(base + 'report/', { Authorization: basic });
    check(raw.status === 200 && raw.body.length < 3_000_000, `the overview of 1,000 students is ${(raw.body.length / 1e6).toFixed(2)} MB`);
    await page.goto(base + 'report/');
    const t1 = await page.eval(readTable(1)), t2 = await page.eval(readTable(2));
    check(t1.length === 500 && t2.length === 500, 'every student has a row');
    checkCells(t1, students, 1, 'half 1');
    checkCells(t2, students, 2, 'half 2');
    check([...t1, ...t2].every(r => r.cells.every(c => c.cls !== 'c bn')), 'counts in every skill: every cell has a colour');
    check(await page.eval(`document.querySelectorAll('#weak1 strong').length`) === 3, 'the weakest skills are named');
    check(await page.eval(`document.documentElement.scrollWidth <= innerWidth`), 'the overview fits the width');
    check(await page.eval(`document.documentElement.scrollHeight < 4 * innerHeight`), 'a thousand rows scroll inside their boxes');
    await page.screenshot(path.join(screenshotFolder, 'report-school.png'));

    // Deep in the table the headers and names stay in view.
    await page.eval(`document.querySelector('#half2').scrollIntoView()`);
    await page.eval(`document.querySelector('#half2 .grid').scrollTop = 12000`);
    check(await page.eval(`(() => { const g = document.querySelector('#half2 .grid').getBoundingClientRect();
                                   const h = document.querySelector('#half2 thead th:nth-child(3)').getBoundingClientRect();
                                   return Math.abs(h.top - g.top) < 3; })()`), 'scrolled down, the skill names stay on top');
    await page.screenshot(path.join(screenshotFolder, 'report-school-scrolled.png'));

    await clickAndWait(page, '#half2 thead th:nth-child(2) a');
    await clickAndWait(page, '#half2 thead th:nth-child(2) a');
    const sorted = await page.eval(readTable(2));
    check(ordered(column(sorted, 0), true) && sorted.length === 500, 'a thousand students ordered by share');
    await page.goto(base + 'report/' + sorted[0].href);
    check(await page.eval(`document.querySelector('h1').textContent`) === sorted[0].name, "the strongest student's own page");
}

async function main() {
    const chromium = findChromium();
    if (!chromium) {
        console.log('SKIPPED: chromium is not installed (Debian package "chromium"); the report was not checked in a browser');
        return SKIP;
    }
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), `tamreen-report-${mode}-`));
    fs.mkdirSync(screenshotFolder, { recursive: true });
    const db = path.join(folder, 'school.db');
    let students;
    if (mode === 'school') {
        students = schoolOf(1000);
        const seeded = spawnSync(seedBinary, ['--db', db, '--students', '1000', '--password', 'pass-1000'], { encoding: 'utf8' });
        if (seeded.status !== 0) throw new Error('seeding: ' + seeded.stderr);
    } else {
        students = classOf30();
    }
    run(['add-teacher', '--db', db, '--name', TEACHER.name], TEACHER.password + '\n');
    const server = await startServer(serverBinary, folder, db);
    const base = `http://127.0.0.1:${server.port}/`;
    const browser = new Browser(chromium, path.join(folder, 'profile'), '1280,900');
    try {
        if (mode !== 'school') {
            await seedClass(db, base, students);
            // Six weeks of work, older verdicts further back, for the progress lines.
            const spread = spawnSync(seedBinary, ['--db', db, '--spread-weeks', '6'], { encoding: 'utf8' });
            if (spread.status !== 0) throw new Error('spreading the attempts: ' + spread.stderr);
        }
        for (const address of ['report/', 'report/?sort=share', 'report/student?id=1'])
            check((await get(base + address)).status === 401, `${address} asks for a teacher's login`);
        const page = await openPage(browser);
        await page.send('Network.enable');
        await page.send('Network.setExtraHTTPHeaders', { headers: { Authorization: basic } });
        if (mode === 'school') await checkSchool(page, base, students);
        else await checkClass(page, base, students);
    } finally {
        await browser.close();
        await stopServer(server);
        removeBrowserFolder(folder);
    }
    return failures.length ? 1 : 0;
}

main().then(code => process.exit(code), e => { console.error(e); process.exit(1); });
