// The page's start: the module and the bytes of the sheets index.html
// guessed, at once; then, in one stretch with nothing drawn between, the
// window's parts and the first frame; the other size's sheets come later,
// when the page is up. Whatever fails is said in the window.
import { SHEET_FILES, loadModule, sheetsFor } from './bridge.js';
import { Boxes } from './boxes.js';
import { attachInput } from './input.js';
import { Layout, largeGainsNothing, room } from './layout.js';
import { MenuBar } from './menus.js';
import { MESSAGE } from './messages.js';
import { keepOffline } from './offline.js';
import { Play } from './play.js';
import * as records from './records.js';
import { Command } from './resources.js';
import { Sound } from './sound.js';

const status = document.getElementById('status');
const note = document.getElementById('note');
const windowElement = document.getElementById('window');
const canvas = document.getElementById('screen');

function fail(text) {
  status.textContent = text;
  status.hidden = false;
  windowElement.classList.add('failed');
  document.body.dataset.failed = 'true';
}

/* A short note at the foot of the window, gone at a tap on it. */
function showNote(text) {
  note.textContent = text;
  note.hidden = false;
}
note.addEventListener('pointerdown', () => { note.hidden = true; });

/* index.html asks for the sheets it guesses the first frame needs, and
   reads their bytes, before this script has arrived; each is taken once. */
const early = new Map();

async function fetchBytes(file) {
  let response;
  try {
    response = await fetch(file);
  } catch (e) {
    throw new Error(MESSAGE.sheet(file, e.message));
  }
  if (!response.ok) throw new Error(MESSAGE.sheet(file, `HTTP ${response.status}`));
  return new Uint8Array(await response.arrayBuffer());
}

function takeEarly() {
  for (const [file, buffer] of self.pailoomEarly?.sheets ?? []) {
    const bytes = buffer.then((b) => new Uint8Array(b), (e) => { throw new Error(MESSAGE.sheet(file, e.message)); });
    bytes.catch(() => {});
    early.set(file, bytes);
  }
  self.pailoomEarly?.sheets?.clear();
}

function bytesOnce(file) {
  const bytes = early.get(file);
  if (!bytes) return fetchBytes(file);
  early.delete(file);
  return bytes;
}

/* Each sheet fetched and loaded once, when its size is first needed. */
function sheetLoader(bridge) {
  const loaded = new Map();
  const one = (sheet) => {
    if (!loaded.has(sheet)) {
      loaded.set(sheet, bytesOnce(SHEET_FILES[sheet]).then((bytes) => {
        if (!bridge.loadSheet(sheet, bytes)) throw new Error(MESSAGE.sheet(SHEET_FILES[sheet], 'BMP'));
      }));
    }
    return loaded.get(sheet);
  };
  const forSize = (sizeMode) => Promise.all(sheetsFor(sizeMode).map(one));
  // The sheets index.html guessed, before the start has decided the size.
  forSize.guessed = () => Promise.all([...early.keys()].map((f) => SHEET_FILES.indexOf(f)).filter((i) => i >= 0)
    .map(one));
  return forSize;
}

async function start() {
  if (location.protocol === 'file:') {
    status.replaceChildren(document.getElementById('no-server').content.cloneNode(true));
    document.body.dataset.failed = 'true';
    return;
  }
  let play = null;
  takeEarly();
  let bridge;
  try {
    bridge = await loadModule(Play.host(() => play, records));
  } catch (e) {
    fail(MESSAGE.module(e.message));
    return;
  }
  const sheets = sheetLoader(bridge);
  // A failure here shows below, when the start asks for the sheets it needs.
  await sheets.guessed().catch(() => {});

  // From here to the first frame without a wait where the guess was right:
  // the window is laid out once, its menu bar and board together.
  let turnSaid = false;
  const layout = new Layout(windowElement, canvas, (a, touch, mode) => {
    if (a.factor === 0) {
      // The room one device pixel per frame pixel needs, in CSS pixels.
      const ratio = window.devicePixelRatio || 1;
      status.textContent = MESSAGE.tooSmall(Math.ceil(canvas.width / ratio + 2 * a.border),
        Math.ceil(canvas.height / ratio + a.bar + 2 * a.border));
    }
    status.hidden = a.factor !== 0;
    if (!turnSaid && mode === Command.ID_OPTION_LARGE && touch
        && largeGainsNothing(room(), window.devicePixelRatio || 1, touch)) {
      turnSaid = true;
      showNote(MESSAGE.turn);
    }
  });
  layout.measure();
  const boxes = new Boxes(document.getElementById('box'));
  const menus = new MenuBar(document.getElementById('menubar'), (id) => play?.choose(id));
  const sound = new Sound((file) => showNote(MESSAGE.sound(file)));
  play = new Play({ bridge, boxes, menus, sound, layout, sheets, canvas, ended: document.getElementById('ended'),
    warn: showNote });
  bridge.start();
  try {
    await sheets(bridge.sizeMode());
  } catch (e) {
    fail(e.message);
    return;
  }
  status.hidden = true;
  attachInput({ canvas, menus, boxes, sound, playing: () => play.playing, press: (x, y) => play.press(x, y) });
  document.getElementById('again').addEventListener('click', () => play.startAgain());
  play.begin();
  document.body.dataset.ready = 'true';
  keepOffline();
  // The other size's sheets, so a switch finds them; a failure shows then.
  const other = bridge.sizeMode() === Command.ID_OPTION_MINI ? Command.ID_OPTION_LARGE : Command.ID_OPTION_MINI;
  sheets(other).catch(() => {});
}

start().catch((e) => fail(String(e?.message || e)));
