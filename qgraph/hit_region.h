// Hit regions: rectangles of a drawing, in drawing units, that answer pointer
// events. A device keeps the region list of its last drawing and hands it the
// events; the first region that answers runs its action.
#pragma once

struct LsList;
namespace Graph {
class Device;
}

enum { HIT_MOVE = 1, HIT_HOVER = 2, HIT_MENU = 4, HIT_DOUBLE = 8 };  // event bits

class HitRegion {
 public:
  HitRegion(int mask, int x1, int y1, int x2, int y2);  // each pair put in ascending order
  virtual int Hit(int event, int x, int y);  // 1 when the event is in the mask and the point inside
  virtual ~HitRegion();
  virtual void Action(Graph::Device *device, int event, int x, int y) = 0;

  int mask;
  int x1, y1, x2, y2;
};

class RegionList {
 public:
  explicit RegionList(Graph::Device *device);  // the device is not owned
  ~RegionList();
  RegionList(const RegionList &) = delete;
  RegionList &operator=(const RegionList &) = delete;
  void Add(HitRegion *region, int atFront);  // takes the region over
  int Dispatch(int event, int x, int y);     // 1 when a region answered and acted
  int Count() const;
  HitRegion *At(int position) const;  // from 1 at the front; null outside the list

 private:
  Graph::Device *device;
  LsList *regions;
};
