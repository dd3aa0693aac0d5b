// The browsers as the page's test and its benchmark start them, headless:
// Chromium offline in all but the page, with a fresh profile of its own, and
// Firefox with a fresh profile that saves downloads to a folder unasked.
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

function launchFirefox(executablePath, profile, downloads) {
  return puppeteer.launch({
    browser: 'firefox', executablePath, headless: true, args: ['--profile', profile],
    extraPrefsFirefox: {
      'browser.download.dir': downloads,
      'browser.download.folderList': 2,
      'browser.download.useDownloadDir': true,
      'browser.download.always_ask_before_handling_new_types': false,
    },
  });
}

module.exports = { launchChromium, launchFirefox };
