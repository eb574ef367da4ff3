// The page's start: the language, the module and the bytes of the sheets
// index.html guessed, at once; then, in one stretch with nothing drawn
// between, the window's parts and the first frame; the other size's sheets
// come later, when the page is up, and another language's panels when the
// player chooses it. Whatever fails is said in the window.
import { Sheet, loadModule, sheetFile, sheetsFor } from './bridge.js';
import { Boxes } from './boxes.js';
import { attachInput } from './input.js';
import { commandOfLanguage, startLanguage } from './language.js';
import { Layout, room, turnNote } from './layout.js';
import { MenuBar } from './menus.js';
import { messages } from './messages.js';
import { keepOffline } from './offline.js';
import { Play } from './play.js';
import * as records from './records.js';
import { Command } from './resources.js';
import { Sound } from './sound.js';

const status = document.getElementById('status');
const note = document.getElementById('note');
const windowElement = document.getElementById('window');
const canvas = document.getElementById('screen');
let language = startLanguage();
const say = () => messages(language);

/* The page's own texts of index.html in `language`. */
function speak(spoken) {
  language = spoken;
  const m = say();
  document.documentElement.lang = spoken;
  document.getElementById('menubar').setAttribute('aria-label', m.menus);
  document.querySelector('#ended p').textContent = m.ended;
  document.getElementById('again').textContent = m.again;
}

function fail(text) {
  status.textContent = text;
  status.hidden = false;
  windowElement.classList.add('failed');
  document.body.dataset.failed = 'true';
}

/* A short note at the foot of the window, gone at a tap on it; `kind` names
   a note that holds only while the screen is as it is. */
function showNote(text, kind = '') {
  note.textContent = text;
  note.dataset.kind = kind;
  note.hidden = false;
}
const dismissed = new Set();
note.addEventListener('pointerdown', () => {
  note.hidden = true;
  if (note.dataset.kind) dismissed.add(note.dataset.kind);
});

async function fetchBytes(file) {
  let response;
  try {
    response = await fetch(file);
  } catch (e) {
    throw new Error(say().sheet(file, e.message));
  }
  if (!response.ok) throw new Error(say().sheet(file, `HTTP ${response.status}`));
  return new Uint8Array(await response.arrayBuffer());
}

/* sheets(sizeMode, language): each file fetched once, when its size and
   language are first needed (again only after a failure); a sheet of the module loaded again only when
   it is to show another file (the other language's panel). Only the start
   and Play's commands, one at a time, load; sheets.fetch only fetches, so a
   late answer never replaces a sheet the module shows. */
function sheetLoader(bridge) {
  const fetched = new Map();
  // index.html asks for the sheets it guesses the first frame needs, and
  // reads their bytes, before this script has arrived: taken as fetched.
  const guessed = new Set(self.pailoomEarly?.sheets?.keys() ?? []);
  // A failed file is said once and asked for again the next time it is
  // needed: a switch tried with the network down works once it is back.
  const keep = (file, asked) => {
    fetched.set(file, asked);
    asked.catch(() => { if (fetched.get(file) === asked) fetched.delete(file); });
  };
  for (const [file, buffer] of self.pailoomEarly?.sheets ?? []) {
    keep(file, buffer.then((b) => new Uint8Array(b), (e) => { throw new Error(say().sheet(file, e.message)); }));
  }
  self.pailoomEarly?.sheets?.clear();
  const shown = [];
  const bytes = (file) => {
    if (!fetched.has(file)) keep(file, fetchBytes(file));
    return fetched.get(file);
  };
  const show = async (wanted) => {
    const all = await Promise.all(wanted.map(({ file }) => bytes(file)));
    wanted.forEach(({ sheet, file }, i) => {
      if (shown[sheet] === file) return;
      if (!bridge.loadSheet(sheet, all[i])) throw new Error(say().sheet(file, 'BMP'));
      shown[sheet] = file;
    });
  };
  const files = (sheets, spoken) => sheets.map((sheet) => ({ sheet, file: sheetFile(sheet, spoken) }));
  const load = (sizeMode, spoken) => show(files(sheetsFor(sizeMode), spoken));
  load.fetch = (sizeMode, spoken) => Promise.all(files(sheetsFor(sizeMode), spoken).map(({ file }) => bytes(file)));
  // Those of index.html's guess that are the language's, loaded before the
  // start has decided the size.
  load.guessed = (spoken) => show(files(Object.values(Sheet), spoken)
    .filter(({ file }) => guessed.has(file)));
  return load;
}

async function start() {
  speak(language);
  if (location.protocol === 'file:') {
    status.textContent = say().fromFile;
    document.body.dataset.failed = 'true';
    return;
  }
  if (!status.hidden) status.textContent = say().loading;
  let play = null;
  let bridge;
  try {
    bridge = await loadModule(Play.host(() => play, records));
  } catch (e) {
    fail(say().module(e.message));
    return;
  }
  const sheets = sheetLoader(bridge);
  // A failure here shows below, when the start asks for the sheets it needs.
  await sheets.guessed(language).catch(() => {});

  // From here to the first frame without a wait where the guess was right:
  // the window is laid out once, its menu bar and board together.
  const layout = new Layout(windowElement, canvas, (a, touch, mode) => {
    if (a.factor === 0) {
      // The room one device pixel per frame pixel needs, in CSS pixels.
      const ratio = window.devicePixelRatio || 1;
      status.textContent = say().tooSmall(Math.ceil(canvas.width / ratio + 2 * a.border),
        Math.ceil(canvas.height / ratio + a.bar + 2 * a.border), touch);
    }
    status.hidden = a.factor !== 0;
    // The suggestion to turn the screen, only while turning would help:
    // once turned it goes, and it would cover the window's foot.
    const turn = turnNote(mode, room(), window.devicePixelRatio || 1, touch);
    if (!note.hidden && note.dataset.kind && note.dataset.kind !== turn) note.hidden = true;
    if (turn && !dismissed.has(turn) && (note.hidden || note.dataset.kind !== turn)) showNote(say()[turn], turn);
  });
  layout.measure();
  const boxes = new Boxes(document.getElementById('box'));
  const menus = new MenuBar(document.getElementById('menubar'), (id) => play?.choose(id), language);
  const sound = new Sound((file) => showNote(say().sound(file)), (cue) => bridge.wave(cue));
  play = new Play({ bridge, boxes, menus, sound, layout, sheets, canvas, ended: document.getElementById('ended'),
    warn: showNote, language, spoken: speak, kept: records.saveLanguage });
  bridge.start(commandOfLanguage(language));
  try {
    await sheets(bridge.sizeMode(), language);
  } catch (e) {
    fail(e.message);
    return;
  }
  status.hidden = true;
  attachInput({ canvas, menus, boxes, sound, playing: () => play.playing, press: (x, y) => play.press(x, y),
    key: (k) => play.key(k) });
  document.getElementById('again').addEventListener('click', () => play.startAgain());
  play.begin();
  document.body.dataset.ready = 'true';
  keepOffline();
  // The other size's sheets, so a switch finds them; a failure shows then.
  const other = bridge.sizeMode() === Command.ID_OPTION_MINI ? Command.ID_OPTION_LARGE : Command.ID_OPTION_MINI;
  sheets.fetch(other, language).catch(() => {});
}

start().catch((e) => fail(String(e?.message || e)));
