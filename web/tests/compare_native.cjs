// Runs funnels-explain's WebAssembly build and its native build on the same
// inputs with the same arguments, and fails unless every run gives the same
// exit status, standard output and standard error, byte for byte.
//
//   node compare_native.cjs NATIVE GLUE WASM RANDOM INPUT...
//
// NATIVE is the native funnels-explain, GLUE and WASM the WebAssembly
// build's script and module, RANDOM how many seeded random inputs to add to
// the INPUTs (files, or folders whose files are each one input). Prints one
// line a disagreement and the count of runs compared.
'use strict';
const fs = require('fs');
const path = require('path');
const { runExplain } = require('../page/explain_runner.js');
const { runNative, nativeProgram } = require('./native.cjs');
const { randomInputs } = require('./random_inputs.cjs');

// The argument lists of each input, as a user gives them; ANSWER is the
// answer file written beside the input, V a node of the graph.
function argumentLists(node) {
  return [
    [],
    ['--json'],
    ['--dot'],
    ['--dot', '--whole'],
    ['--node', node],
    ['--dot', '--node', node],
    ['--check', 'ANSWER'],
    ['--check', 'ANSWER', '--json'],
    ['--check', 'ANSWER', '--exact'],
    ['--strict'],
  ];
}

function inputsOf(paths) {
  const inputs = [];
  for (const given of paths) {
    if (fs.statSync(given).isDirectory()) {
      for (const entry of fs.readdirSync(given, { recursive: true }).sort()) {
        const file = path.join(given, entry);
        if (fs.statSync(file).isFile() && path.basename(file) !== 'EXPECTED')
          inputs.push({ name: file, bytes: fs.readFileSync(file) });
      }
    } else {
      inputs.push({ name: given, bytes: fs.readFileSync(given) });
    }
  }
  return inputs;
}

// The answer checked for an input: alternately the nodes funnels writes
// and a line of other nodes, so that both verdicts are compared.
function answerFor(index, nativeJson) {
  if (index % 2 === 0 && nativeJson && typeof nativeJson.result === 'string')
    return Buffer.from(nativeJson.result, 'latin1');
  return Buffer.from(index % 4 === 1 ? '1 2 \r\n' : '0\n');
}

function same(a, b) {
  return Buffer.compare(Buffer.from(a), Buffer.from(b)) === 0;
}

async function main() {
  const [nativeGiven, glue, wasm, random, ...paths] = process.argv.slice(2);
  const native = nativeProgram(nativeGiven);
  const factory = require(path.resolve(glue));
  const compiled = await WebAssembly.compile(fs.readFileSync(wasm));
  const inputs = inputsOf(paths).concat(randomInputs(Number(random)));
  let runs = 0;
  let differing = 0;
  for (const [index, input] of inputs.entries()) {
    const files = { 'TRAVIK.BE': input.bytes };
    let json = null;
    try {
      json = JSON.parse(runNative(native, files, ['--json']).stdout.toString('latin1'));
    } catch {
      // No report: the answer is the other line.
    }
    files.ANSWER = answerFor(index, json);
    const node = String(json && json.node_count > 1 ? 1 + (index % json.node_count) : 1);
    for (const args of argumentLists(node)) {
      const expected = runNative(native, files, args);
      const got = await runExplain(factory, compiled, files, args);
      // Each instance's glue listens on the process for what it would end;
      // the runs here end none of it.
      process.removeAllListeners('uncaughtException');
      process.removeAllListeners('unhandledRejection');
      runs += 1;
      const parts = ['status', 'stdout', 'stderr'].filter((part) =>
        part === 'status' ? expected.status !== got.status : !same(expected[part], got[part]));
      if (parts.length > 0) {
        differing += 1;
        console.log(`${input.name} ${args.join(' ')}: ${parts.join(', ')} differ`);
      }
    }
  }
  console.log(`${inputs.length} inputs, ${runs} runs: ${runs - differing} the same bytes, ` +
              `${differing} differing`);
  process.exitCode = differing === 0 && runs > 0 ? 0 : 1;
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
