// The page around the WebAssembly shell: the menu bar, the boxes, the clock's
// pulse, the sounds and the record in local storage. What the board shows and
// what each command does is decided in the module; this file only carries
// input in and frames, sounds and boxes out.
(function () {
  'use strict';

  const ID = {
    GAME_QUIT: 105, GAME_NEW: 32771, GAME_UNDO: 32772, GAME_HINT: 32773, GAME_HIGHSCORE: 32774,
    OPTION_GRAVITY: 32775, HELP_VERSION: 32776, OPTION_EASY: 32777, OPTION_NORMAL: 32778,
    OPTION_SOUND_ON: 32779, OPTION_SOUND_OFF: 32780, OPTION_MINI: 32781, OPTION_LARGE: 32782,
  };

  // The menu tree of the program's resource script: text, access key, id.
  const SEPARATOR = null;
  const MENU = [
    { text: 'ﾌｧｲﾙ', key: 'F', items: [
      { text: '新しいｹﾞｰﾑ', key: 'N', id: ID.GAME_NEW },
      { text: '一手戻す', key: 'U', id: ID.GAME_UNDO },
      SEPARATOR,
      { text: 'ﾋﾝﾄ', key: 'H', id: ID.GAME_HINT },
      SEPARATOR,
      { text: 'ﾊｲｽｺｱ', key: null, id: ID.GAME_HIGHSCORE },
      SEPARATOR,
      { text: '終了', key: 'Q', id: ID.GAME_QUIT },
    ] },
    { text: 'ｵﾌﾟｼｮﾝ', key: 'O', items: [
      { text: 'ｸﾞﾗﾋﾞﾃｨﾓｰﾄﾞ', key: 'G', id: ID.OPTION_GRAVITY },
      SEPARATOR,
      { text: '簡単ﾓｰﾄﾞ', key: 'E', id: ID.OPTION_EASY },
      { text: '通常ﾓｰﾄﾞ', key: 'N', id: ID.OPTION_NORMAL },
      SEPARATOR,
      { text: 'ｻｳﾝﾄﾞｵﾝ', key: 'O', id: ID.OPTION_SOUND_ON },
      { text: 'ｻｳﾝﾄﾞｵﾌ', key: 'F', id: ID.OPTION_SOUND_OFF },
      SEPARATOR,
      { text: 'みにﾓｰﾄﾞ', key: 'M', id: ID.OPTION_MINI },
      { text: 'みにじゃないﾓｰﾄﾞ', key: 'L', id: ID.OPTION_LARGE },
    ] },
    { text: 'ﾍﾙﾌﾟ', key: 'H', items: [
      { text: 'ﾊﾞｰｼﾞｮﾝ', key: 'A', id: ID.HELP_VERSION, tail: ' ...' },
    ] },
  ];

  const BOX = {
    newGame: { caption: '新しいゲーム', text: '新しいゲーム?', buttons: 'yesno' },
    quit: { caption: '終了', text: '終了?', buttons: 'yesno' },
    about: { caption: 'about Pailoom', text: 'Pailoom ver0.20', buttons: 'ok' },
    gameOver: { caption: 'Pailoom', text: 'ゲームオーバー', buttons: 'ok' },
    clear: { caption: 'クリア', text: 'おめでとうございます!', buttons: 'ok' },
  };

  const RECORD_KEY = 'Pailoom2.hsc';
  const CUE_DELAY_MS = 500;
  const SHEETS = ['mini_panel.bmp', 'mini_tiles.bmp', 'large_panel.bmp', 'large_tiles.bmp'];
  const SOUNDS = ['loop.wav', 'game_over.wav', 'clear.wav'];

  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d');
  const menubar = document.getElementById('menubar');
  let module = null;
  let paintQueued = false;

  // ---- record in local storage (base64 of the bytes) ----
  let loaded = null;
  const record = {
    length() {
      let text;
      try {
        text = window.localStorage.getItem(RECORD_KEY);
      } catch (e) {
        return -2;
      }
      if (text === null) return -1;
      try {
        const binary = atob(text);
        loaded = Uint8Array.from(binary, (c) => c.charCodeAt(0));
      } catch (e) {
        return -2;
      }
      return loaded.length;
    },
    copy(pointer) { module.HEAPU8.set(loaded, pointer); },
    save(pointer, length) {
      const bytes = module.HEAPU8.subarray(pointer, pointer + length);
      let binary = '';
      for (const b of bytes) binary += String.fromCharCode(b);
      try {
        window.localStorage.setItem(RECORD_KEY, btoa(binary));
        return 1;
      } catch (e) {
        return 0;
      }
    },
  };

  // ---- sound ----
  const sound = {
    context: null,
    buffers: [null, null, null],
    loopSource: null,
    loopTimer: 0,
    loopWanted: false,
    unlocked: false,
    init() {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      try {
        this.context = new Context();
      } catch (e) {
        return;
      }
      SOUNDS.forEach((name, i) => {
        fetch('res/' + name)
          .then((r) => r.arrayBuffer())
          .then((data) => this.context.decodeAudioData(data))
          .then((buffer) => { this.buffers[i] = buffer; if (i === 0 && this.loopWanted) this.startLoop(); })
          .catch(() => {});
      });
    },
    // Browsers allow sound from the first click or key on; the page waits for
    // it even where sound would be allowed sooner, and a loop asked for before
    // then starts now.
    unlock() {
      if (this.unlocked || !this.context) return;
      this.unlocked = true;
      this.context.resume().then(() => { if (this.loopWanted) this.startLoop(); }).catch(() => {});
    },
    play(cue) {
      if (!this.context) return;
      if (cue === 0) {
        this.stopLoop();
        this.loopTimer = setTimeout(() => { this.loopTimer = 0; this.loopWanted = true; this.startLoop(); },
          CUE_DELAY_MS);
        return;
      }
      setTimeout(() => this.startOnce(cue), CUE_DELAY_MS);
    },
    startLoop() {
      if (!this.loopWanted || this.loopSource || !this.buffers[0] || !this.unlocked) return;
      if (this.context.state !== 'running') return;
      const source = this.context.createBufferSource();
      source.buffer = this.buffers[0];
      source.loop = true;
      source.connect(this.context.destination);
      source.start();
      this.loopSource = source;
    },
    startOnce(cue) {
      if (!this.buffers[cue] || !this.unlocked || this.context.state !== 'running') return;
      const source = this.context.createBufferSource();
      source.buffer = this.buffers[cue];
      source.connect(this.context.destination);
      source.start();
    },
    stopLoop() {
      if (this.loopTimer) clearTimeout(this.loopTimer);
      this.loopTimer = 0;
      this.loopWanted = false;
      if (this.loopSource) {
        try { this.loopSource.stop(); } catch (e) { /* already stopped */ }
        this.loopSource.disconnect();
        this.loopSource = null;
      }
    },
  };

  // ---- boxes: one modal dialog at a time, queued ----
  const dialog = document.getElementById('box');
  const boxCaption = document.getElementById('box-caption');
  const boxText = document.getElementById('box-text');
  const boxName = document.getElementById('box-name');
  const boxButtons = document.getElementById('box-buttons');
  let boxChain = Promise.resolve();

  function button(label, key, value, finish) {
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

  // Resolves with 'yes', 'no', 'ok' or 'cancel'; Escape answers No (or
  // Cancel), Enter the first button.
  function openBox(request) {
    return new Promise((resolve) => {
      boxCaption.textContent = request.caption;
      boxText.textContent = request.text;
      boxName.hidden = !request.name;
      boxButtons.replaceChildren();
      let done = false;
      const finish = (value) => {
        if (done) return;
        done = true;
        dialog.removeEventListener('keydown', onKey);
        dialog.removeEventListener('cancel', onCancel);
        dialog.close();
        resolve(value);
      };
      let buttons;
      let escapeValue;
      if (request.buttons === 'yesno') {
        buttons = [button('はい', 'Y', 'yes', finish), button('いいえ', 'N', 'no', finish)];
        escapeValue = 'no';
      } else if (request.buttons === 'okcancel') {
        buttons = [button('OK', null, 'ok', finish), button('ｷｬﾝｾﾙ', null, 'cancel', finish)];
        escapeValue = 'cancel';
      } else {
        buttons = [button('OK', null, 'ok', finish)];
        escapeValue = 'ok';
      }
      boxButtons.append(...buttons);
      const onCancel = (e) => { e.preventDefault(); finish(escapeValue); };
      const onKey = (e) => {
        if (e.key === 'Escape') { e.preventDefault(); finish(escapeValue); return; }
        if (e.key === 'Enter' && (e.target === boxName || !(e.target instanceof HTMLButtonElement))) {
          e.preventDefault();
          finish(buttons[0].dataset.value);
          return;
        }
        if (e.target === boxName) return;
        const hit = buttons.find((b) => b.dataset.key && b.dataset.key.toLowerCase() === e.key.toLowerCase());
        if (hit) { e.preventDefault(); finish(hit.dataset.value); }
      };
      dialog.addEventListener('keydown', onKey);
      dialog.addEventListener('cancel', onCancel);
      dialog.showModal();
      if (request.name) {
        boxName.value = request.value || '';
        boxName.focus();
        boxName.select();
      } else {
        buttons[0].focus();
      }
    });
  }

  function showBox(request) {
    const result = boxChain.then(() => openBox(request));
    boxChain = result.catch(() => {});
    return result;
  }

  // ---- the module's host ----
  const page = {
    playCue(cue) { sound.play(cue); },
    stopSound() { sound.stopLoop(); },
    notice(which) { showBox(which === 0 ? BOX.gameOver : BOX.clear); },
    askName(pointer) {
      const previous = readCString(pointer);
      showBox({ caption: 'High Score', text: '名前を入力してください', buttons: 'okcancel', name: true,
        value: previous }).then((answer) => {
        const typed = Cp932.encode(boxName.value);
        const at = module._malloc(typed.length + 1);
        module.HEAPU8.set(typed, at);
        module._pw_name(at, typed.length, answer === 'ok' ? 1 : 0);
        module._free(at);
        paint();
      });
    },
    table(pointer, length) {
      const text = Cp932.decode(module.HEAPU8.slice(pointer, pointer + length));
      showBox({ caption: 'ハイスコア', text, buttons: 'ok' });
    },
    recordLength: () => record.length(),
    recordCopy: (pointer) => record.copy(pointer),
    recordSave: (pointer, length) => record.save(pointer, length),
  };

  function readCString(pointer) {
    const heap = module.HEAPU8;
    let end = pointer;
    while (heap[end] !== 0) end++;
    return Cp932.decode(heap.slice(pointer, end));
  }

  // ---- frames ----
  function fitCanvas() {
    const width = module._pw_frame_width();
    const height = module._pw_frame_height();
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    // Whole device pixels per frame pixel, so the frame stays crisp.
    const ratio = window.devicePixelRatio || 1;
    const roomWidth = Math.max(1, window.innerWidth - 20) * ratio;
    const roomHeight = Math.max(1, window.innerHeight - 45) * ratio;
    const factor = Math.max(1, Math.floor(Math.min(roomWidth / width, roomHeight / height)));
    canvas.style.width = (width * factor) / ratio + 'px';
    canvas.style.height = (height * factor) / ratio + 'px';
    canvas.dataset.scale = String(factor);
  }

  function paint() {
    paintQueued = false;
    if (module._pw_ended()) return;
    const pointer = module._pw_paint(performance.now());
    fitCanvas();
    const width = canvas.width;
    const height = canvas.height;
    const pixels = new Uint8ClampedArray(module.HEAPU8.buffer, pointer, width * height * 4);
    context.putImageData(new ImageData(new Uint8ClampedArray(pixels), width, height), 0, 0);
    updateChecks();
    const frames = Number(canvas.dataset.frames || 0) + 1;
    canvas.dataset.frames = String(frames);
    if (frames === 1) performance.mark('pailoom-first-frame');
  }

  function requestPaint() {
    if (paintQueued) return;
    paintQueued = true;
    setTimeout(paint, 0);
  }

  function tick() {
    if (module && module._pw_tick(performance.now())) requestPaint();
  }

  // ---- menus ----
  const menuElements = [];
  let openIndex = -1;
  let pointerMoved = false;
  let lastPointer = null;

  function label(element, text, key, tail) {
    element.append(text);
    if (key) {
      element.append('(');
      const u = document.createElement('u');
      u.textContent = key;
      element.append(u, ')');
    }
    if (tail) element.append(tail);
  }

  function buildMenus() {
    MENU.forEach((menu, index) => {
      const root = document.createElement('div');
      root.className = 'menu';
      const title = document.createElement('div');
      title.className = 'title';
      title.setAttribute('role', 'menuitem');
      title.dataset.key = menu.key;
      label(title, menu.text, menu.key);
      const popup = document.createElement('div');
      popup.className = 'popup';
      popup.setAttribute('role', 'menu');
      for (const item of menu.items) {
        if (item === SEPARATOR) {
          const line = document.createElement('div');
          line.className = 'separator';
          line.setAttribute('role', 'separator');
          popup.append(line);
          continue;
        }
        const entry = document.createElement('div');
        entry.className = 'item';
        entry.setAttribute('role', 'menuitemcheckbox');
        entry.dataset.id = String(item.id);
        if (item.key) entry.dataset.key = item.key;
        label(entry, item.text, item.key, item.tail);
        entry.addEventListener('mousemove', () => { if (pointerMoved) setActive(index, entry); });
        entry.addEventListener('click', (e) => { e.stopPropagation(); choose(item.id); });
        popup.append(entry);
      }
      title.addEventListener('mousedown', (e) => {
        e.preventDefault();
        if (openIndex === index) closeMenus(); else openMenu(index);
      });
      title.addEventListener('mousemove', () => {
        if (pointerMoved && openIndex >= 0 && openIndex !== index) openMenu(index);
      });
      root.append(title, popup);
      menubar.append(root);
      menuElements.push(root);
    });
    document.addEventListener('mousedown', (e) => { if (!menubar.contains(e.target)) closeMenus(); });
    // A popup opened from the keyboard under a resting pointer gets a mouse
    // event from the browser without any movement; only a real move may take
    // the keyboard's choice away, as in the program's menus.
    document.addEventListener('mousemove', (e) => {
      pointerMoved = lastPointer === null || e.clientX !== lastPointer.x || e.clientY !== lastPointer.y;
      lastPointer = { x: e.clientX, y: e.clientY };
    }, true);
  }

  function items(index) { return [...menuElements[index].querySelectorAll('.item')]; }

  function setActive(index, entry) {
    for (const e of items(index)) e.classList.toggle('active', e === entry);
  }

  function openMenu(index, first) {
    closeMenus();
    openIndex = index;
    menuElements[index].classList.add('open');
    if (first) setActive(index, items(index)[0]);
  }

  function closeMenus() {
    for (const m of menuElements) m.classList.remove('open');
    for (const e of menubar.querySelectorAll('.item.active')) e.classList.remove('active');
    openIndex = -1;
  }

  function updateChecks() {
    const checked = new Set([module._pw_option(0), module._pw_option(1), module._pw_option(2)]);
    const gravity = module._pw_option(3) !== 0;
    for (const entry of menubar.querySelectorAll('.item')) {
      const id = Number(entry.dataset.id);
      const on = id === ID.OPTION_GRAVITY ? gravity : checked.has(id);
      entry.setAttribute('aria-checked', on ? 'true' : 'false');
    }
  }

  function menuKey(e) {
    const list = items(openIndex);
    const active = list.findIndex((x) => x.classList.contains('active'));
    switch (e.key) {
      case 'Escape': closeMenus(); return true;
      case 'ArrowDown': setActive(openIndex, list[(active + 1) % list.length]); return true;
      case 'ArrowUp': setActive(openIndex, list[(active - 1 + list.length) % list.length]); return true;
      case 'ArrowRight': openMenu((openIndex + 1) % MENU.length, true); return true;
      case 'ArrowLeft': openMenu((openIndex - 1 + MENU.length) % MENU.length, true); return true;
      case 'Enter':
        if (active >= 0) choose(Number(list[active].dataset.id));
        return true;
      default: {
        if (e.key.length !== 1) return false;
        const hit = list.find((x) => x.dataset.key && x.dataset.key.toLowerCase() === e.key.toLowerCase());
        if (hit) choose(Number(hit.dataset.id));
        return true;
      }
    }
  }

  function onKey(e) {
    sound.unlock();
    if (dialog.open || !module || module._pw_ended()) return;
    if (e.altKey && (e.key === '?' || e.key === '/')) {
      e.preventDefault(); // the program's two accelerators do nothing
      return;
    }
    if (e.altKey && e.key.length === 1) {
      const index = MENU.findIndex((m) => m.key.toLowerCase() === e.key.toLowerCase());
      if (index >= 0) { e.preventDefault(); openMenu(index, true); }
      return;
    }
    if (e.key === 'F10') { e.preventDefault(); openMenu(0, true); return; }
    if (openIndex >= 0 && menuKey(e)) e.preventDefault();
  }

  // ---- commands ----
  async function choose(id) {
    closeMenus();
    if (dialog.open) return;
    switch (id) {
      case ID.GAME_NEW:
        if ((await showBox(BOX.newGame)) === 'no') return;
        break;
      case ID.GAME_QUIT:
        if ((await showBox(BOX.quit)) === 'no') return;
        module._pw_command(id);
        showEnded();
        return;
      case ID.HELP_VERSION:
        await showBox(BOX.about);
        return;
      default:
        break;
    }
    if (module._pw_command(id)) requestPaint();
    updateChecks();
  }

  function showEnded() {
    sound.stopLoop();
    document.getElementById('ended').hidden = false;
  }

  function startAgain() {
    document.getElementById('ended').hidden = true;
    module._pw_start();
    requestPaint();
  }

  function onPointer(e) {
    sound.unlock();
    if (e.button !== 0 || !e.isPrimary) return;
    e.preventDefault();
    closeMenus();
    if (dialog.open || !module) return;
    const rect = canvas.getBoundingClientRect();
    const x = Math.floor(((e.clientX - rect.left) * canvas.width) / rect.width);
    const y = Math.floor(((e.clientY - rect.top) * canvas.height) / rect.height);
    if (module._pw_click(x, y)) requestPaint();
  }

  // ---- start ----
  async function start() {
    const sheets = Promise.all(SHEETS.map((name) => fetch('res/' + name).then((r) => r.arrayBuffer())));
    module = await createPailoom({ page });
    const bytes = await sheets;
    bytes.forEach((data, index) => {
      const at = module._malloc(data.byteLength);
      module.HEAPU8.set(new Uint8Array(data), at);
      module._pw_load_sheet(index, at, data.byteLength);
      module._free(at);
    });
    buildMenus();
    sound.init();
    module._pw_start();
    paint();
    setInterval(tick, 200);
    document.addEventListener('visibilitychange', tick);
    window.addEventListener('pagehide', () => module._pw_leave());
    window.addEventListener('resize', () => fitCanvas());
    window.addEventListener('keydown', onKey);
    window.addEventListener('pointerdown', () => sound.unlock(), true);
    canvas.addEventListener('pointerdown', onPointer);
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    document.getElementById('again').addEventListener('click', startAgain);
    document.body.dataset.ready = 'true';
  }

  start();
})();
