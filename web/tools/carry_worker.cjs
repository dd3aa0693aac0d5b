// Writes the scripts of a Worker, one after another, as a classic script
// that carries their text, so that a page opened from file:// starts the
// Worker from a blob: URL of that text: Chromium starts none from file://.
//
//   node carry_worker.cjs OUTPUT.js GLOBAL SCRIPT...
'use strict';
const fs = require('fs');

const [output, name, ...scripts] = process.argv.slice(2);
const text = scripts.map((script) => fs.readFileSync(script, 'utf8')).join('\n');
fs.writeFileSync(output,
  `// ${name}: the text of scripts the explain tool's Worker runs, made by carry_worker.cjs.\n` +
  `self.${name} = ${JSON.stringify(text)};\n`);
