// A chosen or dropped file's bytes, as the tool gets them and as the page
// shows them: read a slice at a time into one buffer, and of a file larger
// than the tool's memory can ever be, only as much as that memory holds.
// The tool keeps every byte it reads, so it runs out of memory before it
// reads past that, and its report is the one the whole file gets. Used in
// the page and in the tool's Worker.
(function (root) {
  'use strict';

  // How much of a file is read at once: Chromium reads no Blob larger than
  // 2 GB into one buffer, and a slice this size costs little memory beside
  // the buffer it goes into.
  const sliceBytes = 64 << 20;

  async function heldBytes(file, memoryLimit) {
    const bytes = new Uint8Array(Math.min(file.size, memoryLimit));
    for (let at = 0; at < bytes.length; at += sliceBytes) {
      const slice = file.slice(at, Math.min(at + sliceBytes, bytes.length));
      bytes.set(new Uint8Array(await slice.arrayBuffer()), at);
    }
    return bytes;
  }

  root.funnelsFileBytes = { heldBytes };
})(self);
