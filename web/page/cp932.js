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

/* The bytes of one character in code page 932, or null where it has none. */
function codeOf(ch) {
  if (reverse === null) reverse = buildReverse();
  const point = ch.codePointAt(0);
  if (point < 0x80) return [point];
  if (point >= 0xff61 && point <= 0xff9f) return [point - 0xff61 + 0xa1];
  const code = reverse.get(ch);
  return code === undefined ? null : [code >> 8, code & 0xff];
}

/* What the record keeps of `text`, as the name field shows it: the
   characters with a code page 932 form, while they fit `limit` bytes. A
   character with no form is left out where it was typed (the name goes on
   after it); the first one that does not fit ends the name. A NUL ends it
   too, as it ends the Windows edit's text. */
export function keptName(text, limit = 9) {
  let kept = '';
  let bytes = 0;
  for (const ch of text) {
    if (ch === '\0') break;
    const code = codeOf(ch);
    if (code === null) continue;
    if (bytes + code.length > limit) break;
    kept += ch;
    bytes += code.length;
  }
  return kept;
}

/* Bytes of `text` in code page 932, its characters with no form counted as none. */
function byteLength(text) {
  let bytes = 0;
  for (const ch of text) bytes += codeOf(ch)?.length ?? 0;
  return bytes;
}

/* An edit of a name field from `before` to `after` (one typed key, a paste,
   a deletion), as the record can keep it: of what came in, the characters
   with no code page 932 form are refused and the rest cut to what fits the
   limit beside the text kept, as a Windows edit with a text limit cuts a
   paste. Returns { value, caret }, caret just after what came in. */
export function typedInto(before, after, limit = 9) {
  const old = Array.from(before);
  const now = Array.from(after);
  let head = 0;
  while (head < old.length && head < now.length && old[head] === now[head]) head++;
  let tail = 0;
  while (tail < old.length - head && tail < now.length - head
    && old[old.length - 1 - tail] === now[now.length - 1 - tail]) tail++;
  const kept = old.slice(0, head).join('') + old.slice(old.length - tail).join('');
  const came = keptName(now.slice(head, now.length - tail).join(''), limit - byteLength(kept));
  const start = old.slice(0, head).join('') + came;
  return { value: start + old.slice(old.length - tail).join(''), caret: start.length };
}

export function decode(bytes) {
  return new TextDecoder('shift_jis').decode(bytes);
}

