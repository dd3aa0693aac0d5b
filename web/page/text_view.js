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
  // How many stretches of text a block of lines holds at least: a few
  // screens of a dense file (some 125 of its lines), and no more, since the
  // first blocks are built and laid out before the report shows; and how
  // many blocks go in at once.
  const segmentsInBlock = 500;
  const blocksAtOnce = 2;

  // What a control byte shows as: a small label, since a monospace font
  // may lack the control pictures.
  const controlLabel = { [CR]: 'CR', [LF]: 'LF', [CTRL_Z]: '^Z' };

  // Whether every byte is ASCII: a plain loop, since a function called a
  // byte costs tens of milliseconds on a dense file.
  function allAscii(bytes) {
    for (let i = 0; i < bytes.length; ++i) {
      if (bytes[i] >= 0x80)
        return false;
    }
    return true;
  }

  // The text of bytes [from, to): UTF-8, or for a text all ASCII (the
  // usual input, and one far quicker to cut) one decoding of the whole,
  // which gives a character a byte, cut at the bytes' offsets.
  function decoderOf(bytes) {
    if (!allAscii(bytes))
      return (from, to) => utf8.decode(bytes.subarray(from, to));
    const text = utf8.decode(bytes);
    return (from, to) => text.slice(from, to);
  }

  // Appends bytes [from, to) of `bytes` to `parent` as the page shows them:
  // text, with CR, LF and Ctrl-Z as labels, a line end (LF, CR LF, a CR
  // alone, as funnels-explain counts lines) also breaking the line on the
  // screen.
  function appendShown(parent, bytes, from, to, decode = decoderOf(bytes)) {
    let start = from;
    const flush = (end) => {
      if (end > start)
        parent.append(decode(start, end));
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

  // A list of numbers, `at(i)` for i below `count`, that must be in
  // ascending order: a report lists its stretches and tokens in the order of
  // the text, one after another, and a list out of order is a bug.
  function ascending(count, at, what) {
    for (let i = 1; i < count; ++i) {
      if (at(i - 1) > at(i))
        throw new Error(`the report's ${what} are not in the order of the text`);
    }
    return { count, at };
  }

  // The cuts between stretches of the text, each once and in order, merged
  // from lists each in ascending order as they are needed: `from` and `to`
  // the stretch at hand, `to` undefined after the last.
  class Cuts {
    constructor(lists) {
      this.lists = lists.filter((list) => list.count > 0);
      this.next = this.lists.map(() => 0);
      this.from = this.take();
      this.to = this.take();
    }

    take() {
      let least;
      for (let l = 0; l < this.lists.length; ++l) {
        if (this.next[l] < this.lists[l].count) {
          const value = this.lists[l].at(this.next[l]);
          if (least === undefined || value < least)
            least = value;
        }
      }
      for (let l = 0; l < this.lists.length; ++l) {
        const list = this.lists[l];
        while (this.next[l] < list.count && list.at(this.next[l]) === least)
          ++this.next[l];
      }
      return least;
    }

    advance() {
      this.from = this.to;
      this.to = this.take();
    }
  }

  // Renders `bytes` into `container` with `marks` (each {offset, kind,
  // label}: a place a finding names, kind error, warning or note) and
  // `ranges` (lists of stretches shaded or tokens named, each {kind, items,
  // titleOf}: items are {offset, length, ...}, each told on hover by
  // titleOf(item), its title made only when its stretch goes in, since a
  // dense file has tens of thousands of tokens). Marks at one place share
  // its element, whose id is placeId(prefix, offset). Returns {placed,
  // done}: the elements by offset, as they go in, and a promise kept once
  // all is in.
  function render(container, bytes, marks = [], ranges = [], prefix = 'text') {
    container.replaceChildren();
    const end = bytes.length;
    const fixed = [0, end];
    for (const mark of marks)
      fixed.push(Math.min(mark.offset, end), Math.min(mark.offset + 1, end));
    fixed.sort((a, b) => a - b);
    const cuts = new Cuts([
      { count: fixed.length, at: (i) => fixed[i] },
      ...ranges.flatMap(({ kind, items }) => [
        ascending(items.length, (i) => items[i].offset, `${kind} ranges' starts`),
        ascending(items.length, (i) => Math.min(items[i].offset + items[i].length, end), `${kind} ranges' ends`),
      ]),
    ]);
    const placed = {};
    const place = (mark, element) => {
      element.id = placeId(prefix, mark.offset);
      element.classList.add('mark', `mark-${mark.kind}`);
      element.tabIndex = -1;
      element.title = [element.title, mark.label].filter(Boolean).join('\n');
      placed[mark.offset] = element;
    };
    const marksAt = new Map();
    for (const mark of marks) {
      if (!marksAt.has(mark.offset))
        marksAt.set(mark.offset, []);
      marksAt.get(mark.offset).push(mark);
    }
    // One sweep over the cuts, the ranges taken in the order they start (of
    // two that start together, the one of the earlier list first) and
    // dropped once they end, so that a file of many tokens costs a pass,
    // not a pass per token.
    const next = ranges.map(() => 0);
    const startingBy = (at) => {
      let first = -1;
      for (let l = 0; l < ranges.length; ++l) {
        const { items } = ranges[l];
        if (next[l] < items.length && items[next[l]].offset <= at &&
            (first < 0 || items[next[l]].offset < ranges[first].items[next[first]].offset))
          first = l;
      }
      return first;
    };
    const open = [];
    // The text goes in blocks of whole lines: the first at once, the rest one
    // block a task, laid out by the browser only when they scroll into view,
    // so that a long file shows at once and the page answers while the rest
    // goes in.
    const decode = decoderOf(bytes);
    let blocks = 0;
    const addBlock = () => {
      const block = document.createElement('span');
      // The blocks after the first screens wait to be laid out until seen.
      block.className = blocks++ < blocksAtOnce ? 'lines' : 'lines later';
      for (let inBlock = 1; cuts.to !== undefined; ++inBlock) {
        const { from, to } = cuts;
        cuts.advance();
        for (let l = startingBy(from); l >= 0; l = startingBy(from)) {
          const { kind, items, titleOf } = ranges[l];
          const item = items[next[l]++];
          open.push({ end: item.offset + item.length, kind, item, titleOf });
        }
        let kept = 0;
        for (const range of open) {
          if (range.end > from)
            open[kept++] = range;
        }
        open.length = kept;
        const span = document.createElement('span');
        appendShown(span, bytes, from, to, decode);
        span.dataset.offset = String(from);
        for (const range of open)
          span.classList.add(range.kind);
        if (open.length > 0)
          span.title = open.map((range) => range.titleOf(range.item)).join('\n');
        for (const mark of marksAt.get(from) || [])
          place(mark, span);
        block.append(span);
        const last = bytes[to - 1];
        if (inBlock >= segmentsInBlock && (last === LF || (last === CR && bytes[to] !== LF)))
          break;
      }
      container.append(block);
    };
    // A place at the end of the text has no byte: an empty mark stands there.
    const addEnd = () => {
      for (const mark of marks) {
        if (mark.offset < bytes.length)
          continue;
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
    };
    const rest = () => cuts.to !== undefined;
    for (let first = 0; first < blocksAtOnce && rest(); ++first)
      addBlock();
    // Puts in all that is left now: before a link leads into the text.
    const finish = () => {
      while (rest())
        addBlock();
      if (container.finishText === finish) {
        addEnd();
        delete container.finishText;
      }
    };
    container.finishText = finish;
    const done = new Promise((resolve) => {
      const more = () => {
        if (container.finishText !== finish)
          return resolve(); // another text took the container, or all is in
        if (!rest()) {
          finish();
          return resolve();
        }
        addBlock();
        setTimeout(more, 0);
      };
      more();
    });
    return { placed, done };
  }

  // Puts in the rest of the text shown in `container`, if any is left.
  function finish(container) {
    if (container.finishText)
      container.finishText();
  }

  self.funnelsTextView = { render, finish, appendShown, placeId };
})();
