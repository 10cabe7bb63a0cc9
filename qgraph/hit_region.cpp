// Hit regions and their list: the generic part that every interactive
// drawing shares; the view display and the script graphs add region kinds.
#include "qgraph/hit_region.h"

#include <utility>

#include "base/list.h"

// Keeps rectangles and hands a pointer event to the first one, counted from the front, that
// accepts it. The constructor sorts each pair of coordinates, so Hit can use plain comparisons,
// and a point on the border counts as inside. Where rectangles overlap, the end chosen in Add
// decides which one acts.
HitRegion::HitRegion(int mask_, int x1_, int y1_, int x2_, int y2_)
    : mask(mask_), x1(x1_), y1(y1_), x2(x2_), y2(y2_) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
}

HitRegion::~HitRegion() = default;

int HitRegion::Hit(int event, int x, int y) {
  return (event & mask) != 0 && x1 <= x && x <= x2 && y1 <= y && y <= y2;
}

namespace {
void deleteRegion(void *region) { delete static_cast<HitRegion *>(region); }
}  // namespace

RegionList::RegionList(Graph::Device *device_) : device(device_), regions(lsCBNew(deleteRegion)) {}

RegionList::~RegionList() { lsDestroy(regions); }

void RegionList::Add(HitRegion *region, int atFront) {
  if (region == nullptr) return;
  lsAdd(regions, atFront ? LS_FIRST : LS_LAST, region);
}

int RegionList::Dispatch(int event, int x, int y) {
  for (LsElement *e = regions->first; e != nullptr; e = e->next) {
    auto *region = static_cast<HitRegion *>(e->datum);
    if (region->Hit(event, x, y)) {
      // The walk ends with this region, so nothing of the list is read after the action returns.
      region->Action(device, event, x, y);
      return 1;
    }
  }
  return 0;
}

int RegionList::Count() const { return lsCount(regions); }

HitRegion *RegionList::At(int position) const {
  return position >= 1 ? static_cast<HitRegion *>(lsGetData(regions, position)) : nullptr;
}
