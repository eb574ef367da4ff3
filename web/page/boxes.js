// The boxes: one modal dialog at a time, the others queued behind it. Texts
// come from the resource script; Yes and No carry the access keys Windows
// gives its own buttons, OK and Cancel those of the name dialog.
import { NAME_DIALOG, StringId, Text } from './resources.js';

const YES = { label: Text.IDS_BUTTON_YES, key: 'Y', value: 'yes' };
const NO = { label: Text.IDS_BUTTON_NO, key: 'N', value: 'no' };
const OK = { label: NAME_DIALOG.ok, key: null, value: 'ok' };
const CANCEL = { label: NAME_DIALOG.cancel, key: null, value: 'cancel' };

/* What Escape and the close request answer for each set of buttons. */
const YES_NO = { buttons: [YES, NO], escape: 'no' };
const OK_ONLY = { buttons: [OK], escape: 'ok' };
const OK_CANCEL = { buttons: [OK, CANCEL], escape: 'cancel' };

export const BOX = Object.freeze({
  newGame: { caption: Text.IDS_NEW_GAME_CAPTION, text: Text.IDS_NEW_GAME_TEXT, ...YES_NO },
  quit: { caption: Text.IDS_QUIT_CAPTION, text: Text.IDS_QUIT_TEXT, ...YES_NO },
  about: { caption: Text.IDS_ABOUT_CAPTION, text: Text.IDS_ABOUT_TEXT, ...OK_ONLY },
  gameOver: { caption: Text.IDS_GAME_OVER_CAPTION, text: Text.IDS_GAME_OVER_TEXT, ...OK_ONLY },
  clear: { caption: Text.IDS_CLEAR_CAPTION, text: Text.IDS_CLEAR_TEXT, ...OK_ONLY },
});

/* A box the module names by its string ids (the solver's answers): Yes/No
   or OK, `number` (when 0 or more) put in for the text's %d. */
export function idBox(textId, captionId, yesNo, number) {
  const text = textOf(textId);
  return { caption: textOf(captionId), text: number >= 0 ? text.replace('%d', String(number)) : text,
    ...(yesNo ? YES_NO : OK_ONLY) };
}

function textOf(id) {
  const name = Object.keys(StringId).find((n) => StringId[n] === id);
  if (!name || !(name in Text)) throw new Error(`no string ${id}`);
  return Text[name];
}

export function tableBox(text) { return { caption: Text.IDS_TABLE_CAPTION, text, ...OK_ONLY }; }
export function nameBox(offered) {
  return { caption: NAME_DIALOG.caption, text: NAME_DIALOG.prompt, name: offered, ...OK_CANCEL };
}

export class Boxes {
  #dialog;
  #caption;
  #text;
  #name;
  #buttons;
  #chain = Promise.resolve();

  constructor(dialog) {
    this.#dialog = dialog;
    this.#caption = dialog.querySelector('.caption');
    this.#text = dialog.querySelector('p');
    this.#name = dialog.querySelector('input');
    this.#buttons = dialog.querySelector('.buttons');
  }

  get open() { return this.#dialog.open; }

  /* Resolves with { answer, name }: answer 'yes', 'no', 'ok' or 'cancel',
     name what the edit holds (name boxes only). Escape answers No or
     Cancel, Enter the first button. */
  show(request) {
    const result = this.#chain.then(() => this.#open(request));
    this.#chain = result.catch(() => {});
    return result;
  }

  #open(request) {
    return new Promise((resolve) => {
      const dialog = this.#dialog;
      const nameEdit = this.#name;
      this.#caption.textContent = request.caption;
      this.#text.textContent = request.text;
      const asksName = request.name !== undefined;
      nameEdit.hidden = !asksName;
      let done = false;
      const finish = (answer) => {
        if (done) return;
        done = true;
        dialog.removeEventListener('keydown', onKey);
        dialog.removeEventListener('cancel', onCancel);
        nameEdit.removeEventListener('blur', onBlur);
        dialog.close();
        resolve({ answer, name: asksName ? nameEdit.value : undefined });
      };
      const buttons = request.buttons.map((b) => button(b, finish));
      this.#buttons.replaceChildren(...buttons);
      const onCancel = (e) => { e.preventDefault(); finish(request.escape); };
      const onKey = (e) => {
        if (e.key === 'Escape') { e.preventDefault(); finish(request.escape); return; }
        if (e.key === 'Enter' && (e.target === nameEdit || !(e.target instanceof HTMLButtonElement))) {
          e.preventDefault();
          finish(request.buttons[0].value);
          return;
        }
        if (e.target === nameEdit) return;
        const hit = request.buttons.find((b) => b.key && b.key.toLowerCase() === e.key.toLowerCase());
        if (hit) { e.preventDefault(); finish(hit.value); }
      };
      // A tap that opened the box (its last removal) may end on the page
      // after the box is up; the edit keeps the focus unless a control of
      // the box takes it.
      const onBlur = (e) => { if (!done && !dialog.contains(e.relatedTarget)) nameEdit.focus(); };
      dialog.addEventListener('keydown', onKey);
      dialog.addEventListener('cancel', onCancel);
      if (asksName) nameEdit.addEventListener('blur', onBlur);
      dialog.showModal();
      if (asksName) {
        nameEdit.value = request.name;
        nameEdit.focus();
        nameEdit.select();
      } else {
        buttons[0].focus();
      }
    });
  }
}

function button({ label, key, value }, finish) {
  const b = document.createElement('button');
  b.type = 'button';
  b.dataset.value = value;
  if (key) {
    b.dataset.key = key;
    b.append(label + '(');
    const u = document.createElement('u');
    u.textContent = key;
    b.append(u, ')');
  } else {
    b.textContent = label;
  }
  b.addEventListener('click', () => finish(value));
  return b;
}
