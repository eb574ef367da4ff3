// What the canvas shows: the first frame of a known deal, both sizes, the
// whole-factor scaling, and clicks by mouse and by touch.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { ARTIFACTS, dealFor, GEOMETRY, ID, Suite, recordBytes, withPlayer } from './harness.mjs';
import { devicePixelsPerFramePixel, geometry } from './screens.mjs';
import { EMPTY, index, kind } from './solver.mjs';

const suite = new Suite();
before(() => suite.open());
after(() => suite.close());

function assertDealt(cells, columns) {
  const counts = new Map();
  for (let c = 0; c < 20; c++)
    for (let r = 0; r < 10; r++) {
      const code = cells[index(c, r)];
      const inField = c >= 1 && c <= columns && r >= 1 && r <= 8;
      assert.equal(code !== EMPTY, inField, `cell (${c}, ${r}) holds ${code}`);
      if (inField) counts.set(code, (counts.get(code) || 0) + 1);
    }
  assert.equal(counts.size, columns * 2, 'kinds dealt');
  for (const [code, n] of counts) assert.equal(n, 4, `kind ${code} appears ${n} times`);
}

test('first frame after load is the deal of the calendar second, composed natively', async (t) => {
  const seed = 1234567890;
  await withPlayer(suite, t, { seedSeconds: seed }, async (p) => {
    assert.deepEqual(await p.size(), GEOMETRY[ID.MINI].client);
    const cells = dealFor(seed, ID.NORMAL);
    const shown = await p.read();
    assert.deepEqual(shown.cells, cells, 'the board of the seed');
    const diff = await p.differences(cells, 144, shown.clock, shown.image);
    assert.equal(diff.count, 0, `pixels differ, first at ${JSON.stringify(diff.first)}`);
    assert.ok(shown.clock <= 1, `clock ${shown.clock} on the first frame`);
    assert.deepEqual(p.errors, []);
  });
});

test('both sizes: the large window from the menu, and back to mini', async (t) => {
  await withPlayer(suite, t, {}, async (p) => {
    for (const [key, mode, columns] of [['L', ID.LARGE, 18], ['M', ID.MINI, 18]]) {
      const before = await p.frames();
      await p.menuKeys('O', key);
      await p.settle(before);
      assert.deepEqual(await p.size(), GEOMETRY[mode].client);
      const shown = await p.read();
      assert.equal(shown.mode, mode);
      assertDealt(shown.cells, columns);
      assert.equal(shown.tiles, 144);
      const diff = await p.differences(shown.cells, 144, shown.clock, shown.image);
      assert.equal(diff.count, 0, `pixels differ, first at ${JSON.stringify(diff.first)}`);
      assert.ok((await p.checks()).includes(mode));
      if (mode === ID.LARGE) {
        // The page as a player sees it, a hint shown, for the README.
        const hinted = await p.frames();
        await p.menuKeys('F', 'H');
        await p.settle(hinted);
        mkdirSync(ARTIFACTS, { recursive: true });
        await (await p.page.$('#window')).screenshot({ path: join(ARTIFACTS, 'page-large.png') });
      }
    }
  });
});

test('the canvas grows by whole factors with the room it has, pixels unblurred', async (t) => {
  const cases = [
    { viewport: { width: 600, height: 400 }, scale: 1 },
    { viewport: { width: 1100, height: 700 }, scale: 2 },
    { viewport: { width: 1600, height: 1000 }, scale: 3 },
  ];
  for (const c of cases) {
    await withPlayer(suite, t, { viewport: c.viewport }, async (p) => {
      const [w, h] = await p.size();
      const box = await p.page.evaluate(() => {
        const r = document.getElementById('screen').getBoundingClientRect();
        return { x: r.left, y: r.top, width: r.width, height: r.height };
      });
      assert.equal(box.width, w * c.scale, `width at ${c.viewport.width}x${c.viewport.height}`);
      assert.equal(box.height, h * c.scale);
      // The page as the browser shows it: every frame pixel a clean square.
      const shot = await p.page.screenshot({ clip: box, encoding: 'base64' });
      const flat = await p.page.evaluate(async (png, scale) => {
        // Decoded from its bytes: the page's policy loads no image from data.
        const img = await createImageBitmap(new Blob([Uint8Array.from(atob(png), (ch) => ch.charCodeAt(0))],
          { type: 'image/png' }));
        const c = document.createElement('canvas');
        c.width = img.width;
        c.height = img.height;
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0);
        const shown = g.getImageData(0, 0, c.width, c.height).data;
        const frame = document.getElementById('screen');
        const source = frame.getContext('2d').getImageData(0, 0, frame.width, frame.height).data;
        let bad = 0;
        for (let y = 0; y < c.height; y++)
          for (let x = 0; x < c.width; x++) {
            const i = (y * c.width + x) * 4;
            const j = (Math.floor(y / scale) * frame.width + Math.floor(x / scale)) * 4;
            if (shown[i] !== source[j] || shown[i + 1] !== source[j + 1] || shown[i + 2] !== source[j + 2]) bad++;
          }
        return bad;
      }, shot, c.scale);
      assert.equal(flat, 0, `screen pixels unlike their frame pixel at scale ${c.scale}`);
    });
  }
});

test('a click and a tap select a tile; a point off the board selects nothing', async (t) => {
  await withPlayer(suite, t, { viewport: { width: 1100, height: 700 } }, async (p) => {
    const start = await p.read();
    for (const how of ['mouse', 'tap']) {
      const before = await p.clickCell(3, 2, how);
      await p.settle(before);
      const shown = await p.read();
      const expected = start.cells.slice();
      expected[index(3, 2)] += 36;
      assert.deepEqual(shown.cells, expected, `${how}: the tile at (3, 2) is highlighted`);
      // The second press on the same tile takes the selection off again.
      const again = await p.clickCell(3, 2, how);
      await p.settle(again);
      assert.deepEqual((await p.read()).cells, start.cells);
    }
    const off = await p.at(40, 100);
    await p.page.mouse.click(off.x, off.y);
    await p.settle();
    assert.equal((await p.read()).cells.filter((c) => kind(c) !== c).length, 0);
  });
});

test('the window fits the room at the largest whole factor, or says it cannot', async (t) => {
  // factor 0: even one device pixel per frame pixel does not fit.
  const cases = [
    { viewport: { width: 1300, height: 700 }, mode: ID.MINI, factor: 2 },
    { viewport: { width: 1300, height: 700 }, mode: ID.LARGE, factor: 1 },
    { viewport: { width: 1100, height: 410 }, mode: ID.MINI, factor: 1 },
    { viewport: { width: 1100, height: 410 }, mode: ID.LARGE, factor: 0 },
  ];
  for (const c of cases) {
    const what = `${c.mode === ID.MINI ? 'mini' : 'large'} at ${c.viewport.width} x ${c.viewport.height}`;
    const record = recordBytes({ options: [ID.NORMAL, ID.SOUND_ON, c.mode] });
    await withPlayer(suite, t, { viewport: c.viewport, record }, async (p) => {
      const g = await geometry(p);
      assert.ok(g.scroll.width <= g.room.width && g.scroll.height <= g.room.height, `${what}: no scrolling`);
      assert.ok(g.window.left >= 0 && g.window.top >= 0 && g.window.right <= g.room.width
        && g.window.bottom <= g.room.height, `${what}: the window inside the room`);
      if (c.factor === 0) {
        assert.equal(g.canvasVisible, false, `${what}: no cut board`);
        // The room x1 needs: the frame, the 19-pixel bar and a 2-pixel border.
        assert.match(g.status || '', /収まりません.*696 × 547/, `${what}: says so, and how much room it needs`);
        return;
      }
      assert.deepEqual(devicePixelsPerFramePixel(g), [c.factor, c.factor], what);
      assert.equal(g.status, null);
      assert.ok(Math.abs(g.window.left - (g.room.width - g.window.right)) <= 1, `${what}: centred across`);
      assert.ok(Math.abs(g.window.top - (g.room.height - g.window.bottom)) <= 1, `${what}: centred down`);
    });
  }
});

test('at scale 2 a press on a tile\'s last device pixel selects that tile', async (t) => {
  const g = GEOMETRY[ID.MINI];
  const lastX = g.left + g.pitchW * 3 - 1;  // the last frame column of column 3
  const lastY = g.top + g.pitchH * 2 - 1;   // the last frame row of row 2
  const middle = (n, pitch, first) => first + pitch * (n - 1) + Math.floor(pitch / 2);
  // Device pixels (scale 2 at one device pixel per CSS pixel) and the cell they select.
  const cases = [
    { x: 2 * lastX + 1, y: 2 * middle(2, g.pitchH, g.top), cell: [3, 2], why: 'last device column' },
    { x: 2 * lastX + 2, y: 2 * middle(2, g.pitchH, g.top), cell: [4, 2], why: 'first device column of the next' },
    { x: 2 * middle(3, g.pitchW, g.left), y: 2 * lastY + 1, cell: [3, 2], why: 'last device row' },
  ];
  await withPlayer(suite, t, { viewport: { width: 1100, height: 700 } }, async (p) => {
    const start = await p.read();
    const rect = (await geometry(p)).canvas;
    assert.equal(rect.width, 2 * g.client[0]);
    for (const c of cases) {
      // A whole CSS pixel inside the device pixel: input over WebDriver BiDi
      // rounds to whole pixels, which would move a half-pixel aim to the next.
      const at = { x: Math.ceil(rect.left + c.x), y: Math.ceil(rect.top + c.y) };
      const before = await p.frames();
      await p.page.mouse.click(at.x, at.y);
      await p.settle(before);
      const expected = start.cells.slice();
      expected[index(...c.cell)] += 36;
      assert.deepEqual((await p.read()).cells, expected, c.why);
      const again = await p.frames();
      await p.page.mouse.click(at.x, at.y);
      await p.settle(again);
    }
  });
});

test('before the first frame only the sheets of its size load; the others come after it', async (t) => {
  for (const [mode, own, other] of [[ID.MINI, 'mini_', 'large_'], [ID.LARGE, 'large_', 'mini_']]) {
    const record = recordBytes({ options: [ID.NORMAL, ID.SOUND_ON, mode] });
    await withPlayer(suite, t, { record }, async (p) => {
      // The other size's sheets are asked for once the page is up.
      const loads = await p.sheetLoads(other);
      const of = (prefix) => loads.filter((l) => l.file.startsWith(prefix));
      assert.equal(of(own).length, 2);
      assert.ok(of(own).every((l) => l.before), `${own} sheets before the first frame`);
      assert.ok(of(other).every((l) => l.after), `${other} sheets asked for after it: ${JSON.stringify(loads)}`);
      assert.deepEqual(await p.sounds(), [], 'no sound before a click');
    });
  }
});
