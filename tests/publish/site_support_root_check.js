// Checks of the site's root.js and tree view, run by node on a small model of
// a browser: windows with frames, locations that record where they are sent,
// postMessage that records what it carries, and elements that keep their
// text. Each case prints "ok <name>" or "FAIL <name>: <why>"; the exit status
// is the number of failures.
//   node site_support_root_check.js <root.js> <ua.js> <ftiens4.js> <clientSniffer.js>
'use strict';

const fs = require('fs');
const vm = require('vm');

const [rootJs, uaJs, ftiensJs, snifferJs] = process.argv.slice(2, 6).map((p) => fs.readFileSync(p, 'utf8'));
const NAV = 'file:///site/nav/';

class Element {
  constructor(tag) {
    this.tagName = tag.toUpperCase();
    this.children = [];
    this.attributes = {};
    this.style = {};
    this.listeners = {};
    this.parentNode = null;
    this.text = '';
  }
  set textContent(t) {
    this.children = [];
    this.text = String(t);
  }
  get textContent() { return this.text + this.children.map((c) => c.textContent).join(''); }
  set innerHTML(h) { this.html = String(h); }
  setAttribute(name, value) {
    this.attributes[name] = String(value);
    if (name === 'href' || name === 'src') this[name] = String(value);
  }
  appendChild(c) { return this.insertBefore(c, null); }
  insertBefore(c, ref) {
    c.parentNode = this;
    const i = ref ? this.children.indexOf(ref) : -1;
    if (i < 0) this.children.push(c);
    else this.children.splice(i, 0, c);
    return c;
  }
  get nextSibling() {
    const siblings = this.parentNode ? this.parentNode.children : [];
    return siblings[siblings.indexOf(this) + 1] || null;
  }
  addEventListener(type, f) { (this.listeners[type] = this.listeners[type] || []).push(f); }
  // Every element below this one, depth first.
  all() { return this.children.flatMap((c) => (c instanceof Element ? [c, ...c.all()] : [])); }
}

// A window showing the page at url, below parent (a frame named name) or at the top.
function makeWindow(url, parent, name) {
  const w = { listeners: {}, posted: [], navigations: [], frameElements: [], length: 0, opened: [] };
  w.window = w;
  w.self = w;
  w.parent = parent || w;
  w.top = parent ? parent.top : w;
  w.opener = null;
  w.closed = false;
  let href = url;
  w.location = {
    get href() { return href; },
    set href(v) { w.navigations.push(String(v)); },
    get protocol() { return href.slice(0, href.indexOf(':') + 1); },
    get origin() { return 'null'; },
    get search() { const m = /\?[^#]*/.exec(href); return m ? m[0] : ''; },
    get hash() { const m = /#.*/.exec(href); return m ? m[0] : ''; },
    get pathname() { return href.replace(/^file:\/\//, '').replace(/[?#].*/, ''); },
    setHash(h) { href = href.replace(/#.*/, '') + h; }
  };
  w.addEventListener = (type, f) => (w.listeners[type] = w.listeners[type] || []).push(f);
  w.postMessage = (data, target) => w.posted.push({ data, target });
  w.open = (u) => {
    const opened = makeWindow(new URL(u, href).href);
    opened.opener = w;
    w.opened.push(opened);
    return opened;
  };
  const body = new Element('body');
  w.document = {
    body,
    forms: {},
    currentScript: null,
    title: '',
    getElementsByName: (n) => w.frameElements.filter((f) => f.name === n)
                                             .concat(body.all().filter((e) => e.attributes.name === n)),
    getElementById: (i) => body.all().find((e) => e.attributes.id === i) || null,
    createElement: (tag) => new Element(tag),
    createTextNode: (t) => ({ nodeType: 3, textContent: String(t) })
  };
  w.navigator = { userAgent: 'Mozilla/5.0 Chrome/120', appVersion: '5.0' };
  w.setTimeout = () => 0;
  vm.createContext(w);
  if (parent) {
    parent[parent.length] = w;
    parent.length++;
    parent.frameElements.push({ tagName: 'FRAME', name, contentWindow: w });
  }
  return w;
}

function load(w, source, src) {
  w.document.currentScript = { src, parentNode: null };
  vm.runInContext(source, w, { filename: src });
  w.document.currentScript = null;
}

// Pages in the folders below nav load it as ../root.js: it lies in nav in any case.
function loadRoot(w) { load(w, rootJs, NAV + 'root.js'); }

// A message as the browser hands it over: a copy made in the receiver's own realm.
function deliver(w, data, source, origin) {
  const copy = vm.runInContext('JSON.parse', w)(JSON.stringify(data));
  (w.listeners.message || []).forEach((f) => f({ data: copy, source, origin: origin === undefined ? 'null' : origin }));
}

function call(name, args) { return { fvCall: name, args, hops: 0 }; }

// The site's frameset with its four frames.
function frameset() {
  const top = makeWindow(NAV + 'index.html');
  for (const name of ['jdb', 'filters', 'info', 'view']) makeWindow(NAV + 'blank.html', top, name);
  loadRoot(top);
  const frame = (n) => top.frameElements.find((f) => f.name === n).contentWindow;
  return { top, frame };
}

let failures = 0;
function check(name, test) {
  try {
    test();
    console.log('ok ' + name);
  } catch (e) {
    failures++;
    console.log('FAIL ' + name + ': ' + (e && e.stack ? e.stack : e));
  }
}
function equal(actual, expected, what) {
  const a = JSON.stringify(actual), e = JSON.stringify(expected);
  if (a !== e) throw new Error((what || 'value') + ': ' + a + ', expected ' + e);
}

check('the frameset loads an entity page into its info frame for one of its frames', () => {
  const { top, frame } = frameset();
  deliver(top, call('ibLoad', [1234]), frame('info'));
  equal(frame('info').navigations, [NAV + 'html1/ib1234.html']);
});

check('a source line goes to the view frame, a directory contents page without a line', () => {
  const { top, frame } = frameset();
  deliver(top, call('viewSource', [5, 12]), frame('jdb'));
  deliver(top, call('viewSource', [2001, 0]), frame('info'));
  deliver(top, call('noSource', []), frame('info'));
  equal(frame('view').navigations, [NAV + 'html0/s5.html#12', NAV + 'html2/s2001.html', NAV + 'fvNoSrc.html']);
});

check('calls from a frame of a frame are served too', () => {
  const { top, frame } = frameset();
  const list = makeWindow(NAV + 'filters/x.html', frame('filters'), 'fltrList');
  deliver(top, call('ibLoad', [7]), list);
  equal(frame('info').navigations, [NAV + 'html0/ib7.html']);
});

check('messages from other windows, other origins or in other shapes are dropped', () => {
  const { top, frame } = frameset();
  const stranger = makeWindow('file:///elsewhere/page.html');
  const info = frame('info');
  deliver(top, call('ibLoad', [7]), stranger);
  deliver(top, call('ibLoad', [7]), info, 'http://example.org');
  deliver(top, call('ibLoad', [7]), null);
  const bad = [
    call('ibLoad', ['7']), call('ibLoad', [7.5]), call('ibLoad', [-1]), call('ibLoad', [7, 8]), call('ibLoad', []),
    call('ibLoad', [2147483648]), call('eval', ['1']), call('constructor', [7]), call('__proto__', [7]),
    call('toString', []), { fvCall: 'ibLoad', args: [7], hops: 99 }, { fvCall: 'ibLoad', args: [7] },
    { fvCall: 'ibLoad', args: { 0: 7, length: 1 }, hops: 0 }, 'ibLoad(7)', null, [7],
    call('viewSource', [5, '1;alert(1)']), call('showPage', ['javascript:alert(1)', '']),
    call('showPage', ['toString', '']), call('showReport', ['../../etc/passwd']),
    call('showReport', ['io0/io5.html#x']), call('showGraphics', [5, 'Calls', '../secret.png']),
    call('showGraphics', [5, 'Calls', '.hidden']), call('iE', [1, 'a', 'b', 0, ''])
  ];
  for (const data of bad) deliver(top, data, info);
  equal(info.navigations, [], 'info');
  equal(frame('view').navigations, [], 'view');
  equal(top.navigations, [], 'top');
});

check('pages of the right column: by name, reports and graphs in their folders', () => {
  const { top, frame } = frameset();
  deliver(top, call('showPage', ['help', '']), frame('jdb'));
  deliver(top, call('showPage', ['find', 'a&b <c>']), frame('jdb'));
  deliver(top, call('showReport', ['io1/io1500.html']), frame('info'));
  deliver(top, call('showGraphics', [5, 'Call Tree', 'e5.CallTree.png']), frame('info'));
  equal(frame('view').navigations, [
    NAV + 'fvMenuHelp.html', NAV + 'fvLocalSearch.html?q=a%26b%20%3Cc%3E', NAV + '../ioreports/io1/io1500.html',
    NAV + 'graphics/fvGraphics.html?e=5&v=Call%20Tree&f=e5.CallTree.png'
  ]);
});

check('the frameset fills its frames when it has loaded, and closes the windows it opened', () => {
  const { top, frame } = frameset();
  top.startingFilterIndex = 2;
  top.Xroot.indexOnLoad();
  equal(frame('jdb').navigations, [NAV + 'jdb.html']);
  equal(frame('filters').navigations, [NAV + 'filters/frames.html?start=2']);
  equal(frame('view').navigations, [NAV + 'fvMenuHelp.html']);
  deliver(top, call('showIndex', []), frame('jdb'));
  equal(top.opened.length, 1, 'windows opened');
  let closed = false;
  top.opened[0].close = () => { closed = true; };
  top.Xroot.indexOnUnload();
  equal(closed, true, 'index window closed');
});

check('an index window passes site calls to the window that opened it, which accepts them', () => {
  const { top, frame } = frameset();
  top.indexWindowWidth = 600;
  top.indexWindowHeight = 800;
  deliver(top, call('showIndex', []), frame('jdb'));
  const indexWindow = top.opened[0];
  equal(indexWindow.location.href, NAV + 'index/fvIndex.html');
  loadRoot(indexWindow);
  const letters = makeWindow(NAV + 'index/fullindex_a.html', indexWindow, 'index');
  loadRoot(letters);
  deliver(indexWindow, call('ibLoad', [42]), letters);
  equal(indexWindow.posted.length, 0, 'posted to itself');
  equal(top.posted.length, 1, 'posted to the opener');
  equal(top.posted[0].data, { fvCall: 'ibLoad', args: [42], hops: 1 });
  deliver(top, top.posted[0].data, indexWindow);
  equal(frame('info').navigations, [NAV + 'html0/ib42.html']);
  deliver(top, call('ibLoad', [43]), makeWindow(NAV + 'index/fvIndex.html'));
  equal(frame('info').navigations.length, 1, 'a window the frameset did not open');
});

check('a page in a frame sends its site calls to the top window as plain data', () => {
  const { top, frame } = frameset();
  const page = frame('info');
  loadRoot(page);
  page.Xroot.ibLoad(9);
  page.Xroot.viewSource(3, 4);
  page.Xroot.ibLoad('9');  // not a number: nothing is sent
  equal(top.posted.map((p) => [p.data, p.target]),
        [[{ fvCall: 'ibLoad', args: [9], hops: 1 }, '*'], [{ fvCall: 'viewSource', args: [3, 4], hops: 1 }, '*']]);
  equal(page.Xroot.ibLoad(1), undefined, 'the value of a javascript: link');
});

check('a page opened alone serves its calls itself', () => {
  const page = makeWindow(NAV + 'html0/ib5.html');
  loadRoot(page);
  page.Xroot.ibLoad(6);
  page.Xroot.viewSource(7, 8);
  equal(page.navigations, [NAV + 'infoFrames.html?id=6', NAV + 'srcFrames.html?id=7&line=8']);
});

check('an entity page opened in a frame shows its source; alone it stays', () => {
  const { top, frame } = frameset();
  const page = frame('info');
  loadRoot(page);
  vm.runInContext('var id = 5; var srcid = 3; var srcline = 17; var kindname = "Function";', page);
  page.Xroot.ibOnLoad(page);
  equal(top.posted.map((p) => p.data), [{ fvCall: 'viewSource', args: [3, 17], hops: 1 }]);
  const alone = makeWindow(NAV + 'html0/ib5.html');
  loadRoot(alone);
  vm.runInContext('var id = 5; var srcid = 3; var srcline = 17;', alone);
  alone.Xroot.ibOnLoad(alone);
  equal(alone.navigations, [], 'alone');
});

check('index rows are shown as text, carried to the real parent and not run', () => {
  const indexWindow = makeWindow(NAV + 'index/fvIndex.html');
  const page = makeWindow(NAV + 'index/fullindex_non.html', indexWindow, 'index');
  loadRoot(page);
  const table = new Element('table');
  const script = new Element('script');
  table.appendChild(script);
  page.document.currentScript = script;
  vm.runInContext("parent.iE(12,'<b id=pwn>x</b>','Function',3,'a&b.c'); parent.iE('1);alert(1','x','y',0,'');", page);
  equal(table.children.length, 2, 'one row and the script');
  const row = table.children[1];
  equal(row.textContent, '<b id=pwn>x</b>Functiona&b.c');
  equal(row.all().some((e) => e.html !== undefined), false, 'no markup set');
  equal(row.all().filter((e) => e.tagName === 'A').map((a) => a.href),
        ['javascript:Xroot.ibLoad(12);', 'javascript:Xroot.ibLoad(3);']);
  equal(indexWindow.posted.map((p) => p.data),
        [{ fvCall: 'iE', args: [12, '<b id=pwn>x</b>', 'Function', 3, 'a&b.c'], hops: 0 }]);
});

check('the index window serves its frames\' index calls and search form', () => {
  const indexWindow = makeWindow(NAV + 'index/fvIndex.html');
  const search = makeWindow(NAV + 'index/fvIndexSearch.html', indexWindow, 'search');
  const toc = makeWindow(NAV + 'blank.html', indexWindow, 'toc');
  const index = makeWindow(NAV + 'blank.html', indexWindow, 'index');
  loadRoot(indexWindow);
  const seen = [];
  indexWindow.Xroot.serve('showThisIndex', (values) => seen.push(values));
  indexWindow.Xroot.serve('ibLoad', () => seen.push('site calls are not served by a page'));
  loadRoot(search);
  vm.runInContext("parent.showThisIndex({elements: [{name: 'findA', value: 'funcindex'}," +
                  " {name: 'search_string', value: 'q'}, {name: 'search', type: 'button', value: 'Search Index'}]})", search);
  equal(indexWindow.posted[0].data, { fvCall: 'showThisIndex', args: [{ findA: 'funcindex', search_string: 'q' }], hops: 0 });
  deliver(indexWindow, indexWindow.posted[0].data, search);
  deliver(indexWindow, indexWindow.posted[0].data, makeWindow(NAV + 'index/fvIndexSearch.html'));
  deliver(indexWindow, call('showThisIndex', [{ findA: 'x', 'a-b': 'y' }]), search);
  deliver(indexWindow, call('showThisIndex', [{ findA: 7 }]), search);
  equal(seen, [{ findA: 'funcindex', search_string: 'q' }]);
  equal([toc.navigations, index.navigations], [[], []]);
});

check('filters: the list frame shows the chosen filter page from the filters folder only', () => {
  const frames = makeWindow(NAV + 'filters/frames.html?start=2', makeWindow(NAV + 'index.html'), 'filters');
  const select = makeWindow(NAV + 'filters/select.html', frames, 'fltrSelect');
  const list = makeWindow(NAV + '../blank.html', frames, 'fltrList');
  loadRoot(frames);
  loadRoot(select);
  frames.Xroot.filterFramesOnLoad(frames);
  equal(select.posted.map((p) => p.data), [{ fvCall: 'filterStart', args: [2], hops: 0 }]);
  const options = [{ value: 'All entities' }, { value: 'Functions.html' }, { value: 'a&b' }];
  const filter = { options, selectedIndex: 1, get value() { return options[this.selectedIndex].value; } };
  select.document.forms.form1 = { filter };
  deliver(select, select.posted[0].data, frames);
  equal(filter.selectedIndex, 2, 'the starting filter');
  equal(frames.posted.map((p) => p.data), [{ fvCall: 'filterShow', args: ['a&b.html'], hops: 0 }]);
  deliver(frames, frames.posted[0].data, select);
  for (const name of ['../x.html', 'a/b.html', '.hidden.html', '..', 'x\\y.html'])
    deliver(frames, call('filterShow', [name]), select);
  deliver(frames, call('filterShow', ['All entities.html']), makeWindow(NAV + 'filters/select.html'));
  filter.selectedIndex = 0;
  select.Xroot.filterSelectorOnChange(select.parent);
  options.push({ value: 'It%27s%20100%25.html' }, { value: '50%.html' }, { value: '%2E%2E%2Fx.html' });
  for (filter.selectedIndex = 3; filter.selectedIndex < options.length; filter.selectedIndex++)
    select.Xroot.filterSelectorOnChange(select.parent);
  equal(frames.posted.slice(1).map((p) => p.data.args[0]), ['All entities.html', "It's 100%.html", '50%.html']);
  for (const p of frames.posted.slice(1)) deliver(frames, p.data, select);
  equal(list.navigations, [NAV + 'filters/a%26b.html', NAV + 'filters/All%20entities.html',
                           NAV + "filters/It's%20100%25.html", NAV + 'filters/50%25.html']);
});

check('the tree view builds rows from the page\'s nodes and opens and closes folders', () => {
  const page = makeWindow(NAV + 'html0/ib5.html');
  load(page, uaJs, 'file:///site/treeview/ua.js');
  load(page, ftiensJs, 'file:///site/treeview/ftiens4.js');
  vm.runInContext("USEICONS = 1; STARTALLOPEN = 0; ICONPATH = '../../treeview/';" +
                  "foldersTree = gFld('<b>f</b>', ''); foldersTree.treeID = '5'; foldersTree.xID = 'X0';" +
                  "var a = insFld(foldersTree, gFld('A', '')); a.xID = 'X1';" +
                  "insDoc(a, gLnk('S', 'a1', '')); insDoc(foldersTree, gLnk('S', 'B', ''));", page);
  const script = new Element('script');
  page.document.body.appendChild(script);
  page.document.currentScript = script;
  vm.runInContext('initializeDocument();', page);
  const tree = page.document.body.children[1];
  const labels = tree.all().filter((e) => e.html !== undefined).map((e) => e.html);
  equal(labels, ['<b>f</b>', 'A', 'a1', 'B']);
  const images = tree.all().filter((e) => e.tagName === 'IMG').map((e) => e.src.replace('../../treeview/', ''));
  equal(images, ['ftv2folderopen.gif', 'ftv2pnode.gif', 'ftv2folderclosed.gif', 'ftv2vertline.gif', 'ftv2lastnode.gif',
                 'ftv2doc.gif', 'ftv2lastnode.gif', 'ftv2doc.gif']);
  const toggle = tree.all().find((e) => e.tagName === 'IMG' && /pnode/.test(e.src));
  const folderChildren = tree.children[1].children[1];
  equal(folderChildren.style.display, 'none', 'closed at the start');
  toggle.listeners.click[0]({ stopPropagation() {} });
  equal(folderChildren.style.display, '', 'opened');
  equal(toggle.src, '../../treeview/ftv2mnode.gif');
});

check('the search form sends its check to the real parent with the field values', () => {
  const parent = makeWindow(NAV + 'fvNetSearch.html');
  const form = makeWindow(NAV + 'netSearch.html', parent, 'netSearch');
  form.document.forms[0] = { elements: [
    { name: 'searchstring', type: 'text', value: '$(touch x)' }, { name: 'matchcase', type: 'checkbox', checked: true },
    { name: 'publishdir', type: 'hidden', value: '' }, { type: 'submit', value: 'Search' }
  ] };
  load(form, snifferJs, NAV + 'clientSniffer.js');
  vm.runInContext('parent.checkFields(); if (!is.nav) throw new Error("is.nav");', form);
  equal(parent.posted.map((p) => [p.data, p.target]), [[{ fvCall: 'checkFields',
        args: [{ searchstring: '$(touch x)', matchcase: 'on', publishdir: '' }], hops: 0 }, '*']]);
  const alone = makeWindow(NAV + 'netSearch.html');
  load(alone, snifferJs, NAV + 'clientSniffer.js');
  vm.runInContext('parent.checkFields();', alone);
  equal(alone.posted, []);
});

process.exitCode = failures;
