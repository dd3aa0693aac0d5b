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

  // What a control byte shows as: a small label, since a monospace font
  // may lack the control pictures.
  const controlLabel = { [CR]: 'CR', [LF]: 'LF', [CTRL_Z]: '^Z' };

  // Appends bytes [from, to) of `bytes` to `parent` as the page shows them:
  // text, with CR, LF and Ctrl-Z as labels, a line end (LF, CR LF, a CR
  // alone, as funnels-explain counts lines) also breaking the line on the
  // screen.
  function appendShown(parent, bytes, from, to) {
    let start = from;
    const flush = (end) => {
      if (end > start)
        parent.append(utf8.decode(bytes.subarray(start, end)));
    };
    for (let i = from; i < to; ++i) {
      const byte = bytes[i];
      if (!(byte in controlLabel))
        continue;
      flush(i);
      start = i + 1;
      const label = document.createElement('span');
      label.className = 'control';
      label.textContent = controlLabel[byte];
      parent.append(label);
      if (byte === LF || (byte === CR && bytes[i + 1] !== LF))
        parent.append('\n');
    }
    flush(to);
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
      appendShown(span, bytes, from, to);
      span.dataset.offset = String(from);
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
          span.className = 'control';
          span.textContent = 'end';
          span.dataset.offset = String(bytes.length);
          container.append(span);
          placed[mark.offset] = span;
        }
        place(mark, placed[mark.offset]);
      }
    }
    return placed;
  }

  self.funnelsTextView = { render, appendShown, placeId };
})();
