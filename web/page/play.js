// A running page: commands with their questions, frames drawn from the one
// call a frame, the clock's pulse, the end of a game and the start again.
// What the board shows, what each command does and which box it shows is
// decided in the module.
import { Ask, Command } from './bridge.js';
import { idBox, nameBox, tableBox } from './boxes.js';
import { decode, encode } from './cp932.js';
import { commandOfLanguage, languageOfCommand } from './language.js';
import { loadGame, removeGame, saveGame } from './resume.js';
import { SolverWorker, loadSolvableOnly, saveSolvableOnly } from './solver.js';
import { Deals, keepStatistics } from './deals.js';

/* The clock is read five times a second; the module counts whole seconds. */
const TICK_MS = 200;

export class Play {
  #bridge;
  #boxes;
  #menus;
  #sound;
  #layout;
  #sheets;
  #context;
  #canvas;
  #ended;
  #warn;
  #language;
  #spoken;
  #kept;
  #switching = Promise.resolve();
  #queued = false;
  #last = null;
  #solver = new SolverWorker();
  #deals;
  // While the worker searches, the page draws on and its clock goes on, but
  // presses and commands are dropped: the answer is about the board asked.
  #searching = false;

  /* sheets(sizeMode, language): a promise that the sheets of that size in
     that language are loaded. */
  /* warn(text): a failure the page can play on after. */
  /* language: the one the module was started in (bridge.start). */
  /* spoken(language): the page's texts are to be in `language` now. */
  /* kept(language): the player chose `language`; kept for the next visit. */
  constructor({ bridge, boxes, menus, sound, layout, sheets, canvas, ended, warn, language, spoken, kept }) {
    this.#warn = warn;
    this.#language = language;
    this.#spoken = spoken;
    this.#kept = kept;
    this.#bridge = bridge;
    this.#boxes = boxes;
    this.#menus = menus;
    this.#sound = sound;
    this.#layout = layout;
    this.#sheets = sheets;
    this.#canvas = canvas;
    this.#context = canvas.getContext('2d');
    this.#ended = ended;
  }

  /* What the module calls back with, for bridge.loadModule's host. */
  static host(getPlay, records) {
    return {
      playCue: (cue, delayMs) => getPlay().#sound.play(cue, delayMs),
      stopSound: () => getPlay().#sound.stop(),
      askName: (bytes) => getPlay().#askName(decode(bytes)),
      table: (bytes, captionId) => getPlay().#boxes.show(tableBox(decode(bytes), captionId, getPlay().#language)),
      box: (textId, captionId, yesNo, number) => getPlay().#idBox(textId, captionId, yesNo, number),
      keepSolvableOnly: (on) => saveSolvableOnly(on),
      askDealNumber: (shown) => getPlay().#deals.askNumber(shown),
      showStatistics: () => getPlay().#deals.showStatistics(),
      keepStatistics,
      loadRecord: records.loadRecord,
      saveRecord: records.saveRecord,
      loadGame, saveGame, removeGame,
    };
  }

  get playing() { return this.#last !== null && !this.#last.ended; }
  get language() { return this.#language; }

  /* The first frame, then the clock's pulse and the page's leaving. */
  begin() {
    this.#bridge.setSolvableOnly(loadSolvableOnly());
    this.#deals = new Deals({ bridge: this.#bridge, boxes: this.#boxes, language: () => this.#language,
      after: (repaint) => this.#after(repaint) });
    this.#deals.first();
    this.frame(true);
    setInterval(() => this.frame(false), TICK_MS);
    document.addEventListener('visibilitychange', () => {
      const hidden = document.visibilityState === 'hidden';
      this.#bridge.hidden(hidden, performance.now());
      if (hidden) this.#bridge.leave();
      else this.frame(false);
    });
    window.addEventListener('pagehide', () => this.#bridge.leave());
  }

  /* The one call into the module a frame; draws what it composed. */
  frame(repaint) {
    this.#queued = false;
    const f = this.#bridge.frame(performance.now(), repaint);
    this.#last = f;
    // The module says which language it speaks; texts and menus follow it
    // before the fit measures the bar.
    const language = languageOfCommand(f.checks.language);
    if (language && language !== this.#language) {
      this.#language = language;
      this.#menus.setLanguage(language);
      this.#spoken(language);
    }
    this.#menus.setChecks(f.checks);
    if (f.asking !== Ask.NOTHING && !this.#searching) this.#search(f.asking);
    this.#deals?.frame(f.asking === Ask.NOTHING && !this.#searching && !this.#boxes.open && !f.ended);
    if (!f.pixels) return f;
    this.#layout.fit(f.width, f.height, f.checks.sizeMode);
    this.#context.putImageData(new ImageData(new Uint8ClampedArray(f.pixels), f.width, f.height), 0, 0);
    const frames = Number(this.#canvas.dataset.frames || 0) + 1;
    this.#canvas.dataset.frames = String(frames);
    if (frames === 1) performance.mark('pailoom-first-frame');
    return f;
  }

  requestFrame() {
    if (this.#queued) return;
    this.#queued = true;
    setTimeout(() => this.frame(true), 0);
  }

  press(x, y) {
    if (this.#searching) return;
    if (this.#bridge.click(x, y)) this.requestFrame();
  }

  /* A board key (keys.js), dropped like a press while a search runs. */
  key(boardKey) {
    if (this.#searching) return;
    if (this.#bridge.key(boardKey)) this.requestFrame();
  }

  /* Hands the module's question to the worker and its reply back. A worker
     that fails leaves a note, and the module answers for it, so play goes
     on. */
  async #search(kind) {
    this.#searching = true;
    document.body.dataset.searching = kind === Ask.BOARD ? 'board' : 'deal';
    let reply = null;
    try {
      reply = await this.#solver.ask(this.#bridge.question());
    } catch (e) {
      this.#warn(e.message);
    }
    this.#searching = false;
    delete document.body.dataset.searching;
    if (reply) this.#bridge.answer(reply);
    else this.#bridge.searchFailed();
    this.frame(true);
  }

  /* Every box the module shows; Yes goes back to it, which knows what it
     does (the command asked about, or the solver's undo back). */
  async #idBox(textId, captionId, yesNo, number) {
    const { answer } = await this.#boxes.show(idBox(textId, captionId, yesNo, number, this.#language));
    if (yesNo && answer === 'yes') this.#after(this.#bridge.yes());
    else if (!yesNo) this.#after(this.#bridge.boxClosed());
  }

  async choose(id) {
    this.#menus.close();
    if (this.#boxes.open || !this.playing || this.#searching) return;
    switch (id) {
      case Command.ID_OPTION_MINI:
      case Command.ID_OPTION_LARGE:
        this.#afterSheets(id, { sizeMode: id });
        return;
      default: {
        const language = languageOfCommand(id);
        if (language) {
          this.#afterSheets(id, { language }).then((done) => done && this.#kept(language));
          return;
        }
        break;
      }
    }
    this.#command(id);
  }

  #command(id) { this.#after(this.#bridge.choose(id)); }

  /* After a command or a Yes: the marks and the language at once, so a
     command queued behind this one finds them, the end of the run shown
     once the module has ended it; the frame may follow. */
  #after(repaint) {
    if (this.frame(false).ended) this.#ended.hidden = false;
    if (repaint) this.requestFrame();
  }

  /* Command `id` once the sheets it shows are loaded: those of size
     `sizeMode` in `language`, each the current one unless given. One such
     command at a time, in the order chosen, so a slow fetch never leaves
     another size's or language's sheet in the module; true when the
     command was given. */
  #afterSheets(id, { sizeMode, language }) {
    const step = this.#switching.then(async () => {
      try {
        await this.#sheets(sizeMode ?? this.#bridge.sizeMode(), language ?? this.#language);
      } catch (e) {
        this.#warn(e.message);
        return false;
      }
      if (!this.playing) return false;
      this.#command(id);
      return true;
    });
    this.#switching = step;
    return step;
  }

  async startAgain() {
    this.#ended.hidden = true;
    this.#bridge.start(commandOfLanguage(this.#language));
    try {
      await this.#sheets(this.#bridge.sizeMode(), this.#language);
    } catch (e) {
      this.#warn(e.message);
    }
    this.frame(true);
  }

  async #askName(offered) {
    const { answer, name } = await this.#boxes.show(nameBox(offered, this.#language));
    this.#bridge.name(encode(name), answer === 'ok');
    this.frame(true);
  }
}
