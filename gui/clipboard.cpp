// The clipboard through the toolkit, which keeps the data on behalf of the
// program; the HTML flavour is the fragment itself (no Windows offset header).
#include "gui/clipboard.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

void guiClipboardSetText(const char *text) {
  if (!text || !*text || !wxTheClipboard->Open()) return;
  wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text)));
  wxTheClipboard->Close();
}

void guiClipboardSetHtml(const char *fragment) {
  if (!fragment || !wxTheClipboard->Open()) return;
  auto *both = new wxDataObjectComposite;
  both->Add(new wxHTMLDataObject(wxString::FromUTF8(fragment)), true);
  both->Add(new wxTextDataObject(wxString::FromUTF8(fragment)));
  wxTheClipboard->SetData(both);
  wxTheClipboard->Close();
}
