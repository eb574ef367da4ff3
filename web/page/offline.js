// Installs the service worker (sw.js) that keeps the site for play with the
// network off. Registered once the page has loaded, so it never competes with
// the first frame; where workers are unavailable (a page opened from a file,
// some private windows) the game simply stays online-only.
function register() {
  navigator.serviceWorker.register('sw.js').catch((e) => console.warn('Pailoom: no offline copy:', e.message));
}

if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
  if (document.readyState === 'complete') register();
  else window.addEventListener('load', register, { once: true });
}
