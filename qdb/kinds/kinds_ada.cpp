// The Ada kind table: 98 entity kinds and 63 reference kinds with their
// inverses, transcribed as constant rows that the registry fills into its Ada
// blocks, and the Ada predicates, which are kind filters over that table.
#include "qdb/kinds/kinds_ada.h"

#include <iterator>

#include "qdb/kinds/kind.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/kinds/metric_classes.h"

namespace {

// Each row becomes one record, and its names and flags are what the predicates below and the
// registry's queries go by. The ids run without a gap from 4097 to 4194. Filters match the words
// of the long name, so renaming a word changes which predicates accept the kind. Flags add up
// bits: 0x13 for 4124 is global 0x01, external 0x02 and overloadable 0x10. The word Local does not
// clear the global bit: 4126 carries 0x11, just as 4125 does. The category is 0 throughout, which
// qdb_kCategory also returns for an id with no kind.
const QdbEntityKindRow adaEntityKinds[] = {
    {4097, "Ada Abstract Function", "Abstract Function", 0, 0x11, nullptr},
    {4098, "Ada Abstract Function Local", "Abstract Function", 0, 0x11, nullptr},
    {4099, "Ada Abstract Function Operator", "Abstract Function", 0, 0x11, nullptr},
    {4100, "Ada Abstract Function Operator Local", "Abstract Function", 0, 0x11, nullptr},
    {4101, "Ada Abstract Procedure", "Abstract Procedure", 0, 0x11, nullptr},
    {4102, "Ada Abstract Procedure Local", "Abstract Procedure", 0, 0x11, nullptr},
    {4103, "Ada Abstract Tagged Type Record", "Abstract Type", 0, 0x01, nullptr},
    {4104, "Ada Abstract Tagged Type Record Local", "Abstract Type", 0, 0x01, nullptr},
    {4105, "Ada Abstract Tagged Type Record Private", "Private Abstract Type", 0, 0x01, nullptr},
    {4106, "Ada Abstract Tagged Type Record Limited Private", "Limited Private Abstract Type", 0, 0x01, nullptr},
    {4107, "Ada Component", "Component", 0, 0x01, nullptr},
    {4108, "Ada Component Local", "Component", 0, 0x01, nullptr},
    {4109, "Ada Variant Component", "Variant Component", 0, 0x01, nullptr},
    {4110, "Ada Variant Component Local", "Variant Component", 0, 0x01, nullptr},
    {4111, "Ada Discriminant Component", "Discriminant Component", 0, 0x01, nullptr},
    {4112, "Ada Discriminant Component Local", "Discriminant Component", 0, 0x01, nullptr},
    {4113, "Ada Constant Object", "Constant", 0, 0x01, nullptr},
    {4114, "Ada Constant Object Local", "Constant", 0, 0x01, nullptr},
    {4115, "Ada Constant Object Deferred", "Deferred Constant", 0, 0x01, nullptr},
    {4116, "Ada Entry", "Entry", 0, 0x01, nullptr},
    {4117, "Ada Entry Body", "Entry", 0, 0x01, adaMetricClassSubprograms},
    {4118, "Ada Enumeration Literal", "Enumeration Literal", 0, 0x01, nullptr},
    {4119, "Ada Exception", "Exception", 0, 0x01, nullptr},
    {4120, "Ada Exception Others", "Exception Others", 0, 0x01, nullptr},
    {4121, "Ada Exception Local", "Exception", 0, 0x01, nullptr},
    {4122, "Ada Exception Object Local", "Exception Object", 0, 0x01, nullptr},
    {4123, "Ada File", "File", 0, 0x04, adaMetricClassFiles},
    {4124, "Ada Function External", "Function", 0, 0x13, adaMetricClassSubprograms},
    {4125, "Ada Function", "Function", 0, 0x11, adaMetricClassSubprograms},
    {4126, "Ada Function Local", "Function", 0, 0x11, adaMetricClassSubprograms},
    {4127, "Ada Function Operator", "Function", 0, 0x11, adaMetricClassSubprograms},
    {4128, "Ada Function Operator Local", "Function", 0, 0x11, adaMetricClassSubprograms},
    {4129, "Ada Generic Function", "Generic Function", 0, 0x01, adaMetricClassSubprograms},
    {4130, "Ada Generic Function Local", "Generic Function", 0, 0x01, adaMetricClassSubprograms},
    {4131, "Ada Generic Package", "Generic Package", 0, 0x01, adaMetricClassSubprograms},
    {4132, "Ada Generic Package Local", "Generic Package", 0, 0x01, adaMetricClassSubprograms},
    {4133, "Ada Generic Procedure", "Generic Procedure", 0, 0x11, adaMetricClassSubprograms},
    {4134, "Ada Generic Procedure Local", "Generic Procedure", 0, 0x11, adaMetricClassSubprograms},
    {4135, "Ada Implicit", "Implicit", 0, 0x00, nullptr},
    {4136, "Ada Loop Object Local", "Loop Object", 0, 0x00, nullptr},
    {4137, "Ada Object", "Object", 0, 0x01, nullptr},
    {4138, "Ada Object External", "Object", 0, 0x03, nullptr},
    {4139, "Ada Object Local", "Object", 0, 0x01, nullptr},
    {4140, "Ada Package", "Package", 0, 0x01, adaMetricClassSubprograms},
    {4141, "Ada Package Local", "Package", 0, 0x01, adaMetricClassSubprograms},
    {4142, "Ada Parameter", "Parameter", 0, 0x01, nullptr},
    {4143, "Ada Procedure", "Procedure", 0, 0x11, adaMetricClassSubprograms},
    {4144, "Ada Procedure External", "Procedure", 0, 0x13, adaMetricClassSubprograms},
    {4145, "Ada Procedure Local", "Procedure", 0, 0x11, adaMetricClassSubprograms},
    {4146, "Ada Protected", "Protected", 0, 0x01, adaMetricClassSubprograms},
    {4147, "Ada Protected Local", "Protected", 0, 0x01, adaMetricClassSubprograms},
    {4148, "Ada Protected Object", "Protected Object", 0, 0x01, nullptr},
    {4149, "Ada Protected Object Local", "Protected Object", 0, 0x01, nullptr},
    {4150, "Ada Protected Type", "Protected Type", 0, 0x01, adaMetricClassSubprograms},
    {4151, "Ada Protected Type Local", "Protected Type", 0, 0x01, adaMetricClassSubprograms},
    {4152, "Ada Protected Type Private", "Private Protected Type", 0, 0x01, adaMetricClassSubprograms},
    {4153, "Ada Protected Type Limited Private", "Limited Private Protected Type", 0, 0x01, adaMetricClassSubprograms},
    {4154, "Ada Tagged Type Record", "Tagged Type", 0, 0x01, nullptr},
    {4155, "Ada Tagged Type Record Local", "Tagged Type", 0, 0x01, nullptr},
    {4156, "Ada Tagged Type Record Private", "Private Tagged Type", 0, 0x01, nullptr},
    {4157, "Ada Tagged Type Record Limited Private", "Limited Private Tagged Type", 0, 0x01, nullptr},
    {4158, "Ada Task", "Task", 0, 0x01, adaMetricClassSubprograms},
    {4159, "Ada Task Local", "Task", 0, 0x01, adaMetricClassSubprograms},
    {4160, "Ada Task Object", "Task Object", 0, 0x01, nullptr},
    {4161, "Ada Task Object Local", "Task Object", 0, 0x01, nullptr},
    {4162, "Ada Task Type", "Task Type", 0, 0x01, adaMetricClassSubprograms},
    {4163, "Ada Task Type Local", "Task Type", 0, 0x01, adaMetricClassSubprograms},
    {4164, "Ada Task Type Private", "Private Task Type", 0, 0x01, adaMetricClassSubprograms},
    {4165, "Ada Task Type Limited Private", "Limited Private Task Type", 0, 0x01, adaMetricClassSubprograms},
    {4166, "Ada Type", "Type", 0, 0x01, nullptr},
    {4167, "Ada Type Local", "Type", 0, 0x01, nullptr},
    {4168, "Ada Type Access", "Type Access", 0, 0x01, nullptr},
    {4169, "Ada Type Access Local", "Type Access", 0, 0x01, nullptr},
    {4170, "Ada Type Access Private", "Private Type Access", 0, 0x01, nullptr},
    {4171, "Ada Type Access Limited Private", "Limited Private Type Access", 0, 0x01, nullptr},
    {4172, "Ada Type Access Subprogram", "Type Access Subprogram", 0, 0x01, nullptr},
    {4173, "Ada Type Access Subprogram Local", "Type Access Subprogram", 0, 0x01, nullptr},
    {4174, "Ada Type Access Subprogram Private", "Private Type Access Subprogram", 0, 0x01, nullptr},
    {4175, "Ada Type Access Subprogram Limited Private", "Limited Private Type Access Subprogram", 0, 0x01, nullptr},
    {4176, "Ada Type Array", "Type Array", 0, 0x01, nullptr},
    {4177, "Ada Type Array Local", "Type Array", 0, 0x01, nullptr},
    {4178, "Ada Type Array Private", "Private Type Array", 0, 0x01, nullptr},
    {4179, "Ada Type Array Limited Private", "Limited Private Type Array", 0, 0x01, nullptr},
    {4180, "Ada Type Enumeration", "Type Enumeration", 0, 0x01, nullptr},
    {4181, "Ada Type Enumeration Local", "Type Enumeration", 0, 0x01, nullptr},
    {4182, "Ada Type Enumeration Private", "Private Type Enumeration", 0, 0x01, nullptr},
    {4183, "Ada Type Enumeration Limited Private", "Limited Private Type Enumeration", 0, 0x01, nullptr},
    {4184, "Ada Type Private", "Private Type", 0, 0x01, nullptr},
    {4185, "Ada Type Limited Private", "Limited Private Type", 0, 0x01, nullptr},
    {4186, "Ada Type Record", "Type Record", 0, 0x01, nullptr},
    {4187, "Ada Type Record Local", "Type Record", 0, 0x01, nullptr},
    {4188, "Ada Type Record Private", "Private Type Record", 0, 0x01, nullptr},
    {4189, "Ada Type Record Limited Private", "Limited Private Type Record", 0, 0x01, nullptr},
    {4190, "Ada Unknown", "Unknown", 0, 0x61, nullptr},
    {4191, "Ada Unresolved", "Unresolved", 0, 0x41, nullptr},
    {4192, "Ada Unresolved External Function", "Unresolved", 0, 0x43, nullptr},
    {4193, "Ada Unresolved External Object", "Unresolved", 0, 0x43, nullptr},
    {4194, "Ada Unresolved External Procedure", "Unresolved", 0, 0x43, nullptr},
};

// A row defines two kinds, so the 63 rows fill the 126 ids from 8193 to 8318. The inverse is
// mostly the next id but has to be read from the row: 8212 to 8222 pair with ids 11 higher, such
// as 8212 with 8223, and 8211 pairs with 8260. Related kinds can share relation flags, as 8199 and
// 8269 both have 0x1. The bits are Ada's own: 0x4 marks Declare here but Callby in the C table.
// The top bit, 0x80000000, is taken, so these values need an unsigned 32-bit type.
const QdbReferenceKindRow adaReferenceKinds[] = {
    {8193, "Ada Abort Use", "Abort", 0x0, 8194, "Ada Abortby Useby", "Abort", 0x0},
    {8195, "Ada AccessAttrTyped", "AccessAttrTyped", 0x0, 8196, "Ada AccessAttrTypedby", "AccessAttrTyped", 0x0},
    {8197, "Ada Association", "Association", 0x0, 8198, "Ada Associationby", "Association", 0x0},
    {8199, "Ada Call", "Call", 0x1, 8200, "Ada Callby", "Call", 0x2},
    {8201, "Ada Call Indirect", "Call", 0x0, 8202, "Ada Callby Indirect", "Call", 0x0},
    {8203, "Ada CallParamFormal", "CallParamFormal", 0x0, 8204, "Ada CallParamFormalfor", "CallParamFormal", 0x0},
    {8205, "Ada Call Access", "Access", 0x0, 8206, "Ada Callby Access", "Access", 0x0},
    {8207, "Ada Call Dispatch", "Call", 0x0, 8208, "Ada Callby Dispatch", "Call", 0x0},
    {8209, "Ada Call Dispatch Indirect", "Call", 0x0, 8210, "Ada Callby Dispatch Indirect", "Call", 0x0},
    {8211, "Ada Child Libunit", "Child", 0x0, 8260, "Ada Parent Libunit", "Parent", 0x0},
    {8212, "Ada Declare", "Declare", 0x4, 8223, "Ada Declarein", "Declare", 0x80},
    {8213, "Ada Declare Body", "Body", 0x8, 8224, "Ada Declarein Body", "Body", 0x100},
    {8214, "Ada Declare Body File", "Body", 0x0, 8225, "Ada Declarein Body File", "Body", 0x0},
    {8215, "Ada Declare Formal", "Formal", 0x0, 8226, "Ada Declarein Formal", "Formal", 0x0},
    {8216, "Ada Declare Incomplete", "Incomplete", 0x0, 8227, "Ada Declarein Incomplete", "Incomplete", 0x0},
    {8217, "Ada Declare Instance", "Instantiation", 0x0, 8228, "Ada Declarein Instance", "Instantiation", 0x0},
    {8218, "Ada Declare Instance File", "Instantiation", 0x0, 8229, "Ada Declarein Instance File", "Instantiation", 0x0},
    {8219, "Ada Declare Private", "Private", 0x10, 8230, "Ada Declarein Private", "Private", 0x200},
    {8220, "Ada Declare Spec", "Spec", 0x20, 8231, "Ada Declarein Spec", "Spec", 0x400},
    {8221, "Ada Declare Spec File", "Spec", 0x0, 8232, "Ada Declarein Spec File", "Spec", 0x0},
    {8222, "Ada Declare Stub", "Stub", 0x40, 8233, "Ada Declarein Stub", "Stub", 0x800},
    {8234, "Ada Dot", "Dot", 0x0, 8235, "Ada Dotby", "Dot", 0x0},
    {8236, "Ada ElaborateBody Implicit", "ElaborateBody", 0x0, 8237, "Ada ElaborateBodyby Implicit", "ElaborateBody", 0x0},
    {8238, "Ada ElaborateBody Ref", "Ref", 0x0, 8239, "Ada ElaborateBodyby Refby", "Ref", 0x0},
    {8240, "Ada End", "End", 0x0, 8241, "Ada Endby", "End", 0x0},
    {8242, "Ada End Unnamed", "End", 0x0, 8243, "Ada Endby Unnamed", "End", 0x0},
    {8244, "Ada Handle", "Handle", 0x0, 8245, "Ada Handleby", "Handle", 0x0},
    {8246, "Ada Import Ref", "Ref", 0x0, 8247, "Ada Importby Refby", "Ref", 0x0},
    {8248, "Ada Instance", "Instance", 0x1000, 8249, "Ada Instanceof", "Instance", 0x2000},
    {8250, "Ada InstanceActual", "InstanceActual", 0x0, 8251, "Ada InstanceActualfor", "InstanceActual", 0x0},
    {8252, "Ada Instance Copy", "Copy", 0x4000, 8253, "Ada Instanceof Copy", "Copy", 0x8000},
    {8254, "Ada InstanceParamFormal", "InstanceParamFormal", 0x0, 8255, "Ada InstanceParamFormalfor", "InstanceParamFormal", 0x0},
    {8256, "Ada Operation", "Operation", 0x0, 8257, "Ada Operationfor", "Operation", 0x0},
    {8258, "Ada Override", "Override", 0x0, 8259, "Ada Overrideby", "Override", 0x0},
    {8261, "Ada Raise", "Raise", 0x0, 8262, "Ada Raiseby", "Raise", 0x0},
    {8263, "Ada Raise Implicit", "Raise Implicit", 0x0, 8264, "Ada Raiseby Implicit", "Raise Implicit", 0x0},
    {8265, "Ada Ref", "Ref", 0x0, 8266, "Ada Refby", "Ref", 0x0},
    {8267, "Ada Rename", "Rename", 0x0, 8268, "Ada Renameby", "Rename", 0x0},
    {8269, "Ada Renamecall", "Call", 0x1, 8270, "Ada Renamecallby", "Call", 0x2},
    {8271, "Ada Root", "Root", 0x10000, 8272, "Ada Rootin", "Root", 0x20000},
    {8273, "Ada Separate", "Separate", 0x0, 8274, "Ada Separatefrom", "Separate", 0x0},
    {8275, "Ada Set", "Set", 0x40000, 8276, "Ada Setby", "Set", 0x80000},
    {8277, "Ada Set Init", "Set", 0x0, 8278, "Ada Setby Init", "Set", 0x0},
    {8279, "Ada Typed", "Type", 0x100000, 8280, "Ada Typedby", "Type", 0x200000},
    {8281, "Ada Typed Implicit", "Type", 0x100000, 8282, "Ada Typedby Implicit", "Type", 0x200000},
    {8283, "Ada Ref Convert", "Convert", 0x0, 8284, "Ada Refby Convert", "Convert", 0x0},
    {8285, "Ada Derive", "Derive", 0x400000, 8286, "Ada Derivefrom", "Derive", 0x800000},
    {8287, "Ada Subtype", "Subtype", 0x1000000, 8288, "Ada Subtypefrom", "Subtype", 0x2000000},
    {8289, "Ada Use", "Use", 0x4000000, 8290, "Ada Useby", "Use", 0x8000000},
    {8291, "Ada UsePackage", "Use", 0x0, 8292, "Ada UsePackageby", "Use", 0x0},
    {8293, "Ada UsePackage Needed", "Use", 0x0, 8294, "Ada UsePackageby Needed", "Use", 0x0},
    {8295, "Ada UsePackageAccess", "UsePackageAccess", 0x0, 8296, "Ada UsePackageAccessby", "UsePackageAccess", 0x0},
    {8297, "Ada Use Access", "Use", 0x0, 8298, "Ada Useby Access", "Use", 0x0},
    {8299, "Ada UseType", "Usetype", 0x0, 8300, "Ada UseTypeby", "Usetype", 0x0},
    {8301, "Ada UseType Needed", "Usetype", 0x0, 8302, "Ada UseTypeby Needed", "Usetype", 0x0},
    {8303, "Ada UseTypeAccess", "UsetypeAccess", 0x0, 8304, "Ada UseTypeAccessby", "UsetypeAccess", 0x0},
    {8305, "Ada With Body", "With", 0x10000000, 8306, "Ada Withby Body", "With", 0x20000000},
    {8307, "Ada With Spec", "With", 0x10000000, 8308, "Ada Withby Spec", "With", 0x20000000},
    {8309, "Ada Withaccess", "Withaccess", 0x0, 8310, "Ada Withaccessby", "Withaccess", 0x0},
    {8311, "Ada With Needed Body", "With", 0x40000000, 8312, "Ada Withby Needed Body", "With", 0x80000000},
    {8313, "Ada With Needed Spec", "With", 0x40000000, 8314, "Ada Withby Needed Spec", "With", 0x80000000},
    {8315, "Ada With Redundant Body", "With", 0x40000000, 8316, "Ada Withby Redundant Body", "With", 0x80000000},
    {8317, "Ada With Redundant Spec", "With", 0x0, 8318, "Ada Withby Redundant Spec", "With", 0x0},
};

// Checked in order: the more specific captions must come first.
struct Qualifier {
  // Words that must all occur in the kind's long name, in whatever order. The first filter accepts
  // 4106 although the name reads Ada Abstract Tagged Type Record Limited Private. The leading ada
  // keeps the kinds of other languages out.
  const char *filter;
  // Handed to the caller as it stands. It points at a literal, so it stays valid for the whole run
  // and must not be freed.
  const char *caption;
};

// Kind 4106 satisfies eight of these filters and gets "limited abstract" just because that row
// stands first. In the same way 4157 must meet the limited private tagged row before the private
// tagged one, and 4185 must meet limited private before private. The abstract rows stand ahead of
// the tagged ones, so 4103, which is both, reads "abstract". The deferred, discriminant and
// variant rows accept entity kinds that no other row accepts, so their place does not matter.
const Qualifier adaQualifiers[] = {
    {"ada limited private abstract", "limited abstract"},
    {"ada private abstract", "private abstract"},
    {"ada abstract", "abstract"},
    {"ada deferred", "deferred"},
    {"ada limited private tagged", "limited tagged"},
    {"ada private tagged", "private tagged"},
    {"ada limited private", "limited"},
    {"ada private", "private"},
    {"ada tagged", "tagged"},
    {"ada discriminant component", "discriminant"},
    {"ada variant component", "variant"},
};

}  // namespace

// Run by qdb_kInit as the first of the language builders. It has no guard against a second run and
// relies on qdb_kInit building the registry once. The Ada predicates need no preparation here,
// because they pass their filter text at each call instead of holding parsed lists as the C ones
// do.
void adaKindInit() {
  // The first request builds the metric registry's Ada classes, "Files" first.
  adaMetricClassFiles();
  // After this request both accessors named by the rows have been called, before the tables are
  // filled. The rows hold accessors rather than class pointers, so the table can be constant data
  // that needs no metric class to exist at start-up.
  adaMetricClassSubprograms();
  // The bounds lie one id outside the used range on either side, since the first and last slot of
  // a block stay empty: 4096 to 4195 gives 100 slots for 98 kinds, and 8192 to 8319 gives 128
  // slots for 126. A new kind with id 4195 would need a higher upper bound as well as its row. The
  // counts are taken from the arrays and so follow the tables; the reference count is in rows, 63,
  // not in kinds.
  qdb_kInitTables(4096, 4195, adaEntityKinds, static_cast<int>(std::size(adaEntityKinds)), 8192, 8319,
                  adaReferenceKinds, static_cast<int>(std::size(adaReferenceKinds)));
}

// Goes by the words of the long name, not by flags or metric class, so abstract, generic and
// unresolved functions count as well: 4097, 4129 and 4192 give 1. A procedure such as 4143 gives
// 0, and so does 263, a C function, because it lacks the word Ada.
int adaKindIsFunction(int32_t kind) { return qdbKindCheck(kind, "ada function ~formal"); }

// One matching alternative is enough for a 1. The alternatives may overlap without harm: 4113, Ada
// Constant Object, meets both the constant and the object one.
int adaKindIsTyped(int32_t kind) {
  // An exclusion holds for its own alternative alone. 4148, Ada Protected Object, is turned away
  // by ~protected, yet 4150, Ada Protected Type, passes through the last alternative, which
  // excludes nothing. 4136, Ada Loop Object Local, passes as an object, since ~loop applies to
  // parameters only. The adjacent literals join into one string, so the comma that ends a piece is
  // needed: without it the text would run on as "~taskada parameter".
  return qdbKindCheck(kind,
                      "ada component,ada constant,ada enumeration literal,ada object ~protected ~task,"
                      "ada parameter ~loop,ada type");
}

// Tries the qualifier rows from the top, so a kind without a qualifier costs a check of all eleven
// filters. The kind need not be a type: 4097, an abstract function, gets "abstract", and 4115, a
// deferred constant, gets "deferred".
const char *adaKindQualifier(int32_t kind) {
  // The first hit ends the search, which is why the row order decides between filters that both
  // match: 4105 stops at "private abstract" and does not get as far as abstract, private or
  // tagged.
  for (const Qualifier &q : adaQualifiers)
    if (qdbKindCheck(kind, q.filter)) return q.caption;
  // Reached for a kind with none of the qualifying words, such as 4166, Ada Type, and for kinds of
  // other languages. Callers have to test for null before using the result as text.
  return nullptr;
}
