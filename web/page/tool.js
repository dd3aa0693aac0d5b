// The explain tool as the page calls it: compiled once from the module its
// carrier script holds, then run as the command line runs it in a Worker
// of its own, its outputs decoded for display and kept as bytes for saving.
(function () {
  'use strict';

  let compiled = null;
  let memoryLimit = null;

  function moduleBytes() {
    const text = atob(self.funnelsExplainWasm);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i)
      bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  function compiledModule() {
    if (!compiled)
      compiled = WebAssembly.compile(moduleBytes());
    return compiled;
  }

  // WebAssembly's binary format: the size of a memory page, the id of the
  // section that declares the module's memories, the flag of limits that
  // carry a maximum, and where the first section starts (after the magic
  // number and the version).
  const wasmPageBytes = 65536;
  const memorySection = 5;
  const hasMaximum = 1;
  const firstSection = 8;

  // The most memory the module can ever have, in bytes, as its own memory
  // section declares it: no file larger than this can be held by the tool.
  function moduleMemoryLimit() {
    if (memoryLimit !== null)
      return memoryLimit;
    const bytes = moduleBytes();
    let at = firstSection;
    const leb = () => {
      let value = 0;
      for (let shift = 0; ; shift += 7) {
        const byte = bytes[at++];
        value += (byte & 0x7f) * 2 ** shift;
        if (byte < 0x80)
          return value;
      }
    };
    while (at < bytes.length) {
      const id = bytes[at++];
      const size = leb();
      if (id !== memorySection) {
        at += size;
        continue;
      }
      leb(); // the number of memories: one
      const flags = bytes[at++];
      const least = leb();
      // Without a maximum, a 32-bit module's memory ends at its addresses' end.
      const most = flags & hasMaximum ? leb() : 2 ** 32 / wasmPageBytes;
      if (most < least)
        throw new Error('the module declares a memory whose maximum is below its start');
      memoryLimit = most * wasmPageBytes;
      return memoryLimit;
    }
    throw new Error('the module declares no memory');
  }

  const utf8 = new TextDecoder('utf-8');

  // The Worker the tool runs in, started once, and again after one that
  // failed; its runs waiting for their answers, by id.
  let worker = null;
  const waiting = new Map();
  let nextRun = 0;
  // Which bytes the Worker holds, and under which keys: those of the last
  // run, as it keeps them. A file goes to it once, not at every run.
  const keys = new WeakMap();
  let nextKey = 0;
  let held = new Set();

  function endWorker(why) {
    worker.then((started) => started.terminate(), () => {});
    worker = null;
    held = new Set();
    for (const { reject } of waiting.values())
      reject(new Error(why));
    waiting.clear();
  }

  function answered(event) {
    if (event.data.warm) {
      // The benchmark's mark: the tool's code made fast, as every page
      // makes it while its user chooses a file.
      performance.mark('funnels-tool-warm');
      return;
    }
    const { id, result, error } = event.data;
    const run = waiting.get(id);
    waiting.delete(id);
    if (error === undefined) {
      run.resolve(result);
      return;
    }
    // What the Worker holds after a run that failed is not known: the next
    // run gives it every file.
    held = new Set();
    run.reject(new Error(error));
  }

  // Starts the Worker, if it is not started: it gets the compiled module
  // before any run.
  function start() {
    if (worker)
      return worker;
    worker = (async () => {
      const url = URL.createObjectURL(new Blob([self.funnelsGraphviz, '\n', self.funnelsExplainWorker],
                                               { type: 'text/javascript' }));
      const started = new Worker(url);
      URL.revokeObjectURL(url);
      started.onmessage = answered;
      started.onerror = (event) => {
        event.preventDefault();
        endWorker(event.message || 'the tool\'s Worker stopped');
      };
      started.postMessage({ compiled: await compiledModule(), memoryLimit: moduleMemoryLimit() });
      return started;
    })();
    return worker;
  }

  // The files of a run as the Worker gets them: each that it does not hold
  // given (bytes, or a chosen file that it reads itself), all by key.
  function filesFor(files) {
    const now = new Set();
    const sent = Object.entries(files).map(([name, given]) => {
      if (!keys.has(given))
        keys.set(given, nextKey++);
      const key = keys.get(given);
      now.add(key);
      return held.has(key) ? { name, key } : { name, key, given };
    });
    held = now;
    return sent;
  }

  // Runs funnels-explain with `args` over `files` (name to Uint8Array, or to
  // a chosen file, which the Worker reads), in the Worker, so that the page
  // answers while it runs; resolves to
  // {status, stdout, stderr, out, err}: the texts and the bytes; with `draw`
  // (a run that writes DOT), also `drawn`: Graphviz's SVG of it, laid out in
  // the Worker, as {status, output, errors}.
  async function run(files, args, { draw = false } = {}) {
    const target = await start();
    const id = nextRun++;
    const result = await new Promise((resolve, reject) => {
      waiting.set(id, { resolve, reject });
      target.postMessage({ id, files: filesFor(files), args, draw });
    });
    return Object.assign(result, {
      out: utf8.decode(result.stdout),
      err: utf8.decode(result.stderr),
    });
  }

  // An input as a run gets it: the bytes of a pasted or mended text, or a
  // chosen file, which the Worker reads.
  function given(input) {
    return input.file || input.bytes;
  }

  // The bytes of an input, to show: a chosen file read once, as the tool's
  // Worker reads it.
  async function bytesOf(input) {
    if (!input.bytes)
      input.bytes = await self.funnelsFileBytes.heldBytes(input.file, moduleMemoryLimit());
    return input.bytes;
  }

  self.funnelsTool = { run, start, moduleMemoryLimit, given, bytesOf };
})();
