// Runs funnels-explain, compiled to WebAssembly, as the command line runs it:
// its main with the same arguments, in a folder of its own held in memory,
// its standard output and error kept as bytes, its exit status returned.
//
// Each run gets a fresh instance of the module, since the tool keeps state
// between calls of main that a second run must not see (getopt's place in
// the arguments, among others); the compiled module is shared, so that a run
// costs an instantiation, not a compilation. The same file runs in the
// page's Worker (a classic script, in the text that starts it) and in node.
(function (root) {
  'use strict';

  // The folder the tool runs in, as the command line's working directory.
  const folder = '/work';

  // The bytes a stream receives, kept in a buffer that doubles as it fills:
  // a report can be megabytes (the JSON of a dense graph).
  class ByteSink {
    constructor() {
      this.bytes = new Uint8Array(4096);
      this.length = 0;
    }
    room(more) {
      if (this.length + more <= this.bytes.length)
        return;
      const larger = new Uint8Array(Math.max(this.bytes.length * 2, this.length + more));
      larger.set(this.bytes.subarray(0, this.length));
      this.bytes = larger;
    }
    push(byte) {
      this.room(1);
      this.bytes[this.length++] = byte & 0xff;
    }
    append(chunk) {
      this.room(chunk.length);
      this.bytes.set(chunk, this.length);
      this.length += chunk.length;
    }
    taken() {
      return this.bytes.slice(0, this.length);
    }
  }

  // One run: `factory` is the glue's module factory, `compiled` the
  // WebAssembly.Module, `files` maps names to Uint8Array contents, `args`
  // are the arguments after the program's name. Resolves to
  // {status, stdout, stderr}, the two outputs as Uint8Array.
  async function runExplain(factory, compiled, files, args) {
    const stdout = new ByteSink();
    const stderr = new ByteSink();
    const instance = await factory({
      noInitialRun: true,
      thisProgram: 'funnels-explain',
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(compiled, imports).then((made) => receive(made));
        return {};
      },
      // The standard streams as bytes, never as lines of text: a report's
      // CR, its bytes that are no UTF-8 and its last line without LF are
      // the command line's bytes too.
      preRun: [
        (module) => {
          const fs = module.FS;
          fs.init(
            () => null,
            (byte) => stdout.push(byte),
            (byte) => stderr.push(byte),
          );
          // The devices hand over a byte at a time; the tool writes its
          // buffers whole, which are taken whole.
          for (const [name, sink] of [['/dev/stdout', stdout], ['/dev/stderr', stderr]]) {
            const device = fs.getDevice(fs.lookupPath(name).node.rdev);
            device.stream_ops.write = (stream, buffer, offset, length) => {
              sink.append(buffer.subarray(offset, offset + length));
              if (length > 0)
                stream.node.timestamp = Date.now();
              return length;
            };
          }
        },
      ],
      // Ending the run ends this instance, not the page or node.
      quit(status, toThrow) {
        throw toThrow;
      },
      print() {},
      printErr() {},
    });
    const fs = instance.FS;
    fs.mkdir(folder);
    fs.chdir(folder);
    // The folder's files are the caller's bytes themselves, not copies: the
    // tool only reads them, and a file may be as large as the module's
    // memory, which a copy would double.
    for (const [name, bytes] of Object.entries(files))
      fs.writeFile(name, bytes, { canOwn: true });
    const status = instance.callMain(args);
    return {
      status,
      stdout: stdout.taken(),
      stderr: stderr.taken(),
    };
  }

  const runner = { runExplain };
  if (typeof module !== 'undefined' && module.exports)
    module.exports = runner;
  else
    root.funnelsRunner = runner;
})(typeof self !== 'undefined' ? self : this);
