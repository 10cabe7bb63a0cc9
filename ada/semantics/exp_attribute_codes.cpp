// The attribute module's codes as exp codes, one row per code and one column per action that
// evaluates attributes: the code set, whether the attribute's text is the error text, and whether
// the attribute module's code is cleared. Kept as data so that every action reads one table.
#include "ada/resolve/adaatt.h"
#include "ada/semantics/sem_internal.h"

namespace {

struct Cell {
  int16_t code;  // 0: no error
  bool named;    // the attribute's text as error text, else empty
  bool cleared;  // the attribute module's code cleared
};

struct Row {
  int16_t low, high;  // the attribute module's codes; 0, 0 for every other code (the last row)
  Cell cells[5];      // by ExpAttrAction
};

constexpr Cell N(int16_t code) { return {code, true, true}; }
constexpr Cell E(int16_t code) { return {code, false, true}; }
constexpr Cell Kept(int16_t code) { return {code, false, false}; }

// Columns: expNameAttr, expAttr, exp_NameIdxedCmponAttr, exp_NameSelectedCmponAttr, primaries and ranges.
constexpr Row rows[] = {
    {101, 101, {N(147), N(147), N(147), N(147), N(147)}},
    {102, 102, {Kept(187), N(145), E(145), N(145), N(145)}},
    {103, 103, {N(144), N(144), N(144), N(144), N(144)}},
    {105, 105, {E(0), E(187), Kept(187), Kept(187), E(187)}},
    {106, 106, {E(115), E(115), E(115), E(115), E(115)}},
    {107, 107, {E(149), E(149), E(149), E(149), E(149)}},
    {114, 114, {E(149), E(149), E(149), E(149), E(149)}},
    {108, 108, {E(141), E(141), E(141), E(141), E(141)}},
    {109, 109, {E(150), E(150), E(150), E(150), E(150)}},
    {115, 116, {E(177), E(177), E(177), E(177), E(177)}},
    {117, 117, {E(178), E(178), E(178), E(178), E(178)}},
    {118, 118, {E(179), E(179), E(179), E(187), E(179)}},
    {0, 0, {Kept(187), E(187), Kept(187), Kept(187), E(187)}},
};

const Cell &cellOf(ExpAttrAction action, int code) {
  for (const Row &row : rows)
    if ((code >= row.low && code <= row.high) || row.low == 0) return row.cells[action];
  return rows[0].cells[action];  // not reached: the last row takes every code
}

}  // namespace

int exp_AttrErrTake(ExpAttrAction action, const char *attributeText) {
  const Cell &cell = cellOf(action, adaattErrCode());
  if (cell.cleared) adaattErrClear();
  return exp_ErrSet(cell.code, cell.named && attributeText ? attributeText : "");
}
