// The page's own texts, which the program has no need of: what failed while
// loading, and the notes about the screen.
const SERVE = 'ページは Web サーバーから開いてください (例: make play-web または node web/serve.mjs build/web/site)。';

export const MESSAGE = Object.freeze({
  module: (why) => `ゲーム本体 (pailoom.wasm) を読み込めませんでした: ${why}\n${SERVE}`,
  sheet: (file, why) => `画像 ${file} を読み込めませんでした: ${why}\n${SERVE}`,
  sound: (file) => `音 ${file} を読み込めませんでした。音なしで遊べます。`,
  tooSmall: (width, height) => `この画面には収まりません。${width} × ${height} ピクセル以上の広さが必要です。`
    + 'ﾌﾞﾗｳｻﾞの拡大率を下げるか、みにﾓｰﾄﾞをお使いください。',
  turn: '縦向きの画面では、みにじゃないﾓｰﾄﾞの牌はみにﾓｰﾄﾞより大きくなりません。'
    + '画面を横にするか、みにﾓｰﾄﾞをお使いください。',
});
