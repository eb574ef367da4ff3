// The record in local storage, handled as the program handles its file:
// missing, short, foreign, long and unreadable records, storage that is
// disabled and storage that is full.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { ID, Suite, recordBytes, withPlayer } from './harness.mjs';

const suite = new Suite();
before(() => suite.open());
after(() => suite.close());

const DEFAULT_TABLE = ' Easy 1: 9999 : nobody\n Easy 2: 9999 : nobody\n Easy 3: 9999 : nobody\n' +
  ' Normal 1: 9999 : nobody\n Normal 2: 9999 : nobody\n Normal 3: 9999 : nobody\n';

async function table(p) {
  await p.menuClick(ID.HIGHSCORE);
  const box = await p.waitForBox();
  assert.equal(box.caption, 'ハイスコア');
  await p.page.keyboard.press('Escape');
  await p.waitNoBox();
  return box.text;
}

/* Leaves the page (the options are stored then) and reads the record back. */
async function leave(p) {
  await p.page.goto(suite.base + 'sw.js');
  return p.record();
}

test('a missing record is created with the defaults, and the table shows them', async (t) => {
  await withPlayer(suite, t, {}, async (p) => {
    assert.deepEqual(await p.record(), recordBytes());
    assert.deepEqual((await p.checks()).sort(), [ID.NORMAL, ID.SOUND_ON, ID.MINI].sort());
    assert.equal(await table(p), DEFAULT_TABLE);
    assert.deepEqual(await leave(p), recordBytes());
  });
});

const signed = recordBytes({
  entries: [{ seconds: 123, name: Buffer.from('abc') }, undefined, undefined, { seconds: 77, name: Buffer.from('XYZW') }],
  options: [ID.EASY, ID.SOUND_OFF, ID.LARGE],
});
const foreign = Buffer.from(signed);
foreign.writeUInt32LE(0x12345678, 86);
foreign.writeUInt32LE(0, 90);
foreign.writeUInt32LE(0xffffffff, 94);
Buffer.from('ABCDEFGHIJ').copy(foreign, 2 + 4);

const cases = [
  {
    what: 'short (50 bytes): the rest reads as defaults, a cut name ends in the default one',
    stored: signed.subarray(0, 50),
    checks: [ID.NORMAL, ID.SOUND_ON, ID.MINI],
    table: ' Easy 1:  123 : abc\n Easy 2: 9999 : nobody\n Easy 3: 9999 : nobody\n' +
      ' Normal 1:   77 : XYbody\n Normal 2: 9999 : nobody\n Normal 3: 9999 : nobody\n',
    // Seconds of Normal 1 are bytes 44-47: a whole field inside the 50 stored.
    afterLeaving: Buffer.concat([signed.subarray(0, 50), recordBytes().subarray(50, 86),
      recordBytes().subarray(86)]),
  },
  {
    what: 'foreign options fall back one by one; a name with no NUL shows its ten bytes',
    stored: foreign,
    checks: [ID.NORMAL, ID.SOUND_ON, ID.MINI],
    table: ' Easy 1:  123 : ABCDEFGHIJ\n Easy 2: 9999 : nobody\n Easy 3: 9999 : nobody\n' +
      ' Normal 1:   77 : XYZW\n Normal 2: 9999 : nobody\n Normal 3: 9999 : nobody\n',
    afterLeaving: Buffer.concat([foreign.subarray(0, 86), recordBytes().subarray(86)]),
  },
  {
    what: 'long (120 bytes): its options are read, its tail is kept',
    stored: Buffer.concat([signed, Buffer.alloc(22, 0xab)]),
    checks: [ID.EASY, ID.SOUND_OFF, ID.LARGE],
    table: ' Easy 1:  123 : abc\n Easy 2: 9999 : nobody\n Easy 3: 9999 : nobody\n' +
      ' Normal 1:   77 : XYZW\n Normal 2: 9999 : nobody\n Normal 3: 9999 : nobody\n',
    afterLeaving: Buffer.concat([signed, Buffer.alloc(22, 0xab)]),
  },
  {
    what: 'a value that is no encoding of bytes cannot be opened: a fresh record replaces it',
    stored: '*** not a record ***',
    checks: [ID.NORMAL, ID.SOUND_ON, ID.MINI],
    table: DEFAULT_TABLE,
    afterLeaving: recordBytes(),
  },
];

for (const c of cases) {
  test(`damaged record: ${c.what}`, async (t) => {
    await withPlayer(suite, t, { record: c.stored }, async (p) => {
      assert.deepEqual((await p.checks()).sort(), c.checks.slice().sort());
      assert.equal(await table(p), c.table);
      assert.deepEqual(await leave(p), c.afterLeaving);
      assert.deepEqual(p.errors, []);
    });
  });
}

test('disabled storage: defaults, the default table, no error shown', async (t) => {
  await withPlayer(suite, t, { storage: 'disabled' }, async (p) => {
    const shown = await p.read();
    assert.equal(shown.tiles, 144);
    assert.deepEqual((await p.checks()).sort(), [ID.NORMAL, ID.SOUND_ON, ID.MINI].sort());
    assert.equal(await table(p), DEFAULT_TABLE);
    const before = await p.frames();
    await p.menuKeys('O', 'L');
    await p.settle(before);
    assert.equal(await p.sizeMode(), ID.LARGE);
    assert.deepEqual((await p.boxesShown()).map((b) => b.caption), ['ハイスコア']);
    assert.deepEqual(p.errors, []);
  });
});

test('full storage: the stored record is read and stays as it was', async (t) => {
  await withPlayer(suite, t, { record: signed, storage: 'full' }, async (p) => {
    assert.deepEqual((await p.checks()).sort(), [ID.EASY, ID.SOUND_OFF, ID.LARGE].sort());
    const before = await p.frames();
    await p.menuKeys('O', 'M');
    await p.settle(before);
    await p.menuKeys('O', 'N');
    await p.page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide')));
    assert.deepEqual(await p.record(), signed);
    assert.deepEqual(p.errors, []);
  });
});

test('an option is kept as soon as it is chosen, before the page is left', async (t) => {
  // Offsets of the three options in the record.
  const steps = [['O', 'E', 86, ID.EASY], ['O', 'F', 90, ID.SOUND_OFF], ['O', 'L', 94, ID.LARGE], ['O', 'N', 86, ID.NORMAL]];
  await withPlayer(suite, t, {}, async (p) => {
    for (const [menuKey, itemKey, offset, id] of steps) {
      await p.menuKeys(menuKey, itemKey);
      await p.page.waitForFunction((o, v) => {
        const text = localStorage.getItem('Pailoom2.hsc');
        const bytes = Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
        return new DataView(bytes.buffer).getUint32(o, true) === v;
      }, { timeout: 5000 }, offset, id).catch(() => {});
      assert.equal((await p.record()).readUInt32LE(offset), id, `${menuKey}+${itemKey} stored at once`);
    }
    assert.deepEqual(await p.record(), recordBytes({ options: [ID.NORMAL, ID.SOUND_OFF, ID.LARGE] }));
  });
});
