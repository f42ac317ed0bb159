// The game runs on threads, and a page may share memory with its workers only when it is
// isolated from other sites. A server that cannot send the two headers that say so gets
// them from this worker instead: it answers the page's own requests with them added.
self.addEventListener('install', () => self.skipWaiting());
self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));
// The headers matter on the page itself and on the scripts of its workers; the page's other
// requests are all to its own origin, which the isolation lets through as they are, so
// they go straight to the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.mode !== 'navigate' && request.destination !== 'worker') return;
  if (request.cache === 'only-if-cached' && request.mode !== 'same-origin') return;
  event.respondWith(fetch(request).then((response) => {
    if (response.status === 0) return response;
    const headers = new Headers(response.headers);
    headers.set('Cross-Origin-Opener-Policy', 'same-origin');
    headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
    headers.set('Cross-Origin-Resource-Policy', 'same-origin');
    return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
  }));
});
