// Seeded random inputs for the comparisons: graphs of every size up to the
// limits and past them, with the line ends, blanks, signs, comments and
// stray bytes that real files hold, so that the runs take each path of the
// reading. The same seed gives the same inputs on every machine.
'use strict';

// mulberry32: a small generator whose sequence depends on the seed alone.
function generator(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const lineEnds = ['\r\n', '\n', '\r', '\r\r\n', ' \r\n'];
const oddities = ['+', '-', '0', '$', 'x', '\t', '  ', '\x1a', '\xff', ';c'];

function randomInput(random) {
  const below = (n) => Math.floor(random() * n);
  const nodes = random() < 0.1 ? 190 + below(20) : 1 + below(30);
  const links = below(random() < 0.1 ? 2000 : 60);
  const announced = random() < 0.8 ? links : below(links + 5);
  const end = lineEnds[random() < 0.7 ? 0 : below(lineEnds.length)];
  const odd = () => (random() < 0.03 ? oddities[below(oddities.length)] : '');
  let text = `${odd()}${nodes}${end}${announced}${end}`;
  for (let i = 0; i < links; ++i)
    text += `${odd()}${1 + below(nodes + 2)} ${odd()}${1 + below(nodes)}${odd()}${end}`;
  if (random() < 0.2)
    text = text.slice(0, below(text.length + 1));
  return Buffer.from(text, 'latin1');
}

function randomInputs(count, seed = 31) {
  const random = generator(seed);
  const inputs = [];
  for (let i = 0; i < count; ++i)
    inputs.push({ name: `random input ${i} of seed ${seed}`, bytes: randomInput(random) });
  return inputs;
}

module.exports = { randomInputs };
