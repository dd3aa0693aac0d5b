// Shows bytes as text with their line ends and control bytes visible, and
// with places marked on them: findings, stretches that funnels reads past,
// tokens it takes, edits of a fix. Everything from a file is put in as text
// nodes, never as markup.
(function () {
  'use strict';

  const utf8 = new TextDecoder('utf-8');
  const CR = 13;
  const LF = 10;
  const CTRL_Z = 26;

  // The text of bytes [from, to) of `bytes` as the page shows it: CR as ␍
  // and LF as ␊, a line end (LF, CR LF, a CR alone, as funnels-explain
  // counts lines) also breaking the line on the screen; Ctrl-Z as ␚.
  function shown(bytes, from, to) {
    let text = '';
    let start = from;
    const flush = (end) => {
      if (end > start)
        text += utf8.decode(bytes.subarray(start, end));
    };
    for (let i = from; i < to; ++i) {
      const byte = bytes[i];
      if (byte !== CR && byte !== LF && byte !== CTRL_Z)
        continue;
      flush(i);
      start = i + 1;
      if (byte === CTRL_Z)
        text += '\u241a';
      else if (byte === LF)
        text += '\u240a\n';
      else
        text += bytes[i + 1] === LF ? '\u240d' : '\u240d\n';
    }
    flush(to);
    return text;
  }

  // The id of the element that marks a place of a text shown by render().
  function placeId(prefix, offset) {
    return `${prefix}-at-${offset}`;
  }

  // Renders `bytes` into `container` with `marks` (each {offset, kind,
  // label}: a place a finding names, kind error, warning or note) and
  // `ranges` (each {offset, length, kind, title}: a stretch shaded or a token
  // named, told on hover). Marks at one place share its element, whose id is
  // placeId(prefix, offset). Returns the elements by offset.
  function render(container, bytes, marks = [], ranges = [], prefix = 'text') {
    container.replaceChildren();
    const cuts = new Set([0, bytes.length]);
    for (const mark of marks) {
      cuts.add(Math.min(mark.offset, bytes.length));
      cuts.add(Math.min(mark.offset + 1, bytes.length));
    }
    for (const range of ranges) {
      cuts.add(range.offset);
      cuts.add(Math.min(range.offset + range.length, bytes.length));
    }
    const points = [...cuts].sort((a, b) => a - b);
    const placed = {};
    const place = (mark, element) => {
      element.id = placeId(prefix, mark.offset);
      element.classList.add('mark', `mark-${mark.kind}`);
      element.tabIndex = -1;
      element.title = [element.title, mark.label].filter(Boolean).join('\n');
      placed[mark.offset] = element;
    };
    for (let p = 0; p + 1 < points.length; ++p) {
      const from = points[p];
      const to = points[p + 1];
      const span = document.createElement('span');
      span.textContent = shown(bytes, from, to);
      const titles = [];
      for (const range of ranges) {
        if (range.offset <= from && to <= range.offset + range.length) {
          span.classList.add(range.kind);
          titles.push(range.title);
        }
      }
      span.title = titles.join('\n');
      for (const mark of marks) {
        if (mark.offset === from)
          place(mark, span);
      }
      container.append(span);
    }
    // A place at the end of the text has no byte: an empty mark stands there.
    for (const mark of marks) {
      if (mark.offset >= bytes.length) {
        if (!placed[mark.offset]) {
          const span = document.createElement('span');
          span.textContent = '\u2038';
          container.append(span);
          placed[mark.offset] = span;
        }
        place(mark, placed[mark.offset]);
      }
    }
    return placed;
  }

  self.funnelsTextView = { render, shown, placeId };
})();
