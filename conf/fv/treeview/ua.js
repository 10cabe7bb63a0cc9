// ua.js: what the tree view (ftiens4.js) needs of the browser. A browser
// without the document model's element calls gets the page's <noscript>-style
// text instead of a tree.

var treeBrowser = {
  dom: !!(document.getElementById && document.createElement && document.createTextNode),
  storage: (function () {
    try {
      return window.sessionStorage || null;
    } catch (e) {
      return null;  // a browser that refuses storage to a page on disk
    }
  })()
};
