// The boxes: one modal dialog at a time, the others queued behind it. Texts
// come from the resource script, in the language asked for; Yes and No carry
// the access keys Windows gives its own buttons, OK and Cancel those of the
// name dialog.
import { keptName, typedInto } from './cp932.js';
import { CATALOGUE, StringId } from './resources.js';

/* The buttons in `language`; what Escape and the close request answer for
   each set of them. */
function buttons(language) {
  const { strings, dialog } = CATALOGUE[language];
  const yes = { label: strings.IDS_BUTTON_YES, key: 'Y', value: 'yes' };
  const no = { label: strings.IDS_BUTTON_NO, key: 'N', value: 'no' };
  const ok = { label: dialog.ok, key: null, value: 'ok' };
  const cancel = { label: dialog.cancel, key: null, value: 'cancel' };
  return {
    yesNo: { buttons: [yes, no], escape: 'no' },
    okOnly: { buttons: [ok], escape: 'ok' },
    okCancel: { buttons: [ok, cancel], escape: 'cancel' },
  };
}

/* The table's text (decoded) under the caption the module names. */
export function tableBox(text, captionId, language) {
  return { caption: textOf(captionId, language), text, ...buttons(language).okOnly };
}
export function nameBox(offered, language) {
  const { dialog } = CATALOGUE[language];
  return { caption: dialog.caption, text: dialog.prompt, name: offered, ...buttons(language).okCancel };
}

/* A box the module names by its string ids, in `language`: Yes/No or OK,
   `number` (when 0 or more) put in for the text's %d. */
export function idBox(textId, captionId, yesNo, number, language) {
  const text = textOf(textId, language);
  return { caption: textOf(captionId, language), text: number >= 0 ? text.replace('%d', String(number)) : text,
    ...buttons(language)[yesNo ? 'yesNo' : 'okOnly'] };
}

function textOf(id, language) {
  const { strings } = CATALOGUE[language];
  const name = Object.keys(StringId).find((n) => StringId[n] === id);
  if (!name || !(name in strings)) throw new Error(`no string ${id}`);
  return strings[name];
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
    // The edit holds only what the record keeps, so what is shown is what
    // is stored: each change is taken as the record can keep it, once any
    // composition of an input method has ended.
    let last = '';
    const take = () => {
      const edit = this.#name;
      if (this.#asksNumber) return; // a deal's number is the module's to judge
      const { value, caret } = typedInto(last, edit.value);
      if (value !== edit.value) {
        edit.value = value;
        edit.setSelectionRange(caret, caret);
      }
      last = value;
    };
    this.#name.addEventListener('input', (e) => { if (!e.isComposing) take(); });
    this.#name.addEventListener('compositionend', take);
    this.#resetName = (text) => {
      last = this.#asksNumber ? text : keptName(text);
      this.#name.value = last;
    };
  }

  #resetName;
  // The edit asks a deal's number (up to ten digits), not a name.
  #asksNumber = false;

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
      this.#asksNumber = request.number === true;
      nameEdit.inputMode = this.#asksNumber ? 'numeric' : 'text';
      let done = false;
      const finish = (answer) => {
        if (done) return;
        done = true;
        dialog.removeEventListener('keydown', onKey);
        dialog.removeEventListener('cancel', onCancel);
        nameEdit.removeEventListener('blur', onBlur);
        dialog.removeEventListener('pointerdown', onPress);
        dialog.close();
        resolve({ answer, name: asksName ? nameEdit.value : undefined });
      };
      // A tap's click comes after its touch ends, and lands on whatever is
      // under the finger then: the tap that opened the box (its last removal)
      // would answer it with the button that came up there. A button answers
      // a press begun in the box, or the keys.
      let pressed = false;
      const onPress = () => { pressed = true; };
      const chosen = (value, e) => { if (pressed || e.detail === 0) finish(value); };
      const buttons = request.buttons.map((b) => button(b, chosen));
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
      // the box takes it (a tap beside the box gives it to the box itself).
      const onBlur = (e) => { if (!done && !this.#buttons.contains(e.relatedTarget)) nameEdit.focus(); };
      dialog.addEventListener('keydown', onKey);
      dialog.addEventListener('pointerdown', onPress);
      dialog.addEventListener('cancel', onCancel);
      if (asksName) nameEdit.addEventListener('blur', onBlur);
      dialog.showModal();
      if (asksName) {
        this.#resetName(request.name);
        nameEdit.focus();
        nameEdit.select();
      } else {
        buttons[0].focus();
      }
    });
  }
}

function button({ label, key, value }, chosen) {
  const b = document.createElement('button');
  b.type = 'button';
  b.dataset.value = value;
  if (key) {
    // Underlined where the label has the letter (Yes), else after it in
    // brackets (はい(Y)), as Windows shows its buttons in each language.
    b.dataset.key = key;
    const at = label.toLowerCase().indexOf(key.toLowerCase());
    const u = document.createElement('u');
    if (at >= 0) {
      u.textContent = label[at];
      b.append(label.slice(0, at), u, label.slice(at + 1));
    } else {
      u.textContent = key;
      b.append(label + '(', u, ')');
    }
  } else {
    b.textContent = label;
  }
  b.addEventListener('click', (e) => chosen(value, e));
  return b;
}
