// The property keys of the views: every property a view file may define,
// with its value type, enumeration values, default and alternate name.
#include "qgraph/view_properties.h"

namespace {

// Holds the constant table that describes the view properties and hands it out through
// propertyKeyRows. The small arrays tie the words of an enumeration to numbers, and the macros
// below fill the columns of a row in one fixed order, so that a table entry states just what is
// particular to it. Nothing here changes at run time or looks a key up; callers get a pointer to
// the rows and their count.
const PropertyEnumValue kArrow[] = {{"Single", 1}, {"SolidSingle", 2}};
// The numbers, not the places in the array, are the values: the default 3 of "ArrowDir" means
// Down.
const PropertyEnumValue kArrowDir[] = {{"Up", 1}, {"Right", 2}, {"Down", 3}, {"Left", 4}};
const PropertyEnumValue kArrows[] = {{"None", 0}, {"One", 1}, {"Many", 2}};
const PropertyEnumValue kDirection[] = {{"In", 1}, {"Out", 2}};
// Shared by the yes-or-no keys, such as "Main" and "Sort", so a change here reaches each of them.
const PropertyEnumValue kBoolean[] = {{"False", 0}, {"True", 1}};
// Two words share the value 2, so the number alone does not tell which of them was written. The
// array has four words for three values.
const PropertyEnumValue kLayout[] = {{"Crossing", 1}, {"NonCrossing", 2}, {"HorizNonCrossing", 2}, {"VertNonCrossing", 3}};
const PropertyEnumValue kLongPolicy[] = {{"Wrap", 1}, {"Truncate", 2}};
const PropertyEnumValue kOrientation[] = {{"BottomToTop", 1}, {"LeftToRight", 2}, {"RightToLeft", 3}, {"TopToBottom", 4}};
const PropertyEnumValue kPosition[] = {{"InsideLine", 1}, {"OnLine", 2}, {"OverLine", 3}};
// The values have gaps: 2 and 4 have no word here. The array has six elements although its highest
// value is 7, so a value must not be used as an index.
const PropertyEnumValue kShape[] = {{"None", 0},          {"Hexagon", 1},   {"Octagon", 3},
                                    {"Oval", 5},          {"Parallelogram", 6}, {"Rectangle", 7}};
const PropertyEnumValue kSize[] = {{"Single", 1}, {"Double", 2}};
const PropertyEnumValue kStyle[] = {{"Dashed", 1}, {"Dotted", 2}, {"Solid", 3}};

// The columns are name, type, alternate name, whether a default is given, number default, text
// default, enumeration words and their count. The default is a number from the array, so 7 for
// "Shape" means Rectangle. The count comes from sizeof, which needs the array itself and not a
// pointer to it: kLayout gives 4.
#define ENUM(name, values, def) {name, PROP_ENUM, nullptr, 1, def, nullptr, values, int(sizeof values / sizeof values[0])}
// The 1 in the fourth column sets a default of 0, as "MaxLevel" has, apart from no default at all.
#define INT(name, def) {name, PROP_INTEGER, nullptr, 1, def, nullptr, nullptr, 0}
// The default is text, either a colour name or six hexadecimal digits, and so sits in the text
// column while the number column stays 0.
#define COLOR(name, def) {name, PROP_COLOR, nullptr, 1, 0, def, nullptr, 0}
// Marks the key as having no default; a text key with one uses the next macro.
#define TEXT(name) {name, PROP_TEXT, nullptr, 0, 0, nullptr, nullptr, 0}
#define TEXT_DEFAULT(name, def) {name, PROP_TEXT, nullptr, 1, 0, def, nullptr, 0}
// For keys without a default, with an optional alternate that names another row. Alternates can
// form a chain: "MainEntity" leads to "StartEntity", that to "Entity", and there it ends with
// null. Each alternate used below has the same value type as the key that names it, which a new
// row should keep to.
#define TYPED(name, type, alternate) {name, type, alternate, 0, 0, nullptr, nullptr, 0}

// Rows are grouped by value type and not sorted by name, so a search by name cannot rely on their
// order. "Orientation" is written out because it has enumeration words but no default, which no
// macro covers; its count of 4 is typed by hand and must follow kOrientation.
const PropertyKeyRow kKeys[] = {
    // Enumerations.
    ENUM("Arrow", kArrow, 2),
    ENUM("ArrowDir", kArrowDir, 3),
    ENUM("Arrows", kArrows, 2),
    ENUM("Direction", kDirection, 2),
    ENUM("GlobalDesign", kBoolean, 0),
    ENUM("Layout", kLayout, 1),
    ENUM("Main", kBoolean, 1),
    ENUM("NameLongpolicy", kLongPolicy, 1),
    {"Orientation", PROP_ENUM, nullptr, 0, 0, nullptr, kOrientation, 4},
    ENUM("Position", kPosition, 2),
    ENUM("Shape", kShape, 7),
    ENUM("Size", kSize, 1),
    ENUM("Slash", kBoolean, 0),
    ENUM("Sort", kBoolean, 0),
    ENUM("Style", kStyle, 3),
    ENUM("VirtualCall", kBoolean, 0),
    ENUM("VirtualCallby", kBoolean, 0),
    ENUM("VirtualCallShape", kShape, 0),
    // Integers.
    INT("DrawArrowLength", 8),
    INT("DrawArrowLine", 5),
    INT("DrawArrowWidth", 4),
    INT("DrawBorder", 10),
    INT("DrawDouble", 3),
    INT("DrawHex", 5),
    INT("DrawJagged", 30),
    INT("DrawNodeX", 15),
    INT("NameLength", 25),
    INT("NameWraptolerance", 10),
    INT("DrawSib", 12),
    INT("DrawNodeY", 15),
    INT("DrawNonsib", 30),
    INT("DrawOct", 8),
    INT("DrawOffset", 15),
    INT("DrawPara", 5),
    INT("DrawRegionTitleY", 20),
    INT("DrawRow", 80),
    INT("DrawSeg1", 5),
    INT("DrawSeg2", 60),
    INT("DrawSeg3", 15),
    INT("DuplicateSubtrees", 1),
    INT("DuplicateSubtreesMaxNodes", 1000),
    INT("ExpandSepNode", 1),
    INT("ExpandSepRel", 2),
    INT("ExpandSize", 7),
    INT("FontSize", 10),
    INT("HideUserEntities", 1),
    INT("MaxLevel", 0),
    INT("NameMaxLength", 100),
    TYPED("Level", PROP_INTEGER, "MaxLevel"),
    // Colours.
    COLOR("ColorNode", "20208C"),
    COLOR("ColorNodeBackground", "white"),
    COLOR("ColorNodeExpand", "8C2020"),
    COLOR("ColorNodeText", "black"),
    COLOR("ColorNodeTopText", "8C2020"),
    COLOR("ColorNodeSelectedBackground", "FFFFCC"),
    COLOR("ColorNodeHighlightBackground", "FFFFEE"),
    COLOR("ColorRelation", "8C2020"),
    COLOR("ColorRelationHighlight", "8C2020"),
    // Texts.
    TEXT("AliasView"),
    TEXT("Command"),
    TYPED("DeclName", PROP_TEXT, "Name"),
    TEXT("DesignCopy"),
    TEXT("DesignDelete"),
    TEXT("DesignEdit"),
    TEXT("DesignPaste"),
    TEXT("Designview"),
    TEXT_DEFAULT("DrawBackgroundColor", "white"),
    TEXT_DEFAULT("DrawLineColor", "red"),
    TEXT("EditCommand"),
    TEXT("ExcludeSecondRelation"),
    TEXT("Filename"),
    TEXT("Font"),
    TEXT_DEFAULT("FontColor", "black"),
    TEXT("Intro"),
    TEXT_DEFAULT("MainName", "[name]"),
    TEXT("MenuTitle"),
    TEXT_DEFAULT("Name", "[name]"),
    TEXT_DEFAULT("NameWrapchars", " ._-:"),
    TEXT_DEFAULT("Title", "[name]"),
    TEXT("VerifyText"),
    // Text lists.
    TYPED("DesignList", PROP_TEXT_LIST, nullptr),
    TYPED("DesignNew", PROP_TEXT_LIST, nullptr),
    TYPED("ExcludeEntityList", PROP_TEXT_LIST, nullptr),
    TYPED("ExcludeRelationList", PROP_TEXT_LIST, nullptr),
    TYPED("LocatorKindsTitles", PROP_TEXT_LIST, nullptr),
    // Entity kinds.
    TYPED("Entity", PROP_ENTITY_KINDS, nullptr),
    TYPED("ExcludeEntity", PROP_ENTITY_KINDS, nullptr),
    TYPED("IntrinsicExcludeEntity", PROP_ENTITY_KINDS, nullptr),
    TYPED("LocatorAllFiles", PROP_ENTITY_KINDS, nullptr),
    TYPED("MainEntity", PROP_ENTITY_KINDS, "StartEntity"),
    TYPED("SkipEntity", PROP_ENTITY_KINDS, nullptr),
    TYPED("SkipEntity2", PROP_ENTITY_KINDS, nullptr),
    TYPED("SqlExcludeEntity", PROP_ENTITY_KINDS, nullptr),
    TYPED("StartEntity", PROP_ENTITY_KINDS, "Entity"),
    TYPED("UnresolvedExcludeEntity", PROP_ENTITY_KINDS, nullptr),
    TYPED("ConstantsExcludeEntity", PROP_ENTITY_KINDS, nullptr),
    TYPED("GlobalsExcludeEntity", PROP_ENTITY_KINDS, nullptr),
    TYPED("LocalExcludeEntity", PROP_ENTITY_KINDS, nullptr),
    TYPED("LocalsExcludeEntity", PROP_ENTITY_KINDS, nullptr),
    TYPED("ObjectsExcludeEntity", PROP_ENTITY_KINDS, nullptr),
    TYPED("OperatorsExcludeEntity", PROP_ENTITY_KINDS, nullptr),
    TYPED("RoutinesExcludeEntity", PROP_ENTITY_KINDS, nullptr),
    TYPED("TypesExcludeEntity", PROP_ENTITY_KINDS, nullptr),
    TYPED("VariablesExcludeEntity", PROP_ENTITY_KINDS, nullptr),
    // Relation kinds.
    TYPED("ExcludeRelation", PROP_RELATION_KINDS, nullptr),
    TYPED("LocatorDeclaredinRelation", PROP_RELATION_KINDS, nullptr),
    TYPED("MainInvRelation", PROP_RELATION_KINDS, nullptr),
    TYPED("MainRelation", PROP_RELATION_KINDS, "StartRelation"),
    TYPED("Relation", PROP_RELATION_KINDS, nullptr),
    TYPED("SkipRelation", PROP_RELATION_KINDS, nullptr),
    TYPED("SkipRelation2", PROP_RELATION_KINDS, nullptr),
    TYPED("StartRelation", PROP_RELATION_KINDS, "Relation"),
    // Lists of entity kind lists.
    TYPED("LocatorKinds", PROP_KIND_LISTS, nullptr),
};

}  // namespace

const PropertyKeyRow *propertyKeyRows(int *count) {
  // The count is taken from the array, so a new row needs no change here; a caller that does not
  // want it may pass null.
  if (count) *count = int(sizeof kKeys / sizeof kKeys[0]);
  return kKeys;
}
