// Deals by number and the statistics on the page: the address follows the
// deal in play, an address opened plays its deal, the deal number box, the
// statistics table, and each setting's statistics in local storage under
// the names the Windows shell gives its registry values.
import { CATALOGUE, StringId } from './resources.js';
import { idBox, nameBox } from './boxes.js';
import { STATISTICS_NAMES } from './module_layout.js';
import { keepText, keptText } from './records.js';

export const loadStatistics = () => STATISTICS_NAMES.map((name) => keptText(name) ?? '');
export const keepStatistics = (setting, text) => keepText(STATISTICS_NAMES[setting], text);

export class Deals {
  #bridge;
  #boxes;
  #language;
  #after;
  #opening = null;  // an address waiting until the module takes a deal
  #written = null;  // the address last written for the deal in play

  /* language(): the page's language now; after(repaint): what Play does
     after a command. */
  constructor({ bridge, boxes, language, after }) {
    this.#bridge = bridge;
    this.#boxes = boxes;
    this.#language = language;
    this.#after = after;
    bridge.loadStatistics(loadStatistics());
    // An address the page wrote itself is the deal in play already.
    window.addEventListener('hashchange', () => {
      if (window.location.hash !== this.#written) this.open(window.location.hash);
    });
  }

  /* Before the first frame: the address the page was opened at deals the
     first board, so no other is shown before it. */
  first() {
    if (window.location.hash) this.#bridge.openDeal(window.location.hash);
  }

  /* An address to play as soon as the module can (a held deal first). */
  open(fragment) { this.#opening = fragment; }

  /* Once a frame, when the module takes input: the address opened, then the
     address written for the deal in play. */
  frame(ready) {
    if (!ready) return;
    // A link followed or an address typed since the last frame, whose
    // hashchange may not have come yet: it is opened, never written over.
    if (this.#opening === null && this.#written !== null && window.location.hash !== this.#written)
      this.#opening = window.location.hash;
    if (this.#opening !== null) {
      const fragment = this.#opening;
      this.#opening = null;
      const repaint = this.#bridge.openDeal(fragment);
      if (repaint > 0) this.#after(true);
      // A box asks first: the address stays until the answer, which is
      // taken as the address's own (so it is not opened twice).
      if (this.#boxes.open) {
        this.#written = fragment;
        return;
      }
    }
    const address = this.#bridge.dealAddress();
    if (window.location.hash !== address) window.history.replaceState(null, '', address);
    this.#written = address;
  }

  async askNumber(shown) {
    const language = this.#language();
    const { strings } = CATALOGUE[language];
    // The name box's shape, with the deal's caption and prompt.
    const box = { ...nameBox(String(shown), language), caption: strings.IDS_DEAL_NUMBER_CAPTION,
      text: strings.IDS_DEAL_NUMBER_BAD, number: true };
    const { answer, name } = await this.#boxes.show(box);
    if (answer === 'ok') this.#after(this.#bridge.dealNumber(name.trim()));
  }

  async showStatistics() {
    const language = this.#language();
    const { strings } = CATALOGUE[language];
    const words = [strings.IDS_STATS_ROW, strings.IDS_STATS_EASY, strings.IDS_STATS_NORMAL,
      strings.IDS_STATS_EASY_GRAVITY, strings.IDS_STATS_NORMAL_GRAVITY, strings.IDS_STATS_CLOSING];
    const table = idBox(StringId.IDS_STATS_CAPTION, StringId.IDS_STATS_CAPTION, true, -1, language);
    table.text = this.#bridge.statisticsText(words);
    // The table's question, then a second one: a reset loses every count.
    if ((await this.#boxes.show(table)).answer !== 'yes') return;
    const again = idBox(StringId.IDS_STATS_RESET_TEXT, StringId.IDS_STATS_CAPTION, true, -1, language);
    if ((await this.#boxes.show(again)).answer === 'yes') this.#bridge.resetStatistics();
  }
}
