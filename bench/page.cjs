// The page's figures: how soon the first report shows after a file is
// opened from file://, the dense case's report and picture in the page
// against the native programs doing the same, and the size of the tool's
// module and glue as gzip sends them. Figures, not checks: bench/run prints
// them with the others and names each target missed.
//
//   node bench/page.cjs PAGE_DIR NATIVE_EXPLAIN CASES_DIR CHROMIUM
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { pathToFileURL } = require('url');

const root = path.resolve(__dirname, '..');
const { launchChromium } = require(path.join(root, 'web/tests/chromium.cjs'));

const firstReportTargetMs = 300;
const denseRatioTarget = 2;
const moduleTargetKB = 300;
const loads = 5; // fresh page loads for the first report, the median told

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function gzippedKB(files) {
  return files.reduce((sum, file) => sum + zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length, 0) / 1024;
}

// The milliseconds between two of the page's performance marks.
async function between(page, from, to) {
  await page.waitForFunction((name) => performance.getEntriesByName(name).length > 0,
                             { timeout: 120000 }, to);
  return page.evaluate((a, b) => performance.getEntriesByName(b)[0].startTime -
                                 performance.getEntriesByName(a)[0].startTime, from, to);
}

// Opens `file` in a fresh page, chosen as a user chooses it: once the
// page has compiled the tool and run it once to make its code fast, which
// every page does on loading while its user goes to choose a file (some
// hundreds of milliseconds, against the seconds a file dialog takes); or,
// with `atOnce`, as soon as the page says it is ready, the runs then
// waiting for that first one. Resolves to the page and how long after it
// began to load the tool was warm.
async function openIn(browser, pageUrl, file, { atOnce = false } = {}) {
  const page = await browser.newPage();
  // The tasks that held the page's thread for 50 ms or more, as Chromium
  // reports them: how long the page did not answer.
  await page.evaluateOnNewDocument(() => {
    self.longTasks = [];
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries())
        self.longTasks.push(entry.duration);
    }).observe({ type: 'longtask', buffered: true });
  });
  await page.goto(pageUrl);
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Ready'));
  const warm = () => page.waitForFunction(() => performance.getEntriesByName('funnels-tool-warm').length > 0,
                                          { timeout: 120000 })
    .then(() => page.evaluate(() => performance.getEntriesByName('funnels-tool-warm')[0].startTime));
  if (atOnce) {
    await (await page.$('#input-file')).uploadFile(file);
    return { page, warmMs: await warm() };
  }
  const warmMs = await warm();
  await (await page.$('#input-file')).uploadFile(file);
  return { page, warmMs };
}

// The native programs doing what the page does on opening a file: the
// report, its JSON, the clean-data verdict, the picture laid out as SVG.
function nativeMs(explain, file) {
  const folder = path.dirname(file);
  const started = process.hrtime.bigint();
  for (const args of [[], ['--json'], ['--strict']]) {
    const run = childProcess.spawnSync(explain, args, { cwd: folder, maxBuffer: 1 << 30 });
    if (run.error || run.status !== 0)
      throw new Error(`${explain} ${args.join(' ')} failed`);
  }
  const picture = childProcess.spawnSync('sh', ['-c', `"${explain}" --dot | dot -Tsvg > /dev/null`],
                                         { cwd: folder });
  if (picture.status !== 0)
    throw new Error('the native picture failed');
  return Number(process.hrtime.bigint() - started) / 1e6;
}

async function main() {
  const [pageDir, explainGiven, cases, chromium] = process.argv.slice(2);
  const explain = path.resolve(explainGiven);
  const pageUrl = pathToFileURL(path.join(path.resolve(pageDir), 'index.html')).href;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'funnels-bench-page-'));
  const browser = await launchChromium(chromium, profile);
  let misses = 0;
  try {
    const mixed = path.join(root, 'examples', 'mixed', 'TRAVIK.BE');
    const first = [];
    const warmed = [];
    for (let i = 0; i < loads; ++i) {
      const { page, warmMs } = await openIn(browser, pageUrl, mixed);
      first.push(await between(page, 'funnels-opened', 'funnels-report-shown'));
      warmed.push(warmMs);
      await page.close();
    }
    console.log(`the tool compiled and run once to make it fast, after the page starts loading (median of ` +
                `${loads}): ${median(warmed).toFixed(0)} ms; each file below is chosen after that, unless said`);
    const firstMs = median(first);
    const firstMiss = firstMs > firstReportTargetMs;
    misses += firstMiss;
    console.log(`first report shown after a file is opened (examples/mixed, median of ${loads} fresh loads): ` +
                `${firstMs.toFixed(0)} ms (target ${firstReportTargetMs})${firstMiss ? '  MISSES' : ''}`);

    const dense = path.join(cases, 'dense', 'TRAVIK.BE');
    const { page } = await openIn(browser, pageUrl, dense);
    const reportMs = await between(page, 'funnels-opened', 'funnels-report-shown');
    const pictureMs = await between(page, 'funnels-opened', 'funnels-picture-drawn');
    await page.close();
    const { page: hasty } = await openIn(browser, pageUrl, dense, { atOnce: true });
    const hastyMs = await between(hasty, 'funnels-opened', 'funnels-picture-drawn');
    await hasty.close();
    const native = nativeMs(explain, dense);
    const ratio = pictureMs / native;
    const denseMiss = ratio > denseRatioTarget;
    misses += denseMiss;
    console.log(`dense (39,800 links, ${(fs.statSync(dense).size / 1e6).toFixed(1)} MB): report shown ${reportMs.toFixed(0)} ms, report and picture ` +
                `${pictureMs.toFixed(0)} ms; native report, JSON, --strict and --dot | dot -Tsvg ` +
                `${native.toFixed(0)} ms: ${ratio.toFixed(2)} x (target ${denseRatioTarget})` +
                `${denseMiss ? '  MISSES' : ''}`);
    console.log(`dense, chosen as soon as the page says it is ready: report and picture ${hastyMs.toFixed(0)} ms`);

    // The largest case, comments after every link: how long the page's
    // thread is held at a time while it reads, with the status line saying
    // what it does.
    const padded = path.join(cases, 'padded', 'TRAVIK.BE');
    const { page: large } = await openIn(browser, pageUrl, padded);
    const largeReport = await between(large, 'funnels-opened', 'funnels-report-shown');
    const largePicture = await between(large, 'funnels-opened', 'funnels-picture-drawn');
    await large.waitForFunction(() => document.getElementById('status').textContent.endsWith('read.'),
                                { timeout: 120000 });
    const longest = Math.max(0, ...(await large.evaluate(() => self.longTasks)));
    await large.close();
    console.log(`padded (${(fs.statSync(padded).size / 1e6).toFixed(1)} MB): report shown ` +
                `${largeReport.toFixed(0)} ms, picture ${largePicture.toFixed(0)} ms; the page's ` +
                `thread held ${longest.toFixed(0)} ms at the longest`);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }

  // The glue rides in the text of the tool's Worker, with the Worker's own
  // scripts.
  const glue = path.join(pageDir, 'funnels-explain-worker.js');
  const wasm = path.join(pageDir, '..', 'src', 'explain', 'funnels-explain.wasm');
  const moduleKB = gzippedKB([glue, wasm]);
  const carriedKB = gzippedKB([glue, path.join(pageDir, 'funnels-explain-wasm.js')]);
  const vizKB = gzippedKB([path.join(pageDir, 'funnels-graphviz.js')]);
  const sizeMiss = moduleKB > moduleTargetKB;
  misses += sizeMiss;
  console.log(`module and glue, gzipped: ${moduleKB.toFixed(0)} KB (target ${moduleTargetKB})` +
              `${sizeMiss ? '  MISSES' : ''}; as the page carries them, in base64: ` +
              `${carriedKB.toFixed(0)} KB; Graphviz's bundle apart: ${vizKB.toFixed(0)} KB`);
  process.exitCode = misses === 0 ? 0 : 1;
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
