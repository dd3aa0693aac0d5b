// The native programs as the tests run them: each run in a folder of its
// own holding the given files, its status and outputs kept as bytes.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

// Runs `program` with `args` in a fresh folder holding `files` (name to
// bytes); gives {status, stdout, stderr} and `after`, the folder's files
// after the run. With `memoryKb`, the program's address space ends there
// (the shell's ulimit -v), so that it runs out of memory as a module does
// at its ceiling.
function runNative(program, files, args, { memoryKb } = {}) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'funnels-web-'));
  try {
    for (const [name, bytes] of Object.entries(files))
      fs.writeFileSync(path.join(folder, name), bytes);
    const [command, commandArgs] = memoryKb === undefined
      ? [path.resolve(program), args]
      : ['sh', ['-c', 'ulimit -v "$1" && shift && exec "$@"', 'sh', String(memoryKb),
                path.resolve(program), ...args]];
    const run = childProcess.spawnSync(command, commandArgs, { cwd: folder, maxBuffer: 1 << 30 });
    if (run.error)
      throw run.error;
    const after = {};
    for (const name of fs.readdirSync(folder))
      after[name] = fs.readFileSync(path.join(folder, name));
    return { status: run.status, stdout: run.stdout, stderr: run.stderr, after };
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// The path of a native program that must be built, or a failure that says
// how to build it.
function nativeProgram(given) {
  const program = path.resolve(given);
  if (!fs.existsSync(program))
    throw new Error(`${program} is missing: build the native programs first ` +
                    '(cmake --workflow --preset default)');
  return program;
}

module.exports = { runNative, nativeProgram };
