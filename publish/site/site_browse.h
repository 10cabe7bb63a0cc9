// What the site's pages take from the information browser: each entity's
// information tree and the entity filters of the open database. Reached
// through a table so that tests hand in trees and filters made by hand; the
// fields themselves are read through the browser's own field operations.
#pragma once

struct BrowserFilter;
struct InfoField;
struct InfoView;
struct QdbEntity;

struct SiteBrowseServices {
  InfoView *(*view)(QdbEntity *entity);                       // null: no tree for it
  void (*viewFields)(InfoView *view, InfoField ***fields);    // null-terminated root fields
  void (*viewDestroy)(InfoView *view);
  void (*filters)(BrowserFilter ***filters, int *count);      // of the open database's languages
};
void siteBrowseServicesSet(const SiteBrowseServices *services);  // null: the browser's own
const SiteBrowseServices &siteBrowse();
