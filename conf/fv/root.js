// root.js: the object Xroot, which every page of the navigational site loads.
//
// The site is opened from disk, where a browser gives every file its own
// origin: no frame may read or call into another frame. So the calls the
// pages make (Xroot.ibLoad, Xroot.viewSource, parent.iE, ...) travel as
// messages holding plain data (numbers and texts) to the window that serves
// them, and that window only navigates its own frames:
//   - site calls (an entity, a source line, a page of the right column) go to
//     the top window; a top window without a 'view' frame (an index or filter
//     window) passes them on to the window that opened it; the first window
//     with a 'view' frame serves them, and so does a page opened alone;
//   - the index pages' parent.iH, parent.iE, parent.iF and the index search
//     form's parent.showThisIndex go to the real parent only: window.parent is
//     replaced by an object that carries them, and an index page shows its
//     own rows, so it reads well opened alone too.
// A window accepts a message only in the shape of one of the calls below,
// from the origin of a page on disk or of its own server, and only from its
// own frames, from the windows it opened, or (for the calls that go down)
// from its parent. Nothing received is ever run as code or written as HTML.

var id = -1;  // the first entity of a filter page; its page sets it after this script

var Xroot = (function () {
  'use strict';

  var realParent = window.parent;
  var framed = realParent !== window;
  var script = document.currentScript;
  var navRoot = script && script.src ? script.src.replace(/[^\/]*$/, '') : '';
  var opened = [];  // windows opened here, which may send site calls
  var handlers = {};  // calls a page serves itself: name -> function
  var maxHops = 8;

  function isId(v) { return typeof v === 'number' && Number.isInteger(v) && v >= 0 && v <= 2147483647; }
  function isIndex(v) { return typeof v === 'number' && Number.isInteger(v) && v >= -1 && v <= 100000; }
  function isText(v) { return typeof v === 'string' && v.length <= 4096; }
  // A page of the same folder, or 0 for none (the index pages' previous and next page).
  function isPage(v) { return v === 0 || (typeof v === 'string' && /^[A-Za-z0-9_]{1,200}\.html$/.test(v)); }
  // One file name inside a known folder: no folder part, not hidden, not "." or "..".
  function isName(v) {
    return typeof v === 'string' && v.length > 0 && v.length <= 255 && !/[\/\\\x00-\x1f]/.test(v) && v.charAt(0) !== '.';
  }
  // A form's field values: a few names, each with a text.
  function isFields(v) {
    if (!v || typeof v !== 'object' || Array.isArray(v) || Object.getPrototypeOf(v) !== Object.prototype) return false;
    var keys = Object.keys(v);
    return keys.length <= 20 && keys.every(function (k) { return /^[A-Za-z_][A-Za-z0-9_]{0,40}$/.test(k) && isText(v[k]); });
  }

  // Every call a message may carry: where it may come from ('site': a frame below this window or a
  // window opened here; 'child': a frame of this window; 'parent': this window's parent) and its arguments.
  var CALLS = {
    ibLoad: { from: 'site', args: [isId] },
    viewSource: { from: 'site', args: [isId, isId] },
    noSource: { from: 'site', args: [] },
    showGraphics: { from: 'site', args: [isId, isText, isName] },
    showReport: { from: 'site', args: [isText] },
    showPage: { from: 'site', args: [isText, isText] },
    showIndex: { from: 'site', args: [] },
    filterFloat: { from: 'site', args: [] },
    iH: { from: 'child', args: [isText, isPage] },
    iE: { from: 'child', args: [isId, isText, isText, isId, isText] },
    iF: { from: 'child', args: [isPage] },
    showThisIndex: { from: 'child', args: [isFields] },
    checkFields: { from: 'child', args: [isFields] },
    filterShow: { from: 'child', args: [isName] },
    filterStart: { from: 'parent', args: [isIndex] }
  };

  // The pages of the right column that a menu may ask for.
  var PAGES = {
    help: 'fvMenuHelp.html', about: 'fvAbout.html', search: 'fvSearchApp.html',
    find: 'fvLocalSearch.html', blank: 'blank.html'
  };

  function subDir(n) { return 'html' + Math.floor(n / 1000) + '/'; }
  function entityUrl(n) { return navRoot + subDir(n) + 'ib' + n + '.html'; }
  function sourceUrl(f, line) { return navRoot + subDir(f) + 's' + f + '.html' + (line > 0 ? '#' + line : ''); }

  function childFrame(name) {
    var frames = document.getElementsByName(name);
    for (var i = 0; i < frames.length; i++) {
      var tag = frames[i].tagName;
      if ((tag === 'FRAME' || tag === 'IFRAME') && frames[i].contentWindow) return frames[i].contentWindow;
    }
    return null;
  }

  function openerWindow() {
    try {
      return window.opener && !window.opener.closed ? window.opener : null;
    } catch (e) {
      return null;
    }
  }

  function navigate(target, url) {
    if (target) target.location.href = url;
  }

  function post(target, call, args, hops) {
    if (target) target.postMessage({ fvCall: call, args: args, hops: hops || 0 }, '*');
  }

  function openWindow(url, name, width, height) {
    var size = '';
    if (typeof width === 'number' && typeof height === 'number') size = 'width=' + width + ',height=' + height + ',';
    var w = window.open(url, name, size + 'resizable=yes,scrollbars=yes');
    if (w) opened.push(w);
  }

  // A site call, served by the first window on the way up that has a 'view' frame, or by the top
  // window when nothing lies above it.
  function route(call, args, hops) {
    var next = window.top !== window ? window.top : openerWindow();
    if (childFrame('view') || !next) serve(call, args);
    else if (hops < maxHops) post(next, call, args, hops + 1);
  }

  function serve(call, args) {
    var info = childFrame('info'), view = childFrame('view');
    var inView = function (url) { if (view) navigate(view, url); else window.location.href = url; };
    switch (call) {
      case 'ibLoad':
        if (info) navigate(info, entityUrl(args[0]));
        else window.location.href = navRoot + 'infoFrames.html?id=' + args[0];
        break;
      case 'viewSource':
        if (view) navigate(view, sourceUrl(args[0], args[1]));
        else window.location.href = navRoot + 'srcFrames.html?id=' + args[0] + '&line=' + args[1];
        break;
      case 'noSource':
        if (view) navigate(view, navRoot + 'fvNoSrc.html');
        break;
      case 'showGraphics':
        inView(navRoot + 'graphics/fvGraphics.html?e=' + args[0] + '&v=' + encodeURIComponent(args[1]) +
               '&f=' + encodeURIComponent(args[2]));
        break;
      case 'showReport':
        if (/^io[0-9]{1,6}\/io[0-9]{1,10}\.html$/.test(args[0])) inView(navRoot + '../ioreports/' + args[0]);
        break;
      case 'showPage':
        if (Object.prototype.hasOwnProperty.call(PAGES, args[0]))
          inView(navRoot + PAGES[args[0]] + (args[1] ? '?q=' + encodeURIComponent(args[1]) : ''));
        break;
      case 'showIndex':
        openWindow(navRoot + 'index/fvIndex.html', 'fvIndex', window.indexWindowWidth, window.indexWindowHeight);
        break;
      case 'filterFloat':
        openWindow(navRoot + 'filters/frames.html', '_blank', window.listWindowWidth, window.listWindowHeight);
        break;
    }
  }

  function fromFrameBelow(source, win, depth) {
    if (depth > 8) return false;
    for (var i = 0; i < win.length; i++) {
      var child = win[i];
      if (child === source || fromFrameBelow(source, child, depth + 1)) return true;
    }
    return false;
  }

  function senderOk(from, source) {
    if (!source) return false;
    if (from === 'parent') return framed && source === realParent;
    if (from === 'child') {
      for (var i = 0; i < window.length; i++) if (window[i] === source) return true;
      return false;
    }
    return opened.indexOf(source) >= 0 || fromFrameBelow(source, window, 0);
  }

  function originOk(origin) {
    if (window.location.protocol === 'file:') return origin === 'null' || origin === 'file://';
    return origin === window.location.origin;
  }

  window.addEventListener('message', function (event) {
    var data = event.data;
    if (!data || typeof data !== 'object' || typeof data.fvCall !== 'string' || !Array.isArray(data.args)) return;
    if (!Object.prototype.hasOwnProperty.call(CALLS, data.fvCall)) return;
    var spec = CALLS[data.fvCall];
    var hops = data.hops;
    if (!Number.isInteger(hops) || hops < 0 || hops > maxHops) return;
    if (!originOk(event.origin) || !senderOk(spec.from, event.source)) return;
    if (data.args.length !== spec.args.length) return;
    for (var i = 0; i < spec.args.length; i++) if (!spec.args[i](data.args[i])) return;
    if (spec.from === 'site') route(data.fvCall, data.args, hops);
    else if (Object.prototype.hasOwnProperty.call(handlers, data.fvCall)) handlers[data.fvCall].apply(null, data.args);
  });

  // Page content made here is built as elements and text, never from markup.
  function element(tag, text, attributes) {
    var e = document.createElement(tag);
    if (text) e.textContent = text;
    for (var name in attributes || {}) e.setAttribute(name, attributes[name]);
    return e;
  }

  function insertHere(node, after) {
    var s = document.currentScript;
    if (s && s.parentNode) s.parentNode.insertBefore(node, after ? s.nextSibling : s);
    else if (document.body) document.body.appendChild(node);
  }

  function entityLink(n, text) {
    return element('a', text, { href: 'javascript:Xroot.ibLoad(' + n + ');' });
  }

  function actionLink(text, action) {
    var a = element('a', text, { href: '#' });
    a.addEventListener('click', function (event) { event.preventDefault(); action(); });
    return a;
  }

  function pageLink(text, page) {
    return isPage(page) && page !== 0 ? element('a', text, { href: page }) : null;
  }

  function query(name) {
    var match = new RegExp('[?&]' + name + '=([^&#]*)').exec(window.location.search);
    if (!match) return null;
    try {
      return decodeURIComponent(match[1].replace(/\+/g, ' '));
    } catch (e) {
      return null;
    }
  }

  function fields(form) {
    var values = {};
    if (!form || !form.elements) return values;
    for (var i = 0; i < form.elements.length && i < 20; i++) {
      var e = form.elements[i];
      if (!e.name || !/^[A-Za-z_][A-Za-z0-9_]{0,40}$/.test(e.name)) continue;
      if (e.type === 'checkbox' || e.type === 'radio') {
        if (e.checked) values[e.name] = e.value || 'on';
      } else if (e.type !== 'button' && e.type !== 'submit' && e.type !== 'reset') {
        values[e.name] = String(e.value).slice(0, 4096);
      }
    }
    return values;
  }

  // The index pages' calls, which window.parent now carries: each shows its part of the page
  // here and, in a frame, also goes to the real parent.
  var carrier = {
    iH: function (title, previous) {
      var head = element('div', null, { 'class': 'fvIndexHead' });
      head.appendChild(element('b', String(title)));
      var link = framed ? null : pageLink('previous page', previous);
      if (link) {
        head.appendChild(document.createTextNode(' '));
        head.appendChild(link);
      }
      insertHere(head, false);
      if (framed && isText(title) && isPage(previous)) post(realParent, 'iH', [title, previous]);
    },
    iE: function (n, name, kind, file, fileName) {
      if (!isId(n) || !isText(name) || !isText(kind) || !isId(file) || !isText(fileName)) return;
      var s = document.currentScript;
      var table = s && s.parentNode && /^(TABLE|TBODY)$/.test(s.parentNode.tagName) ? s.parentNode : null;
      var row = element('tr');
      var cell = element('td');
      cell.appendChild(entityLink(n, name));
      row.appendChild(cell);
      row.appendChild(element('td', kind));
      cell = element('td');
      if (file) cell.appendChild(entityLink(file, fileName));
      row.appendChild(cell);
      if (table) table.appendChild(row);
      else insertHere(row, false);
      if (framed) post(realParent, 'iE', [n, name, kind, file, fileName]);
    },
    iF: function (next) {
      var link = framed ? null : pageLink('next page', next);
      if (link) insertHere(link, true);
      if (framed && isPage(next)) post(realParent, 'iF', [next]);
    },
    showThisIndex: function (form) {
      var values = fields(form);
      if (framed) {
        post(realParent, 'showThisIndex', [values]);
      } else {
        window.location.href = navRoot + 'index/fvIndex.html?index=' + encodeURIComponent(values.findA || '') +
                               '&letter=' + encodeURIComponent(values.search_string || '');
      }
    }
  };
  try {
    window.parent = carrier;  // a replaceable property: later scripts of this page see the carrier
  } catch (e) {
    // left as it is where a browser does not allow it
  }

  var marked = null;
  function markLine() {
    var line = window.location.hash.slice(1);
    if (marked) marked.style.backgroundColor = '';
    marked = null;
    if (!/^[0-9]{1,9}$/.test(line)) return;
    var anchor = document.getElementsByName(line)[0];
    if (anchor && anchor.parentNode && anchor.parentNode.tagName === 'DIV') {
      marked = anchor.parentNode;
      marked.style.backgroundColor = '#ffff99';
    }
  }

  function pageVariable(name) { return Object.prototype.hasOwnProperty.call(window, name) ? window[name] : undefined; }

  // An entity page's graphs and reports, listed below its tree.
  function entityLists() {
    var graphics = pageVariable('graphics'), reports = pageVariable('ioreports');
    var box = element('div', null, { 'class': 'fvLists', style: 'margin-top:8px; font-family:verdana,helvetica; font-size:10pt' });
    var add = function (label, list, action) {
      if (!Array.isArray(list) || !list.length) return;
      var line = element('div');
      line.appendChild(element('b', label));
      list.forEach(function (entry) {
        if (!entry || typeof entry !== 'object') return;
        line.appendChild(document.createTextNode(' '));
        line.appendChild(actionLink(String(entry.vname || entry.name || ''), function () { action(entry); }));
      });
      box.appendChild(line);
    };
    add('Graphics:', graphics, function (g) { ask('showGraphics', [parseInt(g.eid, 10), String(g.vname), String(g.file)]); });
    add('Reports:', reports, function (r) { ask('showReport', [String(r.file)]); });
    if (box.firstChild && document.body) document.body.appendChild(box);
  }

  function ask(call, args) {
    var spec = CALLS[call];
    for (var i = 0; i < spec.args.length; i++) if (!spec.args[i](args[i])) return;
    route(call, args, 0);
  }

  handlers.filterShow = function (name) {
    navigate(childFrame('fltrList'), navRoot + 'filters/' + encodeURIComponent(name));
  };
  handlers.filterStart = function (index) {
    var select = document.forms.form1 && document.forms.form1.filter;
    if (!select) return;
    if (index >= 0 && index < select.options.length) select.selectedIndex = index;
    Xroot.filterSelectorOnChange();
  };

  return {
    sname: '',
    firstId: -1,
    navRoot: navRoot,
    framed: framed,
    realParent: realParent,
    // Site calls; each returns nothing, as a javascript: link that returns a text replaces its page.
    ibLoad: function (n) { ask('ibLoad', [n]); },
    viewSource: function (file, line) { ask('viewSource', [file, line]); },
    showPage: function (name, text) { ask('showPage', [String(name), text ? String(text) : '']); },
    showIndex: function () { ask('showIndex', []); },
    filterFloat: function () { ask('filterFloat', []); },
    ibOnLoad: function () {
      entityLists();
      if (!framed) return;
      var n = pageVariable('id'), src = pageVariable('srcid'), line = pageVariable('srcline');
      if (isId(src) && src > 0) ask('viewSource', [src, isId(line) ? line : 0]);
      else if (pageVariable('kindname') === 'Directory' && isId(n)) ask('viewSource', [n, 0]);
      else ask('noSource', []);
    },
    sourceLoaded: function () {
      markLine();
      window.addEventListener('hashchange', markLine);
    },
    filterListOnLoad: function (p, first) {
      Xroot.firstId = isId(first) ? first : -1;
    },
    filterFramesOnLoad: function () {
      var start = parseInt(query('start'), 10);
      post(childFrame('fltrSelect'), 'filterStart', [isIndex(start) ? start : -1]);
    },
    filterSelectorOnChange: function () {
      var select = document.forms.form1 && document.forms.form1.filter;
      if (!select || select.selectedIndex < 0) return;
      // The option's value names the filter's page, with its URL escapes; an option without a value
      // names it by its text.
      var name = select.value;
      try {
        name = decodeURIComponent(name);
      } catch (e) {
        // a '%' that begins no escape stands for itself
      }
      if (!/\.html$/.test(name)) name += '.html';
      if (!isName(name)) return;
      if (framed) post(realParent, 'filterShow', [name]);
      else window.location.href = encodeURIComponent(name);
    },
    indexOnLoad: function () {
      navigate(childFrame('jdb'), navRoot + 'jdb.html');
      var start = window.startingFilterIndex;
      navigate(childFrame('filters'), navRoot + 'filters/frames.html' + (isIndex(start) ? '?start=' + start : ''));
      navigate(childFrame('view'), navRoot + 'fvMenuHelp.html');
    },
    indexOnUnload: function () {
      opened.forEach(function (w) {
        try {
          if (!w.closed) w.close();
        } catch (e) {
          // already gone
        }
      });
      opened = [];
    },
    // For the site's own pages (fvFuncs.js): serve a call that comes from a frame of this page,
    // send one to the real parent, build elements, read the page's query.
    serve: function (call, fn) {
      if (Object.prototype.hasOwnProperty.call(CALLS, call) && CALLS[call].from !== 'site') handlers[call] = fn;
    },
    tell: function (call, args) { if (framed) post(realParent, call, args); },
    frame: childFrame,
    navigate: navigate,
    element: element,
    entityLink: entityLink,
    actionLink: actionLink,
    query: query,
    isPage: isPage,
    isName: isName
  };
})();
