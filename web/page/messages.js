// The page's own texts, which the program has no need of: loading, what
// failed while loading, the notes about the screen, the end of a game. One
// table a language; a language without a table of its own reads English.
// No imports: the build reads fromFile from here into index.html's early
// script, which shows it when the page is opened from a file.
const SERVE_JA = 'ページは Web サーバーから開いてください (例: make play-web、または node web/build/serve.mjs build/web/site で表示される http://127.0.0.1:8080/)。';
const SERVE_EN = 'Open the page from a web server (for example make play-web, or node web/build/serve.mjs build/web/site, which serves it at http://127.0.0.1:8080/).';

const MESSAGES = {
  ja: Object.freeze({
    loading: '読み込み中…',
    fromFile: `ページをファイルから開いても動きません。\n${SERVE_JA}`,
    menus: 'メニュー',
    module: (why) => `ゲーム本体 (pailoom.wasm) を読み込めませんでした: ${why}\n${SERVE_JA}`,
    sheet: (file, why) => `画像 ${file} を読み込めませんでした: ${why}\n${SERVE_JA}`,
    sound: (file) => `音 ${file} を読み込めませんでした。音なしで遊べます。`,
    tooSmall: (width, height, phone) => `この画面には収まりません。${width} × ${height} ピクセル以上の広さが必要です。`
      + (phone ? 'みにﾓｰﾄﾞをお使いになるか、画面を横にしてください。' : 'ﾌﾞﾗｳｻﾞの拡大率を下げるか、みにﾓｰﾄﾞをお使いください。'),
    turn: '縦向きの画面では、みにじゃないﾓｰﾄﾞの牌はみにﾓｰﾄﾞより大きくなりません。'
      + '画面を横にするか、みにﾓｰﾄﾞをお使いください。',
    turnMini: '縦向きの画面では、みにﾓｰﾄﾞの牌は最も小さく表示されます。画面を横にすると大きくなります。',
    ended: 'Pailoom は終了しました。',
    again: 'もう一度始める',
  }),
  en: Object.freeze({
    loading: 'Loading…',
    fromFile: `The page does not run opened from a file.\n${SERVE_EN}`,
    menus: 'Menus',
    module: (why) => `The game (pailoom.wasm) could not be loaded: ${why}\n${SERVE_EN}`,
    sheet: (file, why) => `The picture ${file} could not be loaded: ${why}\n${SERVE_EN}`,
    sound: (file) => `The sound ${file} could not be loaded. You can play without sound.`,
    // A phone's browser has no zoom to take out: only Mini or turning helps there.
    tooSmall: (width, height, phone) => `The game does not fit this screen: it needs at least ${width} × ${height} pixels. `
      + (phone ? 'Choose Mini, or turn the screen on its side.' : 'Zoom the browser out, or choose Mini.'),
    turn: 'On an upright screen the tiles of Large are no larger than those of Mini. '
      + 'Turn the screen on its side, or choose Mini.',
    turnMini: 'On this upright screen Mini is drawn at its smallest. Turn the screen on its side for larger tiles.',
    ended: 'Pailoom has ended.',
    again: 'Start again',
  }),
};

/* The page's texts in `language`. */
export function messages(language) { return MESSAGES[language] ?? MESSAGES.en; }
