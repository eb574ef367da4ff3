// Installs the service worker (sw.js) that keeps the site for play with the
// network off. start.js asks once the first frame is up (and the page has
// loaded), so the worker's copy of the site never competes with what the
// first frame needs; where workers are unavailable (a page opened from a
// file, some private windows) the game simply stays online-only.
function register() {
  navigator.serviceWorker.register('sw.js').catch((e) => console.warn('Pailoom: no offline copy:', e.message));
}

export function keepOffline() {
  if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;
  if (document.readyState === 'complete') register();
  else window.addEventListener('load', register, { once: true });
}
