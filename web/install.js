// The installed app: once the game runs, the service worker (service-worker.js, beside the
// page) is registered; it keeps the game's files for the next visit and for play with no
// network. Registered after the start, so that it takes the files the page has just loaded
// from the browser's cache instead of loading them a second time.
Module['postRun'] = (Module['postRun'] || []).concat([function registerServiceWorker() {
  if (typeof navigator === 'undefined' || !('serviceWorker' in navigator) || !window.isSecureContext) return;
  navigator.serviceWorker.register('service-worker.js').catch(function (e) {
    console.log('korvalis: the game is not kept for play with no network: ' + e);
  });
}]);
