// The page in a real browser: headless Chromium or Firefox, driven by
// puppeteer-core, opens build/web/page/index.html from file:// and is used
// as a person uses it, each thing it shows compared with what the native
// programs print.
//
// Environment: FUNNELS_PAGE (the page's folder), FUNNELS_NATIVE_EXPLAIN and
// FUNNELS_NATIVE_PROGRAM (the native funnels-explain and funnels),
// FUNNELS_EXAMPLES (the examples folder), FUNNELS_SCREENSHOT (where the
// screenshot of examples/mixed goes, if anywhere), and CHROMIUM or FIREFOX
// (the browser).
'use strict';
const assert = require('node:assert/strict');
const { after, before, describe, test } = require('node:test');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { pathToFileURL } = require('url');
const { launchChromium, launchFirefox } = require('./chromium.cjs');
const { runNative, nativeProgram } = require('./native.cjs');

const pageDir = path.resolve(process.env.FUNNELS_PAGE);
const explain = nativeProgram(process.env.FUNNELS_NATIVE_EXPLAIN);
const program = nativeProgram(process.env.FUNNELS_NATIVE_PROGRAM);
const examples = path.resolve(process.env.FUNNELS_EXAMPLES);
const pageUrl = pathToFileURL(path.join(pageDir, 'index.html')).href;
const folderUrl = pathToFileURL(pageDir).href + '/';
// The same page with a module whose memory ends at 32 MB.
const smallMemoryDir = path.resolve(process.env.FUNNELS_SMALL_MEMORY_PAGE);

// A file the tests open: written to a folder of their own under its name.
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'funnels-page-'));
const downloads = path.join(scratch, 'downloads');
function fixture(name, bytes) {
  const folder = fs.mkdtempSync(path.join(scratch, 'in-'));
  const file = path.join(folder, name);
  fs.writeFileSync(file, bytes);
  return file;
}

// Lines ending in LF alone, a comment, a Ctrl-Z: a failure with notes, two
// warnings, stretches read past, and a fix of edits.
const lfFixture = Buffer.from('3\r\n3 x\r\n1 2\n2 3\r\n3 1 ; c\r\n\x1a junk', 'latin1');

let browser;
let page;
const outside = []; // requests for anything outside the page's folder
const errors = []; // console errors and uncaught exceptions

// The control that a visible label names, as a person finds it.
async function control(label) {
  const handle = await page.evaluateHandle((text) => {
    const found = [...document.querySelectorAll('label')].find((l) => l.textContent.trim() === text);
    return found ? document.getElementById(found.htmlFor) : null;
  }, label);
  const element = handle.asElement();
  assert.ok(element, `no control labelled "${label}"`);
  return element;
}

async function button(text) {
  const handle = await page.evaluateHandle((label) =>
    [...document.querySelectorAll('button')].find((b) => b.textContent.trim() === label &&
                                                         b.offsetParent !== null), text);
  const element = handle.asElement();
  assert.ok(element, `no visible button "${text}"`);
  return element;
}

async function statusIs(text) {
  await page.waitForFunction((want) => document.getElementById('status').textContent === want,
                             { timeout: 60000 }, text);
}

async function openFile(file) {
  await page.evaluate(() => { document.getElementById('status').textContent = ''; });
  const chooser = await control('Input file');
  await chooser.uploadFile(file);
  await statusIs(`${path.basename(file)}: read.`);
}

// Drops a file holding `bytes`, made in the page, on the element that
// `selector` finds, as a person drags it there: dragenter, dragover, drop.
// Gives whether the page took the drag (each event's default prevented)
// and outlined its zone while the file was over it.
async function dropFile(selector, name, bytes) {
  return page.evaluate((within, fileName, latin1) => {
    const target = document.querySelector(within);
    const transfer = new DataTransfer();
    transfer.items.add(new File([Uint8Array.from(latin1, (ch) => ch.charCodeAt(0))], fileName));
    const fire = (type) => !target.dispatchEvent(
      new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }));
    const taken = [fire('dragenter'), fire('dragover')];
    const outlined = target.closest('section').classList.contains('dragging');
    fire('drop');
    return { taken, outlined };
  }, selector, name, Buffer.from(bytes).toString('latin1'));
}

const textOf = (selector) => page.$eval(selector, (element) => element.textContent);

// What the page shows of bytes, with the labels it gives CR, LF and Ctrl-Z
// (a line break after each line end): the expectation, made apart from the
// page's code.
function shownAs(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; ++i) {
    const byte = bytes[i];
    if (byte === 13)
      text += bytes[i + 1] === 10 ? 'CR' : 'CR\n';
    else if (byte === 10)
      text += 'LF\n';
    else if (byte === 26)
      text += '^Z';
    else
      text += String.fromCharCode(byte);
  }
  return text;
}

// What a click saves as `name` in the downloads folder, once the browser has
// written it whole: there, without a partial file beside it, and of a size
// that holds still.
async function saved(name, click) {
  const file = path.join(downloads, name);
  fs.rmSync(file, { force: true });
  await click();
  const pause = () => new Promise((resolve) => setTimeout(resolve, 100));
  let size = -1;
  for (let waited = 0; waited < 100; ++waited) {
    await pause();
    if (!fs.existsSync(file) || fs.existsSync(`${file}.part`))
      continue;
    const now = fs.statSync(file).size;
    if (now === size && now > 0)
      return fs.readFileSync(file);
    size = now;
  }
  assert.fail(`nothing saved whole as ${name}`);
}

function nativeExplain(name, bytes, args, more = {}, limits = {}) {
  const run = runNative(explain, { [name]: bytes, ...more }, [...args, name], limits);
  return { status: run.status, out: run.stdout.toString('utf8'), err: run.stderr.toString('utf8') };
}

// A file larger than the small page's module can hold: N and M, then
// megabytes of blanks, made in the page from one part repeated, so that
// neither the test nor the page holds it whole before the page reads it.
const headOfLarge = '3\r\n3\r\n';
const blanksOfLarge = 1 << 20;
const partsOfLarge = 64;
const largeBytes = () => Buffer.concat([Buffer.from(headOfLarge),
                                        Buffer.alloc(blanksOfLarge * partsOfLarge, ' ')]);

// Keeps what `tab` asks for outside `folder`, and its errors and dialogs.
function watch(tab, folder) {
  tab.on('request', (request) => {
    const url = request.url();
    if (!url.startsWith(folder) && !url.startsWith('data:') && !url.startsWith('blob:'))
      outside.push(url);
  });
  tab.on('console', (message) => {
    if (message.type() === 'error')
      errors.push(message.text());
  });
  tab.on('pageerror', (error) => errors.push(error.message));
  tab.on('dialog', async (dialog) => {
    errors.push(`a dialog opened: ${dialog.message()}`);
    await dialog.dismiss();
  });
}

describe(`the page, opened from file:// in headless ${process.env.FIREFOX ? 'Firefox' : 'Chromium'}`, () => {
  before(async () => {
    fs.mkdirSync(downloads);
    const profile = path.join(scratch, 'profile');
    fs.mkdirSync(profile);
    browser = process.env.FIREFOX ? await launchFirefox(process.env.FIREFOX, profile, downloads)
                                  : await launchChromium(process.env.CHROMIUM, profile);
    page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 900 });
    watch(page, folderUrl);
    if (!process.env.FIREFOX) {
      const session = await page.createCDPSession();
      await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    }
    await page.goto(pageUrl);
    await statusIs('Ready: open a file.');
  });

  after(async () => {
    if (browser)
      await browser.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  });

  test('opening examples/mixed shows the native report, result, picture and verdict', async () => {
    const file = path.join(examples, 'mixed', 'TRAVIK.BE');
    const bytes = fs.readFileSync(file);
    await openFile(fixture('TRAVIK.BE', bytes));
    const native = nativeExplain('TRAVIK.BE', bytes, []);
    assert.equal(await textOf('#report-text'), native.out);
    assert.equal(await textOf('#report-status'), String(native.status));
    const json = JSON.parse(nativeExplain('TRAVIK.BE', bytes, ['--json']).out);
    assert.equal(await textOf('#result-bytes'), shownAs(Buffer.from(json.result, 'latin1')));
    const titles = await page.$$eval('#graph svg g.node > title', (all) => all.map((t) => t.textContent));
    assert.deepEqual(titles.map(Number).sort((a, b) => a - b),
                     Array.from({ length: json.node_count }, (_, i) => i + 1));
    const strict = nativeExplain('TRAVIK.BE', bytes, ['--strict']);
    assert.equal(await textOf('#strict-text'), strict.out + strict.err);
    if (process.env.FUNNELS_SCREENSHOT)
      await page.screenshot({ path: process.env.FUNNELS_SCREENSHOT, fullPage: true });
  });

  test('the tool runs in a Worker, none of it on the page\'s thread', async () => {
    // The glue and the runner are not in the page: only the Worker has them.
    assert.deepEqual(await page.evaluate(() => [typeof self.FunnelsExplain, typeof self.funnelsRunner]),
                     ['undefined', 'undefined']);
    // Puppeteer lists the Workers of a page in Chromium alone.
    if (!process.env.FIREFOX)
      assert.equal(page.workers().length, 1);
  });

  test('the result saved as TRAVIK.KI holds the bytes funnels writes', async () => {
    const bytes = fs.readFileSync(path.join(examples, 'mixed', 'TRAVIK.BE'));
    const written = runNative(program, { 'TRAVIK.BE': bytes }, []).after['TRAVIK.KI'];
    const got = await saved('TRAVIK.KI', async () => (await button('Save as TRAVIK.KI')).click());
    assert.deepEqual(got, written);
  });

  // The group Graphviz writes for a node, found by its title.
  async function nodeGroup(selector, node) {
    const handle = await page.evaluateHandle((within, number) =>
      [...document.querySelectorAll(`${within} svg g.node`)]
        .find((g) => g.querySelector('title').textContent === number), selector, String(node));
    const element = handle.asElement();
    assert.ok(element, `no node ${node} in ${selector}`);
    return element;
  }

  test('a node chosen in the picture, by a click or by Enter, shows its certificate', async () => {
    const bytes = fs.readFileSync(path.join(examples, 'mixed', 'TRAVIK.BE'));
    for (const [node, choose] of [[3, (group) => group.click()],
                                  [5, async (group) => {
                                    await group.evaluate((g) => g.focus());
                                    await page.keyboard.press('Enter');
                                  }]]) {
      await choose(await nodeGroup('#graph', node));
      await statusIs(`Node ${node}: its certificate is shown.`);
      const native = nativeExplain('TRAVIK.BE', bytes, ['--node', String(node)]);
      assert.equal(await textOf('#node-text'), native.out + native.err);
      // Its picture is the one --dot --node draws: the same nodes.
      const dot = nativeExplain('TRAVIK.BE', bytes, ['--dot', '--node', String(node)]).out;
      const drawn = await page.$$eval('#node-graph svg g.node > title', (all) => all.map((t) => t.textContent));
      const named = [...dot.matchAll(/^  (\d+)(?: \[|;)/gm)].map((m) => m[1]);
      assert.deepEqual(drawn.sort(), [...new Set(named)].sort());
    }
  });

  test('every finding is marked at its place, each message a link to it', async () => {
    await openFile(fixture('lf.be', lfFixture));
    const native = nativeExplain('lf.be', lfFixture, []);
    assert.equal(await textOf('#report-text'), native.out);
    const json = JSON.parse(nativeExplain('lf.be', lfFixture, ['--json']).out);
    const places = [[json.failure, 'error'], ...json.warnings.map((w) => [w, 'warning']),
                    ...json.failure.notes.map((n) => [n, 'note'])];
    for (const [finding, kind] of places) {
      const mark = await page.$(`#input-at-${finding.offset}`);
      assert.ok(mark, `no mark at ${finding.offset}`);
      const [offset, classes, shown] = await mark.evaluate((m) =>
        [Number(m.dataset.offset), [...m.classList], m.textContent]);
      assert.equal(offset, finding.offset);
      assert.ok(classes.includes(`mark-${kind}`) || classes.some((c) => c.startsWith('mark-')),
                `${classes} at ${finding.offset}`);
      assert.equal(shown.trimEnd(),
                   shownAs(lfFixture.subarray(finding.offset, finding.offset + 1)).trimEnd());
    }
    // The messages are the native standard error, line by line, and those
    // with a place link to its mark.
    const lines = await page.$$eval('#messages li', (all) => all.map((li) => li.textContent));
    assert.deepEqual(lines, native.err.split('\n').filter(Boolean));
    const links = await page.$$eval('#messages a', (all) => all.map((a) => a.getAttribute('href')));
    for (const link of links)
      assert.ok(await page.$(link), `${link} leads nowhere`);
    // Each stretch read past is shaded with its reason; each token named.
    for (const stretch of json.skipped) {
      const title = await page.$eval(`#input-text span[data-offset="${stretch.offset}"]`, (s) => s.title);
      assert.ok(title.startsWith('funnels read'), title);
      assert.ok(await page.$eval(`#input-text span[data-offset="${stretch.offset}"]`,
                                 (s) => s.classList.contains('skipped')));
    }
    for (const token of json.taken) {
      const title = await page.$eval(`#input-text span[data-offset="${token.offset}"]`, (s) => s.title);
      assert.ok(title.includes(`${token.step}`) && title.includes(`= ${token.value}`), title);
    }
    // Each byte shaded and named as the report's lists say, no more and no
    // less: a stretch of the text runs from its offset to the next one's.
    const stretches = await page.$$eval('#input-text span[data-offset]', (all) => all.map((s) =>
      [Number(s.dataset.offset), s.classList.contains('skipped'), s.classList.contains('token')]));
    const within = (ranges) => {
      const inside = new Array(lfFixture.length).fill(false);
      for (const { offset, length } of ranges)
        inside.fill(true, offset, offset + length);
      return inside;
    };
    const [skipped, taken] = [within(json.skipped), within(json.taken)];
    assert.ok(json.skipped.length > 0 && json.taken.length > 0);
    for (let s = 0; s < stretches.length; ++s) {
      const [from, shaded, named] = stretches[s];
      const to = s + 1 < stretches.length ? stretches[s + 1][0] : lfFixture.length;
      for (let at = from; at < to; ++at)
        assert.deepEqual([shaded, named], [skipped[at], taken[at]], `byte ${at}`);
    }
    // A message's link takes the focus to its mark.
    await page.click('#messages a');
    const focused = await page.evaluate(() => document.activeElement.id);
    assert.equal(focused, `input-at-${json.failure.offset}`);
  });

  test('a fix applied shows the mended text and saves it; funnels then reads it', async () => {
    await (await button('Apply this fix')).click();
    const json = JSON.parse(nativeExplain('lf.be', lfFixture, ['--json']).out);
    // The edits applied apart from the page: each replacement at its offset.
    let mended = Buffer.from(lfFixture);
    for (const edit of [...json.failure.fix.edits].sort((a, b) => b.offset - a.offset))
      mended = Buffer.concat([mended.subarray(0, edit.offset), Buffer.from(edit.replacement, 'latin1'),
                              mended.subarray(edit.offset + edit.length)]);
    assert.equal(await textOf('#mended-text'), shownAs(mended));
    assert.equal((await page.$$('#mended-text .mark-edit')).length, json.failure.fix.edits.length);
    const got = await saved('lf.be', async () => (await button('Save the mended file')).click());
    assert.deepEqual(got, mended);
    assert.notEqual(nativeExplain('lf.be', lfFixture, []).status, 0);
    assert.equal(nativeExplain('lf.be', got, []).status, 0);
  });

  test('an answer checked shows the native verdict, its departures marked', async () => {
    const bytes = fs.readFileSync(path.join(examples, 'mixed', 'TRAVIK.BE'));
    await openFile(fixture('TRAVIK.BE', bytes));
    const answer = Buffer.from('1 4\n');
    const file = fixture('answer.ki', answer);
    await page.evaluate(() => { document.getElementById('status').textContent = ''; });
    await (await control('Answer to check')).uploadFile(file);
    await statusIs('answer.ki: checked.');
    const files = { 'TRAVIK.BE': bytes, 'answer.ki': answer };
    const run = runNative(explain, files, ['--check', 'answer.ki', 'TRAVIK.BE']);
    assert.equal(await textOf('#verdict-text'), run.stdout.toString());
    assert.equal(await textOf('#verdict-status'), String(run.status));
    const json = JSON.parse(runNative(explain, files, ['--check', 'answer.ki', '--json', 'TRAVIK.BE'])
      .stdout.toString());
    assert.ok(json.departures.length > 0);
    for (const departure of json.departures)
      assert.ok(await page.$(`#answer-at-${departure.offset}.mark`), `no mark at ${departure.offset}`);
  });

  test('a file dropped on either section is read as if chosen', async () => {
    const dragged = { taken: [true, true], outlined: true };
    await page.evaluate(() => { document.getElementById('status').textContent = ''; });
    assert.deepEqual(await dropFile('#open .drop-hint', 'dropped.be', lfFixture), dragged);
    await statusIs('dropped.be: read.');
    const native = nativeExplain('dropped.be', lfFixture, []);
    assert.equal(await textOf('#report-text'), native.out);
    const lines = await page.$$eval('#messages li', (all) => all.map((li) => li.textContent));
    assert.deepEqual(lines, native.err.split('\n').filter(Boolean));
    assert.equal(await textOf('#report-status'), String(native.status));

    const bytes = fs.readFileSync(path.join(examples, 'mixed', 'TRAVIK.BE'));
    await page.evaluate(() => { document.getElementById('status').textContent = ''; });
    assert.deepEqual(await dropFile('#open h2', 'TRAVIK.BE', bytes), dragged);
    await statusIs('TRAVIK.BE: read.');
    const answer = Buffer.from('3 4\r\n5\r\n');
    await page.evaluate(() => { document.getElementById('status').textContent = ''; });
    assert.deepEqual(await dropFile('#check h2', 'dropped.ki', answer), dragged);
    await statusIs('dropped.ki: checked.');
    const run = runNative(explain, { 'TRAVIK.BE': bytes, 'dropped.ki': answer },
                          ['--check', 'dropped.ki', 'TRAVIK.BE']);
    assert.equal(await textOf('#answer-name'), 'dropped.ki');
    assert.equal(await textOf('#verdict-text'), run.stdout.toString());
    const verdictLines = await page.$$eval('#verdict-messages li', (all) => all.map((li) => li.textContent));
    assert.deepEqual(verdictLines, run.stderr.toString().split('\n').filter(Boolean));
    assert.equal(await textOf('#verdict-status'), String(run.status));
  });

  test('pasted text gets its CR LF back unless the switch is off', async () => {
    const typed = '3\n3\n1 2\n2 3\n3 1\n';
    await page.$eval('#paste-text', (area, text) => { area.value = text; }, typed);
    for (const [on, bytes] of [[true, Buffer.from(typed.replace(/\n/g, '\r\n'))],
                               [false, Buffer.from(typed)]]) {
      const crlf = await control('Put CR LF back at the line ends');
      if ((await crlf.evaluate((box) => box.checked)) !== on)
        await crlf.click();
      await page.evaluate(() => { document.getElementById('status').textContent = ''; });
      await (await button('Read the pasted text')).click();
      await statusIs('TRAVIK.BE: read.');
      assert.equal(await textOf('#report-text'), nativeExplain('TRAVIK.BE', bytes, []).out);
    }
  });

  test('a name and a text that hold markup are shown as text and run nothing', async () => {
    const markup = '<img src=x onerror=alert(1)>';
    const bytes = Buffer.from(`1\r\n0\r\n; ${markup}\r\n`);
    await openFile(fixture(`${markup}.be`, bytes));
    assert.equal(await textOf('#input-name'), `${markup}.be`);
    assert.ok((await textOf('#input-text')).includes(markup));
    assert.equal((await page.$$('main img')).length, 0);
    assert.equal(await textOf('#report-text'), nativeExplain(`${markup}.be`, bytes, []).out);
  });

  test('--whole draws every node; the picture and the JSON save as the tool writes them', async () => {
    const bytes = fs.readFileSync(path.join(examples, 'random-200', 'TRAVIK.BE'));
    await openFile(fixture('TRAVIK.BE', bytes));
    // The titles of Graphviz's node groups: the names the DOT gives its
    // nodes (not its defaults for graph, node and edge).
    const defaults = ['graph', 'node', 'edge'];
    const named = (dot) => [...new Set([...dot.matchAll(/^  (\w+)(?: \[|;)/gm)].map((m) => m[1]))]
      .filter((name) => !defaults.includes(name)).sort();
    const drawn = () => page.$$eval('#graph svg g.node > title', (all) => all.map((t) => t.textContent).sort());
    assert.deepEqual(await drawn(), named(nativeExplain('TRAVIK.BE', bytes, ['--dot']).out));
    await page.evaluate(() => { document.getElementById('status').textContent = ''; });
    await (await control('The whole graph, every node and link (--whole)')).click();
    await page.waitForFunction(() => document.querySelectorAll('#graph svg g.node').length === 200);
    assert.deepEqual(await drawn(), named(nativeExplain('TRAVIK.BE', bytes, ['--dot', '--whole']).out));
    const svg = (await saved('TRAVIK.BE.svg', async () =>
      (await button('Save the picture as SVG')).click())).toString();
    assert.equal((svg.match(/<g id="node\d+" class="node">/g) || []).length, 200);
    const json = await saved('TRAVIK.BE.json', async () =>
      (await button('Save the report as JSON')).click());
    assert.equal(json.toString(), nativeExplain('TRAVIK.BE', bytes, ['--json']).out);
  });

  test('a file larger than the tool\'s memory gets its own message, and the page goes on', async () => {
    const shipped = page;
    page = await browser.newPage();
    try {
      watch(page, pathToFileURL(smallMemoryDir).href + '/');
      await page.goto(pathToFileURL(path.join(smallMemoryDir, 'index.html')).href);
      await statusIs('Ready: open a file.');
      await page.evaluate((head, blanks, parts) => {
        const part = new Blob([new Uint8Array(blanks).fill(32)]);
        const file = new File([head, ...Array(parts).fill(part)], 'large.be');
        const chosen = new DataTransfer();
        chosen.items.add(file);
        const chooser = document.getElementById('input-file');
        chooser.files = chosen.files;
        chooser.dispatchEvent(new Event('change', { bubbles: true }));
      }, headOfLarge, blanksOfLarge, partsOfLarge);
      await statusIs('large.be: read.');
      // The native tool, its memory ended below the file's size.
      const bytes = largeBytes();
      const limits = { memoryKb: Math.floor((bytes.length / 1024) * 3 / 4) };
      const native = nativeExplain('large.be', bytes, [], {}, limits);
      assert.equal(native.status, 3, native.err);
      assert.equal(await textOf('#report-text'), native.out);
      const lines = await page.$$eval('#messages li', (all) => all.map((li) => li.textContent));
      assert.deepEqual(lines, native.err.split('\n').filter(Boolean));
      assert.equal(await textOf('#report-status'), String(native.status));
      const strict = nativeExplain('large.be', bytes, ['--strict'], {}, limits);
      assert.equal(await textOf('#strict-text'), strict.out + strict.err);
      assert.ok(await page.$eval('#json', (section) => section.hidden));
      assert.ok((await textOf('#input-text')).startsWith(`(${bytes.length} bytes, not shown`));
      // Another file, opened after it, gets its report.
      const mixed = fs.readFileSync(path.join(examples, 'mixed', 'TRAVIK.BE'));
      await openFile(fixture('TRAVIK.BE', mixed));
      assert.equal(await textOf('#report-text'), nativeExplain('TRAVIK.BE', mixed, []).out);
      assert.equal(await page.$$eval('#graph svg g.node', (all) => all.length), 5);
    } finally {
      await page.close();
      page = shipped;
    }
  });

  test('at a phone\'s width nothing is wider than the screen', async () => {
    await openFile(fixture('lf.be', lfFixture));
    await page.setViewport({ width: 375, height: 800 });
    try {
      const widest = await page.evaluate(() => document.documentElement.scrollWidth);
      assert.ok(widest <= 375, `the page is ${widest} pixels wide`);
    } finally {
      await page.setViewport({ width: 1280, height: 900 });
    }
  });

  test('no request left the page\'s folder and no error was logged', () => {
    assert.deepEqual(outside, []);
    assert.deepEqual(errors, []);
  });
});
