// Saving what the page made: bytes offered as a download under a name, from
// memory, so that nothing is sent anywhere.
(function () {
  'use strict';

  function saveBytes(name, bytes, type = 'application/octet-stream') {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    // The download has its copy once the click is handled.
    setTimeout(() => URL.revokeObjectURL(url), 1000);
  }

  // The bytes of a string whose characters are bytes, as the tool's JSON
  // writes the result line.
  function latin1Bytes(text) {
    return Uint8Array.from(text, (ch) => ch.charCodeAt(0) & 0xff);
  }

  // The arguments that name FILE after `options`, as a shell user would
  // give them: a name that starts with "-" comes after "--".
  function withFile(options, name) {
    return name.startsWith('-') ? [...options, '--', name] : [...options, name];
  }

  self.funnelsSave = { saveBytes, latin1Bytes, withFile };
})();
