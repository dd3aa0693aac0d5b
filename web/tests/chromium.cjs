// Headless Chromium as the page's test and its benchmark start it: offline
// in all but the page, with a fresh profile of its own.
'use strict';
const puppeteer = require('puppeteer-core');

function launchChromium(executablePath, userDataDir) {
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', `--user-data-dir=${userDataDir}`];
  // Chromium's sandbox refuses to run as root; as any other user it stays.
  if (process.getuid && process.getuid() === 0)
    args.push('--no-sandbox');
  return puppeteer.launch({ executablePath, headless: true, args });
}

module.exports = { launchChromium };
