// Writes a WebAssembly module as a classic script that carries its bytes in
// base64, so that a page opened from file:// gets them without a fetch(),
// which Chromium refuses there.
//
//   node carry_wasm.cjs MODULE.wasm OUTPUT.js GLOBAL
'use strict';
const fs = require('fs');

const [wasm, output, name] = process.argv.slice(2);
const base64 = fs.readFileSync(wasm).toString('base64');
fs.writeFileSync(output,
  `// ${name}: the bytes of a WebAssembly module in base64, made by carry_wasm.cjs.\n` +
  `self.${name} = '${base64}';\n`);
