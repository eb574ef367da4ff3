// The one script that talks to the WebAssembly module: it loads it, names
// every value that crosses, and turns the module's pointers into bytes and
// objects. The other modules see only this file's exports.
import createPailoom from './pailoom.js';
import { Found } from './records.js';
import { Ask, Cue, Frame, RecordAnswer, Sheet } from './module_layout.js';
import { CATALOGUE, Command } from './resources.js';

export { Ask, Command, Cue, Sheet };

/* The two sheets each size needs. */
export function sheetsFor(sizeMode) {
  return sizeMode === Command.ID_OPTION_MINI ? [Sheet.MINI_PANEL, Sheet.MINI_TILES]
    : [Sheet.LARGE_PANEL, Sheet.LARGE_TILES];
}
/* The file of a sheet in a language: the panels carry its labels. */
export function sheetFile(sheet, language) { return CATALOGUE[language].sheets[sheet]; }

/* The words of PageFrame (web/shell/page_abi.h) by name; module_layout.js is
   written from it by the build. */
const Field = Frame;
const FIELD_COUNT = Frame.BYTES / 4;

/* host: { playCue(cue, delayMs), stopSound(), askName(bytes), table(bytes, captionId),
   box(textId, captionId, yesNo, number) (every box the module shows by its
   string ids; Yes is answered with Bridge.yes), keepSolvableOnly(on),
   loadRecord() -> { found, bytes } (records.js), saveRecord(bytes) -> bool,
   loadGame() -> bytes or null, saveGame(bytes), removeGame() (resume.js) }.
   Rejects with an Error whose message says what failed. */
export async function loadModule(host) {
  let held = null;
  let heldGame = null;
  let complaint = '';
  const page = {
    playCue: (cue, delayMs) => host.playCue(cue, delayMs),
    stopSound: () => host.stopSound(),
    box: (textId, captionId, yesNo, number) => host.box(textId, captionId, yesNo !== 0, number),
    askName: (pointer) => host.askName(cString(module, pointer)),
    table: (pointer, length, captionId) => host.table(module.HEAPU8.slice(pointer, pointer + length), captionId),
    keepSolvableOnly: (on) => host.keepSolvableOnly(on !== 0),
    askDealNumber: (shown) => host.askDealNumber(shown),
    showStatistics: () => host.showStatistics(),
    keepStatistics: (setting, text) => host.keepStatistics(setting, text),
    recordLength() {
      const record = host.loadRecord();
      if (record.found === Found.MISSING) return RecordAnswer.MISSING;
      if (record.found !== Found.PRESENT) return RecordAnswer.UNUSABLE;
      held = record.bytes;
      return held.length;
    },
    recordCopy(pointer) { module.HEAPU8.set(held, pointer); held = null; },
    recordSave: (pointer, length) => (host.saveRecord(module.HEAPU8.slice(pointer, pointer + length)) ? 1 : 0),
    gameLength() {
      heldGame = host.loadGame();
      return heldGame ? heldGame.length : -1;
    },
    gameCopy(pointer) { module.HEAPU8.set(heldGame, pointer); heldGame = null; },
    gameSave: (pointer, length) => host.saveGame(module.HEAPU8.slice(pointer, pointer + length)),
    gameRemove: () => host.removeGame(),
  };
  let module;
  try {
    // The module's own complaints go to the message, not the console.
    module = await createPailoom({ page, print: () => {}, printErr: (text) => { complaint = text; } });
  } catch (e) {
    throw new Error(complaint || String(e?.message || e));
  }
  return new Bridge(module);
}

function cString(module, pointer) {
  const heap = module.HEAPU8;
  let end = pointer;
  while (heap[end] !== 0) end++;
  return heap.slice(pointer, end);
}

class Bridge {
  #module;
  #words;

  constructor(module) {
    this.#module = module;
  }

  /* False when the bytes are not a sheet the module can read. */
  loadSheet(sheet, bytes) {
    const m = this.#module;
    const at = m._malloc(bytes.length);
    m.HEAPU8.set(bytes, at);
    const ok = m._pw_load_sheet(sheet, at, bytes.length) !== 0;
    m._free(at);
    return ok;
  }

  /* The start (options read from the record) and the start again after
     Quit, in the language its menu command `languageId` chooses. */
  start(languageId) { this.#module._pw_start(languageId, Object.keys(CATALOGUE).length); }

  /* The size the next frame has; known from the start on. */
  sizeMode() { return this.#module._pw_size_mode(); }

  /* One call a frame: the clock advanced to `now`, and the frame composed
     when the clock moved or `repaint` is true. pixels is null when nothing
     was composed; it is a view into the module's memory, good until the
     next call. */
  frame(now, repaint) {
    const m = this.#module;
    const at = m._pw_frame(now, repaint ? 1 : 0);
    // One view serves every call while the memory stays; the page's instance
    // keeps its 16 MB (only the worker's, which searches, grows).
    if (this.#words?.buffer !== m.HEAPU8.buffer) this.#words = new Int32Array(m.HEAPU8.buffer, at, FIELD_COUNT);
    const w = this.#words;
    const width = w[Field.WIDTH];
    const height = w[Field.HEIGHT];
    const pointer = w[Field.PIXELS];
    return {
      pixels: pointer ? new Uint8ClampedArray(m.HEAPU8.buffer, pointer, width * height * 4) : null,
      width, height,
      clockChanged: w[Field.CLOCK_CHANGED] !== 0,
      checks: { difficulty: w[Field.DIFFICULTY], sound: w[Field.SOUND], sizeMode: w[Field.SIZE_MODE],
        gravity: w[Field.GRAVITY] !== 0, language: w[Field.LANGUAGE], solvableOnly: w[Field.SOLVABLE_ONLY] !== 0 },
      ended: w[Field.ENDED] !== 0,
      waitingForName: w[Field.WAITING_FOR_NAME] !== 0,
      tilesLeft: w[Field.TILES_LEFT],
      asking: w[Field.ASKING],
    };
  }

  /* A press at client pixel (x, y); true when a repaint follows. */
  click(x, y) { return this.#module._pw_click(x, y) !== 0; }
  key(boardKey) { return this.#module._pw_key(boardKey) !== 0; }

  /* A command as the player chose it: the module asks its question first
     where it has one (a box); true when a repaint follows. */
  choose(id) { return this.#module._pw_choose(id) !== 0; }

  /* Yes to the last Yes/No box; true when a repaint follows. */
  yes() { return this.#module._pw_yes() !== 0; }

  /* The name dialog's answer: code page 932 bytes, accepted or cancelled. */
  name(bytes, accepted) {
    const m = this.#module;
    const at = m._malloc(bytes.length + 1);
    m.HEAPU8.set(bytes, at);
    m._pw_name(at, bytes.length, accepted ? 1 : 0);
    m._free(at);
  }

  /* Only clearable deals on or off, from the next deal on. */
  setSolvableOnly(on) { this.#module._pw_set_solvable_only(on ? 1 : 0); }

  /* The bytes of the search the module asks for (for the worker), or null. */
  question() {
    const m = this.#module;
    const at = m._pw_question();
    return at ? m.HEAPU8.slice(at, at + m._pw_question_size()) : null;
  }

  /* The worker's reply to question(); true when a repaint follows. */
  answer(reply) {
    const m = this.#module;
    const at = m._malloc(reply.length);
    m.HEAPU8.set(reply, at);
    const repaint = m._pw_answer(at) !== 0;
    m._free(at);
    return repaint;
  }

  /* The worker could not answer question(); true when a repaint follows. */
  searchFailed() { return this.#module._pw_search_failed() !== 0; }

  /* The WAVE file of a Cue, made by the module with the generator's own
     synthesiser (res/ holds the same bytes). */
  wave(cue) {
    const m = this.#module;
    const at = m._pw_wave(cue);
    return m.HEAPU8.slice(at, at + m._pw_wave_size());
  }

  /* An OK box closed (after the game-over box the module may ask the
     solver); true when a repaint follows. */
  boxClosed() { return this.#module._pw_box_closed() !== 0; }

  /* The page hidden or shown again at `now`: the clock stands meanwhile. */
  hidden(on, now) { this.#module._pw_hidden(on ? 1 : 0, now); }

  /* The page is hidden or left: the options and the game are stored. */
  leave() { this.#module._pw_leave(); }

  /* The address naming the deal in play ("#normal-42"). */
  dealAddress() { return this.#module.UTF8ToString(this.#module._pw_deal_address()); }

  /* A deal address opened: -1 when it names none, else 1 when a repaint
     follows (0 too when a box asks first; Yes comes back as yes()). */
  openDeal(fragment) { return this.#withText(fragment, (at) => this.#module._pw_open_deal(at)); }

  /* The deal number box's text; true when a repaint follows. */
  dealNumber(typed) { return this.#withText(typed, (at) => this.#module._pw_deal_number(at)) !== 0; }

  /* The statistics table in `words`: the row pattern, the four settings'
     names, the closing line. */
  statisticsText(words) {
    const m = this.#module;
    return this.#withText(words.map((w) => `${w}\n`).join(''), (at) => m.UTF8ToString(m._pw_statistics_text(at)));
  }

  resetStatistics() { this.#module._pw_reset_statistics(); }

  /* The four settings' kept texts ('' for none), at the start. */
  loadStatistics(texts) { this.#withText(texts.map((t) => `${t.replace(/\n/g, ' ')}\n`).join(''), (at) => this.#module._pw_load_statistics(at)); }

  #withText(text, call) {
    const m = this.#module;
    const size = m.lengthBytesUTF8(text) + 1;
    const at = m._malloc(size);
    m.stringToUTF8(text, at, size);
    try {
      return call(at);
    } finally {
      m._free(at);
    }
  }
}
