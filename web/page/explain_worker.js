// The explain tool's runs off the page's thread: a Worker made from this
// script, file_bytes.js, explain_runner.js and the module's glue, carried in
// the page as text (a Worker starts from a blob: URL made in the page, and
// from no file:// one), after Graphviz's bundle, carried the same way. It
// takes the compiled module once, then a run at a time: of each file, its
// bytes, or the chosen file unread, which it reads itself (so that a file
// too large for the tool is read once, here, and not by the page), or the
// key of one it holds from the run before; it answers each run with its
// result, and a run of a picture with the picture laid out by Graphviz too,
// so that the page's thread only puts it in.
(function () {
  'use strict';

  let compiled = null;
  let memoryLimit = 0;
  let viz = null;
  const utf8 = new TextDecoder('utf-8');

  // Graphviz, made once: when the module arrives, so that it is ready by
  // the first picture.
  function graphviz() {
    if (!viz)
      viz = self.Viz.instance();
    return viz;
  }

  // The picture a run wrote as DOT, as Graphviz draws it as SVG: {status,
  // output, errors}, as viz-js gives them.
  async function drawn(result) {
    const { status, output, errors } = (await graphviz()).render(utf8.decode(result.stdout),
                                                                 { format: 'svg' });
    return { status, output, errors: errors.map(({ level, message }) => ({ level, message })) };
  }
  // The files of the last run, by key, kept for the next.
  let held = new Map();

  async function filesOf(files) {
    const now = new Map();
    const named = {};
    for (const { name, key, given } of files) {
      let bytes = held.get(key);
      if (given instanceof Uint8Array)
        bytes = given;
      else if (given)
        bytes = await self.funnelsFileBytes.heldBytes(given, memoryLimit);
      if (!bytes)
        throw new Error(`the page named a file it never gave: ${name}`);
      now.set(key, bytes);
      named[name] = bytes;
    }
    held = now;
    return named;
  }

  // One message at a time, in order: a run's files are those it names when
  // it starts, whatever the runs before it still do.
  let queue = Promise.resolve();

  // The graph the tool is run on once it arrives: 200 nodes, each linked to
  // the 20 after it, and the last back to the 20th before it, so that its
  // picture has many nodes, its links many paths and one cycle; as a DOS
  // text file. A fresh module runs as V8 first compiles it, plainly and
  // quickly, and only the functions that have run a while are compiled
  // again for speed; Graphviz likewise. So the tool's runs of a file (its
  // report, JSON, clean-data verdict and picture) are made once on this
  // graph while the user chooses a file, and the first file a user opens
  // is read by code already made fast. Nothing of it is kept but that
  // code: every run has a fresh instance.
  const warmUpNodes = 200;
  const warmUpReach = 20;
  function warmUpInput() {
    const links = [];
    for (let from = 1; from <= warmUpNodes; ++from) {
      for (let to = from + 1; to <= Math.min(from + warmUpReach, warmUpNodes); ++to)
        links.push(`${from} ${to}`);
    }
    links.push(`${warmUpNodes} ${warmUpNodes - warmUpReach}`);
    const lines = [String(warmUpNodes), String(links.length), ...links];
    return new TextEncoder().encode(lines.join('\r\n') + '\r\n');
  }

  // Set when the page asks for a run: the warm-up stops after the run it is
  // in, so that a file chosen at once waits for one run of it at the most.
  let asked = false;

  async function warmUp() {
    const files = { 'TRAVIK.BE': warmUpInput() };
    for (const args of [['--json'], [], ['--strict'], ['--dot']]) {
      if (asked)
        return;
      const result = await self.funnelsRunner.runExplain(self.FunnelsExplain, compiled, files, args);
      if (args[0] === '--dot')
        await drawn(result);
    }
  }

  self.onmessage = (event) => {
    const message = event.data;
    if (message.compiled) {
      compiled = message.compiled;
      memoryLimit = message.memoryLimit;
      graphviz();
      // Said once done, or failed: a failure here is told by the runs that
      // follow, if they fail too.
      queue = warmUp().then(() => {}, () => {}).then(() => self.postMessage({ warm: true }));
      return;
    }
    asked = true;
    queue = queue.then(async () => {
      const { id, files, args, draw } = message;
      try {
        const named = await filesOf(files);
        const result = await self.funnelsRunner.runExplain(self.FunnelsExplain, compiled, named, args);
        if (draw)
          result.drawn = await drawn(result);
        self.postMessage({ id, result }, [result.stdout.buffer, result.stderr.buffer]);
      } catch (error) {
        self.postMessage({ id, error: String(error && error.message ? error.message : error) });
      }
    });
  };
})();
