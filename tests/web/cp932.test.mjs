// The page's encoder of typed names into code page 932, against bytes written
// out by hand, and its round trip through the browser's own decoder.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import * as Cp932 from '../../web/page/cp932.js';

test('names encode to the bytes of code page 932', () => {
  const cases = [
    ['nobody', '6e6f626f6479'],
    ['山田太郎', '8e52936391be9859'],
    ['ﾀﾛｰ', 'c0dbb0'],                 // half-width katakana are single bytes
    ['ﾊﾟﾝﾟ', 'cadfdddf'],              // the last of them, the semi-voiced mark, kept
    ['あア', '82a08341'],
    ['①Ⅰ', '87408754'],                // NEC row 13
    ['ⅰ纊', 'fa40fa5c'],               // IBM rows, not their 0xED-0xEE copies
    ['￢∵', '81ca81e6'],               // characters with two or three codes: the first row wins
    ['¥', ''],                         // no look-alike backslash: the text ends
    ['ab😀c', '6162'],                 // no code: the text ends before it
    ['あé', '82a0'],
    ['', ''],
  ];
  for (const [text, hex] of cases) assert.equal(Buffer.from(Cp932.encode(text)).toString('hex'), hex, text);
});

test('every character the decoder knows comes back to the same text', () => {
  const decoder = new TextDecoder('shift_jis');
  let checked = 0;
  for (let lead = 0x81; lead <= 0xfc; lead++) {
    if (lead >= 0xa0 && lead <= 0xdf) continue;
    for (let trail = 0x40; trail <= 0xfc; trail++) {
      if (trail === 0x7f) continue;
      const text = decoder.decode(Uint8Array.of(lead, trail));
      if (text.length !== 1 || text === '\ufffd') continue;
      assert.equal(Cp932.decode(Cp932.encode(text)), text, `code ${lead.toString(16)}${trail.toString(16)}`);
      checked++;
    }
  }
  assert.ok(checked > 7000, `${checked} double-byte characters`);
});

test('an edit of the name keeps what the record keeps', () => {
  // before, after the edit, what the field then holds, the caret.
  const cases = [
    ['Jos', 'José', 'Jos', 3],                    // no code page 932 form: refused
    ['Zo', 'Zoë Müller', 'Zo Mller', 8],          // a paste keeps what has a form
    ['Anne-Mari', 'Anne-Marie', 'Anne-Mari', 9],  // full: the tenth byte is refused
    ['Anne-Mari', 'XAnne-Mari', 'Anne-Mari', 0],  // at the front too, the end stays
    ['', 'abcdefghijkl', 'abcdefghi', 9],         // a paste is cut to fit
    ['山田太郎', '山田太郎花', '山田太郎', 4],     // two bytes do not fit in one
    ['山田太郎', '山田太郎x', '山田太郎x', 5],
    ['ab', 'a😀b', 'ab', 1],                      // a character outside the plane, whole
    ['abc', 'ac', 'ac', 1],                       // deletions stand
    ['abcdefghi', 'xyz', 'xyz', 3],               // a replaced selection
  ];
  for (const [before, after, value, caret] of cases)
    assert.deepEqual(Cp932.typedInto(before, after), { value, caret }, `${before} -> ${after}`);
  assert.equal(Cp932.keptName('Zoë Müller'), 'Zo Mller');
});
