// Text to code page 932 bytes, for the names typed into the page. The browser
// only decodes Shift-JIS, so the reverse table is built once from its decoder
// over every double-byte code. Where two codes decode to one character (the
// NEC-selected IBM rows 0xED-0xEE repeat rows 0xFA-0xFC), the code outside
// 0xED-0xEF wins. The text ends before the first character with no code
// (no "?" stand-in, no look-alike such as 0x5C for the yen sign), as the
// Windows program's name dialog ends a name there.
let reverse = null;

function buildReverse() {
  const decoder = new TextDecoder('shift_jis');
  const map = new Map();
  const late = [];
  const pair = new Uint8Array(2);
  for (let lead = 0x81; lead <= 0xfc; lead++) {
    if (lead >= 0xa0 && lead <= 0xdf) continue;
    for (let trail = 0x40; trail <= 0xfc; trail++) {
      if (trail === 0x7f) continue;
      pair[0] = lead;
      pair[1] = trail;
      const text = decoder.decode(pair);
      if (text.length !== 1 || text === '\ufffd') continue;
      const code = (lead << 8) | trail;
      if (lead >= 0xed && lead <= 0xef) late.push([text, code]);
      else if (!map.has(text)) map.set(text, code);
    }
  }
  for (const [text, code] of late) if (!map.has(text)) map.set(text, code);
  return map;
}

export function encode(text) {
  if (reverse === null) reverse = buildReverse();
  const out = [];
  for (const ch of text) {
    const point = ch.codePointAt(0);
    if (point < 0x80) out.push(point);
    else if (point >= 0xff61 && point <= 0xff9f) out.push(point - 0xff61 + 0xa1);
    else {
      const code = reverse.get(ch);
      if (code === undefined) break;
      out.push(code >> 8, code & 0xff);
    }
  }
  return Uint8Array.from(out);
}

export function decode(bytes) {
  return new TextDecoder('shift_jis').decode(bytes);
}

