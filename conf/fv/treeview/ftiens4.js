// ftiens4.js: the tree view of the entity and folder pages.
//
// A page builds its tree with gFld (a folder), gLnk (a leaf), insFld and
// insDoc (hang a node below a folder), names the root foldersTree, and calls
// initializeDocument() where the tree is to stand. The page's settings:
//   USETEXTLINKS   1: a node's label links to the node's own address, if any
//   STARTALLOPEN   1: every folder starts open, else only the root
//   PERSERVESTATE  1: folders keep their open state while the browser window
//                  lives (keyed by foldersTree.treeID and each node's xID)
//   USEICONS       1: folder and document icons beside the labels
//   HIGHLIGHT      1: a clicked row stays marked
//   ICONPATH       the folder of the tree's images
// A label is the page's own HTML (its texts already escaped by the writer).

function gFld(description, hreference) {
  return { isFolder: true, desc: String(description), href: hreference || '', children: [], isOpen: false };
}

function gLnk(optionFlags, description, linkData) {
  return { isFolder: false, desc: String(description), href: linkData || '', target: optionFlags || '' };
}

function insFld(parentFolder, childFolder) {
  parentFolder.children.push(childFolder);
  return childFolder;
}

function insDoc(parentFolder, document_) {
  parentFolder.children.push(document_);
  return document_;
}

var ftiens = (function () {
  'use strict';

  function setting(name, fallback) {
    return typeof window[name] === 'undefined' ? fallback : window[name];
  }

  function image(name) {
    var img = document.createElement('img');
    img.src = String(setting('ICONPATH', '')) + name;
    img.width = 16;
    img.height = 22;
    img.alt = '';
    img.style.verticalAlign = 'middle';
    img.style.border = '0';
    return img;
  }

  function stateKey(root) { return 'fvTree:' + (root.treeID || '') + ':' + window.location.pathname; }

  function loadState(root) {
    if (!setting('PERSERVESTATE', 0) || !window.treeBrowser || !treeBrowser.storage) return null;
    try {
      var saved = JSON.parse(treeBrowser.storage.getItem(stateKey(root)) || 'null');
      return Array.isArray(saved) ? saved : null;
    } catch (e) {
      return null;
    }
  }

  function saveState(root) {
    if (!setting('PERSERVESTATE', 0) || !window.treeBrowser || !treeBrowser.storage) return;
    var open = [];
    (function walk(node) {
      if (!node.isFolder) return;
      if (node.isOpen && node.xID) open.push(String(node.xID));
      node.children.forEach(walk);
    })(root);
    try {
      treeBrowser.storage.setItem(stateKey(root), JSON.stringify(open));
    } catch (e) {
      // a full or refused store: the state is simply not kept
    }
  }

  var highlighted = null;

  function label(node) {
    var span = document.createElement('span');
    span.innerHTML = node.desc;
    if (setting('USETEXTLINKS', 0) && node.href) {
      var a = document.createElement('a');
      a.href = node.href;
      a.appendChild(span);
      span = a;
    }
    return span;
  }

  // One row: the lines of the levels above (vertical where that level goes on), the junction
  // (with a box that opens and closes a folder that has children), the icon and the label.
  function row(node, root, lines, isLast, isRoot) {
    var div = document.createElement('div');
    div.style.whiteSpace = 'nowrap';
    div.style.fontFamily = 'verdana,helvetica';
    div.style.fontSize = '10pt';
    lines.forEach(function (goesOn) { div.appendChild(image(goesOn ? 'ftv2vertline.gif' : 'ftv2blank.gif')); });
    var junction = null, icon = null;
    var hasChildren = node.isFolder && node.children.length > 0;
    if (!isRoot) {
      junction = image(hasChildren ? (isLast ? 'ftv2plastnode.gif' : 'ftv2pnode.gif')
                                   : (isLast ? 'ftv2lastnode.gif' : 'ftv2node.gif'));
      div.appendChild(junction);
    }
    if (setting('USEICONS', 0)) {
      icon = image(node.isFolder ? 'ftv2folderclosed.gif' : 'ftv2doc.gif');
      div.appendChild(icon);
    }
    div.appendChild(document.createTextNode(' '));
    div.appendChild(label(node));
    if (setting('HIGHLIGHT', 0)) {
      div.addEventListener('click', function () {
        if (highlighted) highlighted.style.backgroundColor = '';
        highlighted = div;
        div.style.backgroundColor = '#e0e0ff';
      });
    }
    return { div: div, junction: junction, icon: icon, isLast: isLast };
  }

  function build(node, root, container, lines, isLast, isRoot) {
    var r = row(node, root, lines, isLast, isRoot);
    container.appendChild(r.div);
    if (!node.isFolder) return;
    var children = document.createElement('div');
    container.appendChild(children);
    var below = isRoot ? [] : lines.concat([!isLast]);
    node.children.forEach(function (child, i) {
      build(child, root, children, below, i === node.children.length - 1, false);
    });
    var show = function () {
      var open = isRoot || node.isOpen;
      children.style.display = open ? '' : 'none';
      if (r.junction && node.children.length) {
        r.junction.src = String(setting('ICONPATH', '')) +
                         (open ? (r.isLast ? 'ftv2mlastnode.gif' : 'ftv2mnode.gif')
                               : (r.isLast ? 'ftv2plastnode.gif' : 'ftv2pnode.gif'));
      }
      if (r.icon) r.icon.src = String(setting('ICONPATH', '')) + (open ? 'ftv2folderopen.gif' : 'ftv2folderclosed.gif');
    };
    if (r.junction && node.children.length) {
      r.junction.style.cursor = 'pointer';
      r.junction.addEventListener('click', function (event) {
        event.stopPropagation();
        node.isOpen = !node.isOpen;
        show();
        saveState(root);
      });
    }
    show();
  }

  function draw() {
    if (typeof foldersTree === 'undefined' || !foldersTree || !foldersTree.isFolder) return;
    var where = document.currentScript;
    if (!window.treeBrowser || !treeBrowser.dom) {
      if (where && where.parentNode) {
        where.parentNode.insertBefore(document.createTextNode('This browser cannot show the tree.'), where);
      }
      return;
    }
    var root = foldersTree;
    var saved = loadState(root);
    (function open(node) {
      if (!node.isFolder) return;
      node.isOpen = saved ? saved.indexOf(String(node.xID)) >= 0 : !!setting('STARTALLOPEN', 0);
      node.children.forEach(open);
    })(root);
    root.isOpen = true;
    var container = document.createElement('div');
    container.className = 'fvTree';
    build(root, root, container, [], true, true);
    if (where && where.parentNode) where.parentNode.insertBefore(container, where.nextSibling);
    else if (document.body) document.body.appendChild(container);
  }

  return { draw: draw };
})();

function initializeDocument() {
  ftiens.draw();
}
