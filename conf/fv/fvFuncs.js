// fvFuncs.js: the behaviour of the site's own pages (menu, index window,
// searches, graph page, the pages that show an entity or a source outside
// the frameset). Each page calls its one function of Fv when it has loaded.
// They build their content from elements and text (Xroot.element), never
// from markup, and talk to other frames only through Xroot (root.js).

var Fv = (function () {
  'use strict';

  var LETTERS = 'abcdefghijklmnopqrstuvwxyz';

  function byId(name) { return document.getElementById(name); }

  function setText(name, text) {
    var e = byId(name);
    if (e) e.textContent = text;
  }

  // The index window (index/fvIndex.html): its search form, letter table and index page in
  // three frames, and arrows to the previous and next page of an index.
  function indexWindow() {
    var pages = { prev: 0, next: 0 };
    var showArrow = function (which, page) {
      pages[which] = Xroot.isPage(page) ? page : 0;
      var image = byId(which === 'prev' ? 'fvPrev' : 'fvNext');
      if (image) image.src = '../' + which + (pages[which] ? '-on' : '-off') + '.png';
    };
    var show = function (name, letter) {
      if (!/^[a-z]{1,40}$/.test(name || '')) name = 'fullindex';
      var c = (letter || '').charAt(0).toLowerCase();
      var page = name + (!c || c === '*' ? '' : LETTERS.indexOf(c) >= 0 ? '_' + c : '_non') + '.html';
      Xroot.navigate(Xroot.frame('toc'), Xroot.navRoot + 'index/' + name + 'TOC.html');
      Xroot.navigate(Xroot.frame('index'), Xroot.navRoot + 'index/' + page);
    };
    var go = function (which) {
      if (pages[which]) Xroot.navigate(Xroot.frame('index'), Xroot.navRoot + 'index/' + pages[which]);
    };
    Xroot.serve('iH', function (title, previous) {
      setText('fvIndexTitle', title);
      document.title = title;
      showArrow('prev', previous);
      showArrow('next', 0);
    });
    Xroot.serve('iF', function (next) { showArrow('next', next); });
    Xroot.serve('showThisIndex', function (values) { show(values.findA, values.search_string); });
    byId('fvPrevLink').addEventListener('click', function (event) { event.preventDefault(); go('prev'); });
    byId('fvNextLink').addEventListener('click', function (event) { event.preventDefault(); go('next'); });
    show(Xroot.query('index'), Xroot.query('letter'));
  }

  // The search that works from disk: the letter pages of the full index, loaded one after the
  // other into a hidden frame, send their rows here; names holding the text are listed.
  function localSearch() {
    var pages = ['fullindex_non.html'];
    for (var i = 0; i < LETTERS.length; i++) pages.push('fullindex_' + LETTERS.charAt(i) + '.html');
    var files = {};
    String(window.filesList || '').split(':').forEach(function (n) { if (/^[0-9]+$/.test(n)) files[n] = true; });
    var search = null;  // the search under way
    var maxShown = 500;

    var finish = function () {
      var s = search;
      search = null;
      setText('fvStatus', s.found ? s.found + ' entit' + (s.found === 1 ? 'y' : 'ies') + ' found'
                                  : 'No entity name holds "' + s.text + '"');
    };
    var load = function (s) {
      if (s !== search) return;
      if (s.page >= pages.length) return finish();
      var page = s.page;
      setText('fvStatus', 'Searching ' + pages[page] + ' ...');
      Xroot.navigate(Xroot.frame('loader'), Xroot.navRoot + 'index/' + pages[page]);
      // A page that is missing sends no footer: go on after a while all the same.
      setTimeout(function () { if (s === search && s.page === page) { s.page++; load(s); } }, 3000);
    };
    var matches = function (s, name) {
      return s.matchCase ? name.indexOf(s.text) >= 0 : name.toLowerCase().indexOf(s.text.toLowerCase()) >= 0;
    };
    Xroot.serve('iE', function (n, name, kind, file, fileName) {
      var s = search;
      if (!s || s.seen[n] || !matches(s, name) || (s.filesOnly && !files[n])) return;
      s.seen[n] = true;
      s.found++;
      if (s.found > maxShown) return;
      var row = Xroot.element('div');
      row.appendChild(Xroot.entityLink(n, name));
      row.appendChild(document.createTextNode(' (' + kind + (fileName && file !== n ? ', ' + fileName : '') + ')'));
      byId('fvResults').appendChild(row);
    });
    Xroot.serve('iF', function () {
      if (search) {
        search.page++;
        load(search);
      }
    });
    var start = function () {
      var form = document.forms.fvFind;
      var text = form.text.value;
      byId('fvResults').textContent = '';
      if (!text) {
        search = null;
        setText('fvStatus', 'Enter a part of an entity name.');
        return;
      }
      search = { text: text, matchCase: form.matchcase.checked, filesOnly: form.filesonly.checked,
                 page: 0, found: 0, seen: {} };
      load(search);
    };
    document.forms.fvFind.addEventListener('submit', function (event) {
      event.preventDefault();
      start();
    });
    var asked = Xroot.query('q');
    if (asked) {
      document.forms.fvFind.text.value = asked;
      start();
    }
  }

  // The search through the web server's script: the form's check reaches this page as a message.
  function netSearch() {
    Xroot.serve('checkFields', function (values) {
      setText('fvStatus', values.searchstring ? 'Searching for "' + values.searchstring + '" ...'
                                              : 'Enter a text to search for.');
    });
  }

  // graphics/fvGraphics.html?e=<entity>&v=<view>&f=<image>: one graph image of an entity.
  function graphicsPage() {
    var entity = Xroot.query('e'), view = Xroot.query('v') || '', file = Xroot.query('f');
    var box = byId('fvGraph');
    if (!entity || !/^[0-9]{1,10}$/.test(entity) || !file || !Xroot.isName(file) || !/\.(png|jpg)$/.test(file)) {
      box.textContent = 'No graph chosen: the graphs of an entity are listed on its page.';
      return;
    }
    document.title = view + ' graph';
    setText('fvGraphTitle', view);
    box.appendChild(Xroot.element('img', null, {
      src: 'g' + Math.floor(Number(entity) / 1000) + '/' + encodeURIComponent(file), alt: view + ' graph'
    }));
  }

  // The menu frame: its quick search asks for the search page with the text.
  function menu() {
    document.forms.fvQuick.addEventListener('submit', function (event) {
      event.preventDefault();
      Xroot.showPage('find', document.forms.fvQuick.text.value);
    });
  }

  // infoFrames.html?id=<entity>: an entity and its source, outside the frameset.
  function infoFrames() {
    var n = Xroot.query('id');
    if (n && /^[0-9]{1,10}$/.test(n)) Xroot.ibLoad(Number(n));
  }

  // srcFrames.html?id=<file>&line=<line>: a source page, outside the frameset.
  function srcFrames() {
    var n = Xroot.query('id'), line = Xroot.query('line');
    if (n && /^[0-9]{1,10}$/.test(n)) Xroot.viewSource(Number(n), line && /^[0-9]{1,9}$/.test(line) ? Number(line) : 0);
  }

  return {
    indexWindow: indexWindow, localSearch: localSearch, netSearch: netSearch, graphicsPage: graphicsPage,
    menu: menu, infoFrames: infoFrames, srcFrames: srcFrames
  };
})();
