// The predefined operators every type declaration enters into the scope that declares the type:
// one leaf set per group of operators, each marking the type's operator mask first (so that the
// scopes can declare the group again when the type is entered from the model), the class sets
// that choose the groups of a class of type, enumeration literals as parameterless functions, the
// universal_fixed "*" and "/", and the predefined types package Standard declares implicitly.
#include <strings.h>

#include <initializer_list>

#include "ada/library/ac_model.h"
#include "ada/library/ac_type_decls.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"

namespace {

using DeclareOps = int (*)(ASYMHandle);

// Shared body of the one-group sets below: records the group in the type's mask, then has the
// scope declare its operators through the given function. Whatever non-zero code that function
// returns, the caller sees 139.
int leaf(ASYMHandle type, int bit, DeclareOps declare) {
  // The bit stays set when the declaration fails: the mask says what was asked for.
  decOpMark(asymDeclHandle(type), bit, 1);
  if (declare(type) != 0) return dec_ErrSet(139, "");
  return 0;
}

// "=" unless this declaration completes a private type, whose "=" the private view declared.
int equalityUnlessCompleting(ASYMHandle type, uint32_t line, int32_t column) {
  // Stays null when the type has no second view. A missing or non-private second view leads to the
  // normal declaration of "=", and only a failed lookup is an error.
  AcDeclEntity *other = nullptr;
  if (alFullView(dec_Store(), asymDeclHandle(type), &other) != 0) return dec_ErrSet(139, "");
  if (other && alIsPrivateType(dec_Store(), other)) return 0;
  return decEqualityOps(type, line, column);
}

// Runs the groups in order up to the first that fails; its code is the result.
template <typename... Steps>
int groups(Steps... steps) {
  // The comma fold runs the steps from left to right, and a non-zero code keeps the later ones
  // from being called. If the second of five steps returns 139, the last three neither mark nor
  // declare anything, while the first group stays declared.
  int code = 0;
  ((code == 0 ? (code = steps()) : 0), ...);
  return code;
}

}  // namespace

// Reads, changes and writes back the whole mask, so the other groups' bits survive. With mask 0x8,
// setting bit 8 gives 0x108, and clearing bit 3 then leaves 0x100. When the mask can't be read,
// nothing is written and the caller is not told. The bit must lie between 0 and 31.
void decOpMark(AcDeclEntity *declaration, int bit, int on) {
  uint32_t mask = 0;
  if (alDeclMask(dec_Store(), declaration, &mask) != 0) return;
  mask = on ? mask | (1u << bit) : mask & ~(1u << bit);
  acDeclMaskSet(dec_Store(), declaration, mask);
}

// Each group owns a fixed bit of the mask, and bit 2 belongs to decConcatOp below. A bit given
// here must agree with whoever reads the mask to declare the group again. The position arguments
// are not used by these sets.
int decAbsOp(ASYMHandle type, uint32_t, int32_t) { return leaf(type, 0, asymDeclareAbsOp); }
int decAddingOps(ASYMHandle type, uint32_t, int32_t) { return leaf(type, 1, asymDeclareAddingOps); }
int decEqualityOps(ASYMHandle type, uint32_t, int32_t) { return leaf(type, 3, asymDeclareEqualityOps); }
int decExpOp(ASYMHandle type, uint32_t, int32_t) { return leaf(type, 4, asymDeclareExpOp); }
int decFixedIntOps(ASYMHandle type, uint32_t, int32_t) { return leaf(type, 5, asymDeclareFixedIntOps); }
int decMultiplyOps(ASYMHandle type, uint32_t, int32_t) { return leaf(type, 6, asymDeclareMultiplyOps); }
int decIntegerOps(ASYMHandle type, uint32_t, int32_t) { return leaf(type, 7, asymDeclareIntegerOps); }
int decRelationalOps(ASYMHandle type, uint32_t, int32_t) { return leaf(type, 8, asymDeclareRelationalOps); }
int decLogicalOps(ASYMHandle type, uint32_t, int32_t) { return leaf(type, 9, asymDeclareLogicalOps); }
// Shares bit 5 with decFixedIntOps, so the mask alone does not tell which of the two sets was
// asked for.
int decUniversalFixedOps(ASYMHandle type, uint32_t, int32_t) {
  return leaf(type, 5, asymDeclareUniversalFixedOps);
}

// Follows the same mark-then-declare order as leaf, but can't go through it because "&" also needs
// the component type.
int decConcatOp(ASYMHandle type, AcDeclEntity *component, uint32_t, int32_t) {
  decOpMark(asymDeclHandle(type), 2, 1);
  if (asymDeclareConcatOp(type, component) != 0) return dec_ErrSet(139, "");
  return 0;
}

// A new enumeration type gains bits 3 and 8 (0x108). One that completes a private type gains only
// bit 8 here.
int decEnumTypeOps(ASYMHandle t, uint32_t l, int32_t c) {
  return groups([&] { return equalityUnlessCompleting(t, l, c); }, [&] { return decRelationalOps(t, l, c); });
}

// The integer set (bit 7) takes the place of the multiplying set (bit 6) that floating types use.
// A new type gains 0x19B, or 0x39B when logical is non-zero and bit 9 joins.
int decIntegerTypeOps(ASYMHandle t, int logical, uint32_t l, int32_t c) {
  return groups([&] { return equalityUnlessCompleting(t, l, c); }, [&] { return decRelationalOps(t, l, c); },
                [&] { return decAddingOps(t, l, c); }, [&] { return decIntegerOps(t, l, c); },
                [&] { return decAbsOp(t, l, c); }, [&] { return decExpOp(t, l, c); },
                [&] { return logical ? decLogicalOps(t, l, c) : 0; });
}

int decFloatTypeOps(ASYMHandle t, uint32_t l, int32_t c) {
  return groups([&] { return equalityUnlessCompleting(t, l, c); }, [&] { return decRelationalOps(t, l, c); },
                [&] { return decAddingOps(t, l, c); }, [&] { return decMultiplyOps(t, l, c); },
                [&] { return decAbsOp(t, l, c); }, [&] { return decExpOp(t, l, c); });
}

// There is no "**" step, since Ada predefines exponentiation for integer and floating types only.
// Multiplication and division come from the fixed-integer set on bit 5.
int decFixedTypeOps(ASYMHandle t, uint32_t l, int32_t c) {
  return groups([&] { return equalityUnlessCompleting(t, l, c); }, [&] { return decRelationalOps(t, l, c); },
                [&] { return decAddingOps(t, l, c); }, [&] { return decFixedIntOps(t, l, c); },
                [&] { return decAbsOp(t, l, c); });
}

// Declares "=" without looking for a private view. It is the one class set here that enters both
// the multiplying set and the universal_fixed set.
int decRootRealOps(ASYMHandle t, uint32_t l, int32_t c) {
  return groups([&] { return decEqualityOps(t, l, c); }, [&] { return decRelationalOps(t, l, c); },
                [&] { return decAddingOps(t, l, c); }, [&] { return decMultiplyOps(t, l, c); },
                [&] { return decUniversalFixedOps(t, l, c); }, [&] { return decAbsOp(t, l, c); },
                [&] { return decExpOp(t, l, c); });
}

int decAccessTypeOps(ASYMHandle t, uint32_t l, int32_t c) { return equalityUnlessCompleting(t, l, c); }
int decRecordTypeOps(ASYMHandle t, uint32_t l, int32_t c) { return equalityUnlessCompleting(t, l, c); }
int decArrayEqualityOps(ASYMHandle t, uint32_t l, int32_t c) { return equalityUnlessCompleting(t, l, c); }
// Declares "=" unconditionally. This is the declaration that equalityUnlessCompleting counts on
// when the full type arrives later, so dropping it would leave the completed type without
// equality.
int decPrivateTypeOps(ASYMHandle t, uint32_t l, int32_t c) { return decEqualityOps(t, l, c); }

// Enters "&" for every array type, then lets the component's class choose the rest. Equality is
// not entered here but by decArrayEqualityOps, so an array type needs both calls.
int decArrayTypeOps(ASYMHandle t, AcDeclEntity *component, AcDeclEntity *componentBase, int16_t componentClass,
                    uint32_t l, int32_t c) {
  if (const int code = decConcatOp(t, component, l, c)) return code;
  switch (componentClass) {
    case AL_CLASS_ENUMERATION: {
      if (const int code = decRelationalOps(t, l, c)) return code;
      ASYMHandle boolean{};
      // Boolean is looked up through the scopes on each call. A missing Standard becomes 107 and a
      // missing Boolean 108, with the scope module's own error cleared once translated. Any other
      // failure is 139. By then "&" and the relational operators are already declared.
      if (asymLookupBoolean(&boolean) != 0) {
        const int scopeCode = asymErrGet();
        if (scopeCode == ASYM_ERR_NO_STANDARD || scopeCode == ASYM_ERR_NO_BOOLEAN) {
          asymErrClear();
          return dec_ErrSet(scopeCode == ASYM_ERR_NO_STANDARD ? 107 : 108, "");
        }
        return dec_ErrSet(139, "");
      }
      AcDeclEntity *booleanType = nullptr;
      alDeclType(dec_Store(), boolean.declaration, &booleanType);
      // The types are compared by identity, so componentBase must be the very entity that
      // Boolean's declaration leads to. An array of Boolean gets the logical operators, while an
      // array of Character stops at the relational ones.
      return booleanType && booleanType == componentBase ? decLogicalOps(t, l, c) : 0;
    }
    case AL_CLASS_INTEGER:
    case AL_CLASS_FORMAL_RANGE:
      return groups([&] { return decAddingOps(t, l, c); }, [&] { return decRelationalOps(t, l, c); });
    case AL_CLASS_FLOAT:
    case AL_CLASS_FIXED:
    case AL_CLASS_FORMAL_DELTA:
    case AL_CLASS_FORMAL_DIGITS: return decAddingOps(t, l, c);
    // Components of the remaining classes, such as records, leave the array type with "&" alone.
    default: return 0;
  }
}

// The formal kind, 1 to 4, picks the groups. Equality is entered directly here, with no check for
// a private view being completed.
int decGenFormalTypeOps(ASYMHandle t, int formalKind, uint32_t l, int32_t c) {
  // Itself a run of groups, so it can serve as the first step of the longer sets: a failure inside
  // it also stops the outer run.
  auto common = [&] {
    return groups([&] { return decEqualityOps(t, l, c); }, [&] { return decRelationalOps(t, l, c); });
  };
  switch (formalKind) {
    case 1: return common();
    case 2:
      // The same groups as decIntegerTypeOps without the logical operators, giving 0x19B.
      return groups(common, [&] { return decAddingOps(t, l, c); }, [&] { return decIntegerOps(t, l, c); },
                    [&] { return decAbsOp(t, l, c); }, [&] { return decExpOp(t, l, c); });
    case 3:
      return groups(common, [&] { return decAddingOps(t, l, c); }, [&] { return decFixedIntOps(t, l, c); },
                    [&] { return decAbsOp(t, l, c); });
    case 4:
      return groups(common, [&] { return decAddingOps(t, l, c); }, [&] { return decMultiplyOps(t, l, c); },
                    [&] { return decAbsOp(t, l, c); }, [&] { return decExpOp(t, l, c); });
    // An unknown kind fails before anything is marked or declared.
    default: return dec_ErrSet(139, "");
  }
}

// Enters the literal in the scope that holds the type, not in the type's own. For "type Color is
// (Red)", Red becomes a function returning Color, declared beside Color. If the parent scope can't
// be found, no declaration is tried.
int decEnumLitFunc(ASYMHandle type, const char *literal, AcDeclEntity *literalDeclaration) {
  ASYMHandle scope{};
  if (asymContextParent(type, &scope) != 0 || asymDeclarePredefFunc(scope, literal, type, literalDeclaration) != 0)
    return dec_ErrSet(139, "");
  return 0;
}

int decUniversalFixedImplicitOps(ASYMHandle universalFixed, uint32_t line, int32_t column) {
  ASYMHandle scope{};
  // A null parent counts as a failure too, since the operators need a scope to be entered in.
  if (asymContextParent(universalFixed, &scope) != 0 || asymHandleIsNull(scope)) return dec_ErrSet(139, "");
  AcDeclEntity *type = asymDeclHandle(universalFixed);
  // The names keep their double quotes, the form of an operator symbol in Ada. Both operands and
  // the result are universal_fixed. If "/" fails, "*" stays declared.
  for (const char *op : {"\"*\"", "\"/\""}) {
    // The implicit declaration reports through exp; dec's code is what it was.
    if (expImplicitFunctionD(scope, op, type, type, universalFixed, line, uint16_t(column), nullptr) != 0)
      return dec_ErrCode();
  }
  return 0;
}

// Makes the six types in table order, each one created, positioned, entered in Standard's scope
// and given its class. The first step that fails ends the run.
int decPredefinedTypes(ASYMHandle standard, uint32_t line, int32_t column) {
  using Kind = int (*)(ALDatabase *, AcDeclEntity *);
  struct Predefined {
    const char *name;
    Kind kind;
  };
  // The order matters: entries 0, 1 and 2 are picked out by index after the loop. The leading
  // underscore of "_undefined_type" is not legal in an Ada identifier, so no name in source can
  // match it.
  static const Predefined predefined[] = {
      {"universal_integer", acUniversalInteger}, {"universal_fixed", acUniversalFixed},
      {"universal_float", acUniversalFloat},     {"_undefined_type", acUniversalInteger},
      {"root_integer", acRootInteger},           {"root_real", acRootReal}};
  ALDatabase *store = dec_Store();
  AcDeclEntity *made[6] = {};
  for (int i = 0; i < 6; i++) {
    AcDeclEntity *d = nullptr;
    ASYMHandle symbol{};
    if (acType(store, 0, standard.declaration, predefined[i].name, nullptr, &d, nullptr) != 0 || !d ||
        acDeclPosition(store, d, line, column) != 0 ||
        asymSymAdd(standard, predefined[i].name, d, d, ASYM_TYPE, &symbol) != 0 || predefined[i].kind(store, d) != 0)
      return 139;  // reported nowhere: the later types stay undeclared
    made[i] = d;
  }
  // Set only after all six types exist, so a failure leaves the store's three handles as they
  // were. Fixed is entry 1 and float entry 2, which the assignments must respect.
  store->universalInteger = made[0];
  store->universalFloat = made[2];
  store->universalFixed = made[1];
  return 0;
}
