// The menu bar of the resource script's menu, in the page's language:
// titles and items with their access keys, check marks, the keyboard
// (Alt+key, F10, arrows, Enter, Escape) and presses, which input.js hands
// over by the element at the exact point pressed (see there); the roles,
// names and states a screen reader reads.
import { CATALOGUE, Command } from './resources.js';

/* Splits "ﾌｧｲﾙ(&F)" into its text before the key, the key and the rest. */
export function accessKey(text) {
  const at = text.indexOf('&');
  if (at < 0 || at === text.length - 1) return { before: text, key: null, after: '' };
  return { before: text.slice(0, at), key: text[at + 1], after: text.slice(at + 2) };
}

/* The name a screen reader gives `text`: as shown, less the access key's
   mark, and less its bracketed letter where the text adds one
   ("ﾌｧｲﾙ(&F)" is "ﾌｧｲﾙ", "Sound &on" "Sound on"). */
export function spokenName(text) {
  return text.replace(/\(&[^)]\)/, '').replace('&', '');
}

/* The text with its access key underlined, in one inline run: as flex
   items of their own, the pieces would lose the spaces between them and
   be read apart. */
function label(element, text, shortcut) {
  const { before, key, after } = accessKey(text);
  const run = document.createElement('span');
  run.append(before);
  if (key) {
    const u = document.createElement('u');
    u.textContent = key;
    run.append(u);
    element.dataset.key = key;
    element.setAttribute('aria-keyshortcuts', shortcut(key.toUpperCase()));
  }
  if (after) run.append(after);
  element.append(run);
  element.setAttribute('aria-label', spokenName(text));
}

/* Options that are one of a set (difficulty, sound, size, language), and
   those on or off by themselves. */
const RADIO = new Set([Command.ID_OPTION_EASY, Command.ID_OPTION_NORMAL, Command.ID_OPTION_SOUND_ON,
  Command.ID_OPTION_SOUND_OFF, Command.ID_OPTION_MINI, Command.ID_OPTION_LARGE,
  ...Object.values(CATALOGUE).map((c) => c.command)]);
const TOGGLES = new Set([Command.ID_OPTION_GRAVITY, Command.ID_OPTION_SOLVABLE_ONLY]);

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
  // The press being held, when it began on the bar: the item it began on in
  // the open menu (null on a title), and the item a real move has lit since.
  #press = null;

  /* choose(id): an item chosen, the menus already closed. */
  constructor(bar, choose, language) {
    this.#bar = bar;
    this.#choose = choose;
    this.setLanguage(language);
    // A popup opened from the keyboard under a resting pointer gets a mouse
    // event from the browser without any movement; only a real move may take
    // the keyboard's choice away, as in the program's menus. Pointer events:
    // a press taken by the menus has no mouse events until its release.
    document.addEventListener('pointermove', (e) => {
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
    this.#press = null;
    if (!menu || !this.#bar.contains(menu)) return false;
    const index = this.#menus.indexOf(menu);
    if (element.closest('.title')) {
      if (this.#openIndex === index) this.close(); else this.open(index);
      if (this.#openIndex >= 0) this.#press = { on: null, lit: null };
    } else if (this.#openIndex === index) {
      this.#press = { on: element.closest('.item'), lit: null };
    }
    return true;
  }

  /* A release on `element`: an item of the open menu is chosen when the
     press began on it once the menu was open, or began on the bar and a
     move lit the item (a press on a title, a move and a release on an item
     choose, as in the program). A release alone chooses nothing: the menu
     may have opened under a finger or a button held down. */
  release(element) {
    const press = this.#press;
    this.#press = null;
    const entry = element.closest?.('.item');
    if (!entry || this.#openIndex < 0 || !this.#menus[this.#openIndex].contains(entry)) return false;
    if (press && (press.on === entry || press.lit === entry)) this.#pick(Number(entry.dataset.id));
    return true;
  }

  #build(menu, index) {
    const root = document.createElement('div');
    root.className = 'menu';
    root.setAttribute('role', 'none');
    const title = document.createElement('div');
    title.className = 'title';
    title.setAttribute('role', 'menuitem');
    title.setAttribute('aria-haspopup', 'menu');
    title.setAttribute('aria-expanded', 'false');
    title.id = `menu-title-${index}`;
    label(title, menu.text, (key) => `Alt+${key}`);
    const popup = document.createElement('div');
    popup.className = 'popup';
    popup.setAttribute('role', 'menu');
    popup.setAttribute('aria-labelledby', title.id);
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
      if (RADIO.has(item.id) || TOGGLES.has(item.id)) {
        entry.setAttribute('role', RADIO.has(item.id) ? 'menuitemradio' : 'menuitemcheckbox');
        entry.setAttribute('aria-checked', 'false');
      } else {
        entry.setAttribute('role', 'menuitem');
      }
      entry.dataset.id = String(item.id);
      label(entry, item.text, (key) => key);
      // A finger lights nothing by moving: browsers hold a touch to the title
      // it pressed, and where one did not, a slip onto the item below would choose.
      entry.addEventListener('pointermove', (e) => {
        if (!this.#pointerMoved || e.pointerType === 'touch') return;
        this.#setActive(index, entry);
        if (this.#press) this.#press.lit = entry;
      });
      popup.append(entry);
    }
    // A move onto another title opens its menu, the press held carried over.
    title.addEventListener('pointermove', (e) => {
      if (!this.#pointerMoved || e.pointerType === 'touch' || this.#openIndex < 0 || this.#openIndex === index) return;
      const held = this.#press;
      this.open(index);
      if (held) this.#press = { on: null, lit: null };
    });
    root.append(title, popup);
    this.#bar.append(root);
    this.#menus.push(root);
  }

  #items(index) { return [...this.#menus[index].querySelectorAll('.item')]; }

  #setActive(index, entry) {
    for (const e of this.#items(index)) e.classList.toggle('active', e === entry);
  }

  /* Lights `entry` from the keyboard, scrolled into a popup too short for
     all its items. */
  #lightByKey(index, entry) {
    this.#setActive(index, entry);
    const popup = entry.parentElement;
    if (entry.offsetTop < popup.scrollTop) popup.scrollTop = entry.offsetTop;
    else if (entry.offsetTop + entry.offsetHeight > popup.scrollTop + popup.clientHeight)
      popup.scrollTop = entry.offsetTop + entry.offsetHeight - popup.clientHeight;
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
    this.#menus[index].querySelector('.title').setAttribute('aria-expanded', 'true');
    this.#keepInRoom(this.#menus[index].querySelector('.popup'));
    if (first) this.#lightByKey(index, this.#items(index)[0]);
  }

  /* A popup opens where the stylesheet puts it, below its title (beside it
     with the bar down the side), and scrolls what does not fit above the
     foot of the room. It never moves up: over its title, the release of
     the press that opened it would land on an item. */
  #keepInRoom(popup) {
    popup.style.maxHeight = '';
    popup.scrollTop = 0;
    const room = document.documentElement.clientHeight;
    const box = popup.getBoundingClientRect();
    if (box.bottom > room) popup.style.maxHeight = `${Math.max(0, room - box.top)}px`;
  }

  close() {
    for (const m of this.#menus) {
      m.classList.remove('open');
      m.querySelector('.title').setAttribute('aria-expanded', 'false');
    }
    for (const e of this.#bar.querySelectorAll('.item.active')) e.classList.remove('active');
    this.#openIndex = -1;
    this.#press = null;
  }

  /* The check marks: the three options' and the language's chosen ids,
     gravity and only clearable deals. */
  setChecks(checks) {
    this.#checks = checks;
    const { difficulty, sound, sizeMode, gravity, language, solvableOnly } = checks;
    const checked = new Set([difficulty, sound, sizeMode, language]);
    const toggles = { [Command.ID_OPTION_GRAVITY]: gravity, [Command.ID_OPTION_SOLVABLE_ONLY]: solvableOnly };
    for (const entry of this.#bar.querySelectorAll('.item[aria-checked]')) {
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
      case 'ArrowDown': this.#lightByKey(this.#openIndex, list[(active + 1) % list.length]); return true;
      case 'ArrowUp':
        this.#lightByKey(this.#openIndex, list[active <= 0 ? list.length - 1 : active - 1]);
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
