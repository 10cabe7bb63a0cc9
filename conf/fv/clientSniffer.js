// clientSniffer.js: loaded by the source-text search form (netSearch.html)
// in place of root.js.
//   is          the browser's family, which the form's key handling asks
//               (is.nav: events carry the key; else window.event does);
//   parent      the form's parent.checkFields() goes to the real parent as a
//               message with the form's field values, as root.js carries
//               the other pages' calls: on disk no frame may call into
//               another. Opened alone, the form has nothing to tell.

var is = (function () {
  var agent = navigator.userAgent;
  var ie = /MSIE |Trident\//.test(agent);
  return { ie: ie, nav: !ie, major: parseInt(navigator.appVersion, 10) || 0 };
})();

(function () {
  'use strict';
  var realParent = window.parent;
  var carrier = {
    checkFields: function () {
      var form = document.forms[0];
      if (realParent === window || !form) return;
      var values = {};
      for (var i = 0; i < form.elements.length && i < 20; i++) {
        var e = form.elements[i];
        if (!e.name || !/^[A-Za-z_][A-Za-z0-9_]{0,40}$/.test(e.name)) continue;
        if (e.type === 'checkbox') {
          if (e.checked) values[e.name] = 'on';
        } else if (e.type === 'text' || e.type === 'hidden') {
          values[e.name] = String(e.value).slice(0, 4096);
        }
      }
      realParent.postMessage({ fvCall: 'checkFields', args: [values], hops: 0 }, '*');
    }
  };
  try {
    window.parent = carrier;
  } catch (e) {
    // left as it is where a browser does not allow it
  }
})();
