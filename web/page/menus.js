// The menu bar of the resource script's menu, in the page's language:
// titles and items with their access keys, check marks, the keyboard
// (Alt+key, F10, arrows, Enter, Escape) and presses, which input.js hands
// over by the element at the exact point pressed (see there).
import { CATALOGUE, Command } from './resources.js';

/* Splits "ﾌｧｲﾙ(&F)" into its text before the key, the key and the rest. */
export function accessKey(text) {
  const at = text.indexOf('&');
  if (at < 0 || at === text.length - 1) return { before: text, key: null, after: '' };
  return { before: text.slice(0, at), key: text[at + 1], after: text.slice(at + 2) };
}

function label(element, text) {
  const { before, key, after } = accessKey(text);
  element.append(before);
  if (key) {
    const u = document.createElement('u');
    u.textContent = key;
    element.append(u);
    element.dataset.key = key;
  }
  if (after) element.append(after);
}

export class MenuBar {
  #bar;
  #menus = [];
  #openIndex = -1;
  #pointerMoved = false;
  #lastPointer = null;
  #choose;
  #menu = [];
  #language = null;
  #checks = null;

  /* choose(id): an item chosen, the menus already closed. */
  constructor(bar, choose, language) {
    this.#bar = bar;
    this.#choose = choose;
    this.setLanguage(language);
    // A popup opened from the keyboard under a resting pointer gets a mouse
    // event from the browser without any movement; only a real move may take
    // the keyboard's choice away, as in the program's menus.
    document.addEventListener('mousemove', (e) => {
      this.#pointerMoved = this.#lastPointer === null || e.clientX !== this.#lastPointer.x
        || e.clientY !== this.#lastPointer.y;
      this.#lastPointer = { x: e.clientX, y: e.clientY };
    }, true);
  }

  get isOpen() { return this.#openIndex >= 0; }
  get language() { return this.#language; }

  /* The bar anew in `language`, closed, with the same check marks. */
  setLanguage(language) {
    if (language === this.#language) return;
    this.close();
    this.#language = language;
    this.#menu = CATALOGUE[language].menu;
    this.#menus = [];
    this.#bar.replaceChildren();
    this.#menu.forEach((menu, index) => this.#build(menu, index));
    if (this.#checks) this.setChecks(this.#checks);
  }

  /* A press on `element`: a title opens or closes its menu; true when the
     press was the menus'. */
  press(element) {
    const menu = element.closest?.('.menu');
    if (!menu || !this.#bar.contains(menu)) return false;
    const index = this.#menus.indexOf(menu);
    if (element.closest('.title')) {
      if (this.#openIndex === index) this.close(); else this.open(index);
    }
    return true;
  }

  /* A release on `element`: an item of the open menu is chosen (a press on
     a title, a move and a release on an item choose, as in the program). */
  release(element) {
    const entry = element.closest?.('.item');
    if (!entry || this.#openIndex < 0 || !this.#menus[this.#openIndex].contains(entry)) return false;
    this.#pick(Number(entry.dataset.id));
    return true;
  }

  #build(menu, index) {
    const root = document.createElement('div');
    root.className = 'menu';
    const title = document.createElement('div');
    title.className = 'title';
    title.setAttribute('role', 'menuitem');
    label(title, menu.text);
    const popup = document.createElement('div');
    popup.className = 'popup';
    popup.setAttribute('role', 'menu');
    for (const item of menu.items) {
      if (item === null) {
        const line = document.createElement('div');
        line.className = 'separator';
        line.setAttribute('role', 'separator');
        popup.append(line);
        continue;
      }
      const entry = document.createElement('div');
      entry.className = 'item';
      entry.setAttribute('role', 'menuitemcheckbox');
      entry.setAttribute('aria-checked', 'false');
      entry.dataset.id = String(item.id);
      label(entry, item.text);
      entry.addEventListener('mousemove', () => { if (this.#pointerMoved) this.#setActive(index, entry); });
      popup.append(entry);
    }
    title.addEventListener('mousemove', () => {
      if (this.#pointerMoved && this.#openIndex >= 0 && this.#openIndex !== index) this.open(index);
    });
    root.append(title, popup);
    this.#bar.append(root);
    this.#menus.push(root);
  }

  #items(index) { return [...this.#menus[index].querySelectorAll('.item')]; }

  #setActive(index, entry) {
    for (const e of this.#items(index)) e.classList.toggle('active', e === entry);
  }

  #pick(id) {
    this.close();
    this.#choose(id);
  }

  /* Opens menu `index`; `first` lights its first item (keyboard opening). */
  open(index, first) {
    this.close();
    this.#openIndex = index;
    this.#menus[index].classList.add('open');
    this.#keepInRoom(this.#menus[index].querySelector('.popup'));
    if (first) this.#setActive(index, this.#items(index)[0]);
  }

  /* A popup longer than the room below it moves up, and scrolls what still
     does not fit (large touch rows on a phone on its side). */
  #keepInRoom(popup) {
    popup.style.top = '';
    popup.style.maxHeight = '';
    const room = document.documentElement.clientHeight;
    const box = popup.getBoundingClientRect();
    if (box.bottom <= room) return;
    const up = Math.min(box.bottom - room, box.top);
    popup.style.top = `${popup.offsetTop - up}px`;
    popup.style.maxHeight = `${room}px`;
  }

  close() {
    for (const m of this.#menus) m.classList.remove('open');
    for (const e of this.#bar.querySelectorAll('.item.active')) e.classList.remove('active');
    this.#openIndex = -1;
  }

  /* The check marks: the three options' and the language's chosen ids,
     gravity and only clearable deals. */
  setChecks(checks) {
    this.#checks = checks;
    const { difficulty, sound, sizeMode, gravity, language, solvableOnly } = checks;
    const checked = new Set([difficulty, sound, sizeMode, language]);
    const toggles = { [Command.ID_OPTION_GRAVITY]: gravity, [Command.ID_OPTION_SOLVABLE_ONLY]: solvableOnly };
    for (const entry of this.#bar.querySelectorAll('.item')) {
      const id = Number(entry.dataset.id);
      const on = id in toggles ? toggles[id] : checked.has(id);
      entry.setAttribute('aria-checked', on ? 'true' : 'false');
    }
  }

  /* A key for the menus; true when they used it. */
  key(e) {
    if (e.altKey && e.key.length === 1) {
      const index = this.#menu.findIndex((m) => accessKey(m.text).key?.toLowerCase() === e.key.toLowerCase());
      if (index < 0) return false;
      this.open(index, true);
      return true;
    }
    if (e.key === 'F10') {
      this.open(0, true);
      return true;
    }
    if (this.#openIndex < 0) return false;
    const list = this.#items(this.#openIndex);
    const active = list.findIndex((x) => x.classList.contains('active'));
    switch (e.key) {
      case 'Escape': this.close(); return true;
      case 'ArrowDown': this.#setActive(this.#openIndex, list[(active + 1) % list.length]); return true;
      case 'ArrowUp':
        this.#setActive(this.#openIndex, list[active <= 0 ? list.length - 1 : active - 1]);
        return true;
      case 'ArrowRight': this.open((this.#openIndex + 1) % this.#menu.length, true); return true;
      case 'ArrowLeft': this.open((this.#openIndex - 1 + this.#menu.length) % this.#menu.length, true); return true;
      case 'Enter':
        if (active >= 0) this.#pick(Number(list[active].dataset.id));
        return true;
      default: {
        if (e.key.length !== 1) return false;
        const hit = list.find((x) => x.dataset.key && x.dataset.key.toLowerCase() === e.key.toLowerCase());
        if (hit) this.#pick(Number(hit.dataset.id));
        return true;
      }
    }
  }
}
