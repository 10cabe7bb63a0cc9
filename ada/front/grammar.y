/* The Ada grammar: Ada 95 (Ada 83 text parses with it, its scanner returning the later reserved
   words as names), with the parser's value type, its fixed stacks and its syntax error recovery.
   bison makes the LALR(1) automaton of yacc from it; the one conflict, at the start of a
   compilation on the error token, is resolved by shifting.

   The actions work through the shared parse state (parse_state.h), the semantic analysis (EXP),
   the counters and the comment hooks. Until a production has its own action it passes its first
   symbol's value up and frees the token texts and name lists it drops. Each {} between symbols is an action
   point of its production. */

%code top {
#include <cstring>

#include "ada/front/actions.h"
#include "ada/front/analysis_stage.h"
#include "ada/front/comments.h"
#include "ada/front/counters.h"
#include "ada/front/parser.h"
#include "ada/front/parse_state.h"
#include "ada/front/scanner.h"
#include "ada/front/semantic_errors.h"
#include "ada/front/value_release.h"
#include "ada/semantics/exp.h"
#include "base/mem.h"

namespace {
// The scanner's own token and value: the parser holds a copy of the value as its lookahead's.
int scannerToken() { return yylex(); }
const AdaParseValue &scannerValue() { return yylval; }
}  // namespace

// bison's names for its lookahead value, its reader and its own parse function; yyparse is the
// wrapper below, which gives 0 or 1.
#define yylval adaLookaheadValue
#define yylex adaNextToken
#define yyparse adaGeneratedParse
}

%code {
namespace {

int adaNextToken() {
  const int code = [] {
    const AdaStageScope stage(ADA_STAGE_SCANNER);
    return scannerToken();
  }();
  yylval = scannerValue();
  // Only the text tokens own a text; the scanner leaves the others' text as it was.
  if (code < ADA_FIRST_TEXT_TOKEN || code > ADA_LAST_TEXT_TOKEN) yylval.text = nullptr;
  return code < 0 ? 0 : code;
}

void yyerror(const char *message) {
  // bison's only other message is its stack's exhaustion.
  lexError(std::strcmp(message, "syntax error") == 0 ? "syntax error" : "yacc stack overflow");
}

void yaccTextDrop(AdaParseValue &value) {
  memFree(value.text, "yyparse");
  value.text = nullptr;
}

void yaccListDrop(AdaParseValue &value) {
  lsDestroy(static_cast<LsList *>(value.pointer));
  value.pointer = nullptr;
}

}  // namespace

// The stacks do not grow: a 501st entry is an overflow.
#define YYINITDEPTH 501
#define YYMAXDEPTH 501
}

%define api.value.type {AdaParseValue}
%expect 1
%start compilation

%token ARRAY_ 257
%token AT_ 258
%token BODY_ 259
%token CONSTANT_ 260
%token ENTRY_ 261
%token EXCEPTION_ 262
%token FUNCTION_ 263
%token IN_ 264
%token LIMITED_ 265
%token NEW_ 266
%token OF_ 267
%token OUT_ 268
%token PACKAGE_ 269
%token PRAGMA_ 270
%token PRIVATE_ 271
%token PROCEDURE_ 272
%token PROTECTED_ 273
%token RECORD_ 274
%token RENAMES_ 275
%token REVERSE_ 276
%token SEPARATE_ 277
%token SUBTYPE_ 278
%token TASK_ 279
%token TYPE_ 280
%token USE_ 281
%token WITH_ 282
%token numeric_literal 283
%token identifier 284
%token string_literal 285
%token character_literal 286
%token ABS_ 287
%token ABSTRACT_ 288
%token ACCESS_ 289
%token ALL_ 290
%token ALIASED_ 291
%token AND_ 292
%token CAT_ 293
%token DEVIDE_ 294
%token DELTA_ 295
%token DIGITS_ 296
%token EQL_ 297
%token EXP_ 298
%token MOD_ 299
%token MINUS_ 300
%token MULT_ 301
%token NOT__ 302
%token NOTEQL_ 303
%token NULL_ 304
%token OR_ 305
%token PLUS_ 306
%token GT_ 307
%token GTEQL_ 308
%token LT_ 309
%token LTEQ_ 310
%token RANGE_ 311
%token REM_ 312
%token TAGGED_ 313
%token XOR_ 314
%token ABORT 315
%token ACCEPT_ 316
%token ARROW_ 317
%token BEGIN_ 318
%token BOX_ 319
%token CASE_ 320
%token DECLARE_ 321
%token DELAY_ 322
%token DO_ 323
%token END_ 324
%token ELSIF_ 325
%token ELSE_ 326
%token EXIT_ 327
%token FOR_ 328
%token GOTO_ 329
%token GENERIC_ 330
%token IF_ 331
%token IS_ 332
%token LOOP_ 333
%token OTHERS_ 334
%token RAISE_ 335
%token REQUEUE_ 336
%token RETURN_ 337
%token SELECT_ 338
%token TERMINATE_ 339
%token THEN_ 340
%token UNTIL_ 341
%token WHEN_ 342
%token WHILE_ 343
%token semicolon 344
%token tick_ident 345
%token DBLDOT 346
%token ASSIGN_ 347
%token L_LBL_ 348
%token R_LBL_ 349

/* What the parser owns when it drops a value in recovery or at an abandoned parse: the token texts,
   also those that a production passes up, and the lists of names and associations it makes. */
%destructor { yaccTextDrop($$); } numeric_literal identifier string_literal character_literal ABS_ ABSTRACT_ ACCESS_ ALL_ ALIASED_ AND_ CAT_ DEVIDE_ DELTA_ DIGITS_ EQL_ EXP_ MOD_ MINUS_ MULT_ NOT__ NOTEQL_ NULL_ OR_ PLUS_ GT_ GTEQL_ LT_ LTEQ_ RANGE_ REM_ TAGGED_ XOR_
%destructor { yaccTextDrop($$); } simple_name designator operator_symbol label statement_identifier_opt relational_operator binary_adding_operator unary_adding_operator multiplying_operator generic_formal_parameter_selector
%destructor { yaccListDrop($$); } expanded_name type_mark_name end_designator_opt use_clause more_expanded_names more_type_mark_names package_head more_names pragma_arguments_opt pragma_argument_list defining_identifier_list more_identifiers more_discrete_choices more_exception_choices more_index_subtype_definitions index_constraint generic_actual_part generic_actual_part_opt more_generic_associations formal_package_actual_part task_definition_opt
/* The resolver nodes the actions make, and the declaration heads; not a parameter's declaration
   head nor a generic association, which the semantic analysis keeps and frees itself. An action
   that takes one over in a mid-rule action clears it, so that recovery popping its symbol later
   does not free it again. */
%destructor { yaccValueDrop($$, YACC_VALUE_NAME); } name prefix dotted_identifier subtype_mark index_subtype_definition representation_clause_head name_opt loop_name_opt
%destructor { yaccValueDrop($$, YACC_VALUE_EXPRESSION); } expression and_expression or_expression xor_expression and_then_expression or_else_expression relation_or_xor_expression relation membership_test simple_expression simple_expression_terms term term_factors factor primary qualified_expression allocator condition when_condition expression_opt initialization_opt entry_index generic_actual_expression explicit_generic_actual_parameter
%destructor { yaccValueDrop($$, YACC_VALUE_AGGREGATE); } aggregate
%destructor { yaccValueDrop($$, YACC_VALUE_ASSOCIATION); } component_association pragma_argument_association
%destructor { yaccValueDrop($$, YACC_VALUE_SELECTOR); } selector_name
%destructor { yaccValueDrop($$, YACC_VALUE_ATTRIBUTE); } attribute_reference
%destructor { yaccValueDrop($$, YACC_VALUE_ATTRIBUTE_DESIGNATOR); } attribute_designator attribute_suffix_opt
%destructor { yaccValueDrop($$, YACC_VALUE_RANGE); } range simple_range range_constraint range_constraint_opt
%destructor { yaccValueDrop($$, YACC_VALUE_DISCRETE_RANGE); } discrete_range loop_discrete_range
%destructor { yaccValueDrop($$, YACC_VALUE_CONSTRAINT); } constraint constraint_opt
%destructor { yaccValueDrop($$, YACC_VALUE_FLOATING_CONSTRAINT); } floating_point_constraint
%destructor { yaccValueDrop($$, YACC_VALUE_FIXED_CONSTRAINT); } fixed_point_constraint
%destructor { yaccValueDrop($$, YACC_VALUE_SUBTYPE_INDICATION); } subtype_indication component_subtype_definition
%destructor { yaccValueDrop($$, YACC_VALUE_ARRAY_DEFINITION); } constrained_array_definition object_unconstrained_array_definition object_array_definition
%destructor { yaccValueDrop($$, YACC_VALUE_CHOICE); } discrete_choice exception_choice
%destructor { yaccValueDrop($$, YACC_VALUE_ITERATION_SCHEME); } iteration_scheme iteration_scheme_opt
%destructor { yaccValueDrop($$, YACC_VALUE_DECLARATION_HEAD); } object_declaration_head component_declaration_head discriminant_specification_head formal_object_declaration_head
%destructor { yaccValueDrop($$, YACC_VALUE_ASSOCIATION_LIST); } more_component_associations
%destructor { yaccValueDrop($$, YACC_VALUE_RANGE_LIST); } more_discrete_ranges

%%

pragma
  : PRAGMA_ { actPragmaStart(); } identifier pragma_arguments_opt semicolon  { actPragma($3, $4); }
  ;

pragma_argument_association
  : expression  { actPragmaArgument($$, $1); }
  | identifier ARROW_ expression  { actPragmaArgumentNamed($$, $1, $3); }
  ;

declarative_part
  : declarative_item_list  { actDeclarativePart(); }
  ;

declarative_item
  : basic_declarative_item  { actDeclarativeItemBasic(); }
  | body  { actDeclarativeItemBody($1); }
  ;

basic_declarative_item
  : basic_declaration
  | representation_clause
  | pragma
  | use_clause  { actDeclarativeUseClause($1); }
  ;

body
  : proper_body
  | body_stub  { actBodyStubItem(); }
  ;

proper_body
  : subprogram_body
  | package_body
  | task_body
  | protected_body
  ;

subprogram_declaration
  : subprogram_specification semicolon  { actSubprogramDeclaration($$, $1); }
  | subprogram_specification IS_ ABSTRACT_ semicolon  { actSubprogramDeclarationAbstract($1, $3); }
  ;

function_head
  : FUNCTION_ expanded_name  { actFunctionHead($$, $2); }
  ;

procedure_specification
  : PROCEDURE_ {} expanded_name { actProcedureHead($$, $3); $3.pointer = nullptr; } formal_part_opt  { actProcedureSpecification($$, $4); }
  ;

function_specification
  : function_head { actFunctionFormalPart(); } formal_part_opt RETURN_ subtype_mark  { actFunctionSpecification($$, $1, $5); }
  ;

subprogram_specification
  : procedure_specification
  | function_specification
  ;

formal_part
  : '(' parameter_specification more_parameter_specifications ')'  { actFormalPart(); }
  | '(' error ')'  { $$ = AdaParseValue{}; yaccRecoveryReset(0, 0); yaccPendingDeclsSet(yaccState.context); cmmtDeclContext(); }
  ;

parameter_specification_head
  : defining_identifier_list ':'  { actParameterSpecificationHead($$, $1); }
  ;

parameter_specification
  : parameter_specification_head mode subtype_mark initialization_opt  { actParameterSpecification($1, $2, $3, $4); }
  | parameter_specification_head ACCESS_ subtype_mark initialization_opt  { actParameterSpecificationAccess($1, $2, $3, $4); }
  ;

mode
  : in_opt
  | IN_ OUT_  { actMode($$, 3); }
  | OUT_  { actMode($$, 4); }
  ;

subprogram_body
  : subprogram_specification IS_ { actSubprogramBodyStart(); } body_declarative_part BEGIN_ { actBodyBegin($5); } sequence_of_statements exception_part_opt END_ { actSubprogramBodyEndStart(); } end_designator_opt semicolon  { actSubprogramBody($$, $1, $9, $11); }
  ;

package_declaration
  : package_specification semicolon  { actPackageDeclaration(); }
  ;

package_head
  : PACKAGE_ expanded_name  { actPackageHead($$, $2); }
  ;

package_specification_head
  : package_head IS_  { actPackageSpecificationHead($$, $1); }
  ;

package_specification
  : package_specification_head basic_declarative_item_list private_part_opt END_ { actEndRefOn(); } end_designator_opt  { actPackageSpecification($$, $1, $4, $6); }
  ;

package_body_head
  : PACKAGE_ BODY_ expanded_name  { actPackageBodyHead($$, $3); }
  ;

package_body
  : package_body_head IS_ body_declarative_part package_body_statements_opt END_ { actEndRefOn(); } end_designator_opt semicolon  { actPackageBody($$, $1, $5, $7); }
  ;

use_clause
  : USE_ {} expanded_name more_expanded_names semicolon  { actUseClause($$, $3, $4, 0); }
  | USE_ TYPE_ {} type_mark_name more_type_mark_names semicolon  { actUseClause($$, $4, $5, 1); }
  ;

compilation
  : compilation_unit_list
  | error semicolon  { $$ = AdaParseValue{}; yaccRecoveryReset(1, 1); expExcptnRefUse(); cntStatement(0); }
  ;

compilation_unit
  : context_clause private_opt library_item
  | context_clause private_opt secondary_unit
  | error semicolon  { $$ = AdaParseValue{}; yaccRecoveryReset(1, 1); expExcptnRefUse(); cntStatement(0); }
  ;

library_item
  : subprogram_declaration  { actLibraryItem($1); }
  | package_declaration  { actLibraryItem($1); }
  | generic_declaration  { actLibraryItem($1); }
  | generic_instantiation  { actLibraryItem($1); }
  | subprogram_body  { actLibraryItem($1); }
  | library_renaming_declaration  { actLibraryItem($1); }
  ;

package_renaming
  : package_head RENAMES_ { actPackageRenamingHead($$, $1); $1.pointer = nullptr; } expanded_name  { actPackageRenaming($$, $3, $4); }
  ;

subprogram_renaming
  : subprogram_specification RENAMES_ { actSubprogramRenamingStart(); } name  { actSubprogramRenaming($$, $1, $4); }
  ;

library_renaming_declaration
  : package_renaming semicolon  { actLibraryPackageRenaming($1, $2); }
  | subprogram_renaming semicolon  { actStatementCounted(); }
  ;

secondary_unit
  : library_unit_body  { actLibraryItem($1); }
  | subunit  { actLibraryItem($1); }
  ;

library_unit_body
  : library_package_body
  ;

context_clause
  : context_item_list  { actContextClause(); }
  ;

with_clause
  : WITH_ {} expanded_name more_expanded_names semicolon  { actWithClause($3, $4); }
  ;

body_stub
  : subprogram_specification IS_ SEPARATE_ semicolon  { actBodyStub($$, $1, 1); }
  | package_body_head IS_ SEPARATE_ semicolon  { actBodyStub($$, $1, 0); }
  | task_body_head IS_ SEPARATE_ semicolon  { actBodyStub($$, $1, 0); }
  | protected_body_head IS_ SEPARATE_ semicolon  { actBodyStub($$, $1, 0); }
  ;

subunit
  : SEPARATE_ '(' expanded_name ')' { actSubunitParent($3); $3.pointer = nullptr; } proper_body  { actSubunit($$, $6); }
  ;

pragma_list
  : %empty  { $$ = AdaParseValue{}; }
  | pragma_list pragma
  ;

pragma_arguments_opt
  : %empty  { actNone($$); }
  | '(' pragma_argument_list ')'  { $$ = $2; }
  ;

pragma_argument_list
  : pragma_argument_association  { actPragmaArgumentListFirst($$, $1); }
  | pragma_argument_list ',' pragma_argument_association  { actPragmaArgumentListNext($$, $1, $3); }
  ;

declarative_item_list
  : %empty  { $$ = AdaParseValue{}; }
  | declarative_item_list declarative_item
  ;

basic_declarative_item_list
  : %empty  { $$ = AdaParseValue{}; }
  | basic_declarative_item_list basic_declarative_item
  ;

formal_part_opt
  : %empty  { actFormalPartNone(); }
  | formal_part
  ;

more_parameter_specifications
  : %empty  { $$ = AdaParseValue{}; }
  | more_parameter_specifications semicolon parameter_specification  { actParameterSeparator(); }
  ;

in_opt
  : %empty  { actMode($$, 1); }
  | IN_  { actMode($$, 2); }
  ;

body_declarative_part
  : declarative_part
  ;

private_part_opt
  : %empty  { $$ = AdaParseValue{}; }
  | PRIVATE_ { actPrivatePartStart(); } basic_declarative_item_list
  ;

package_body_statements_opt
  : %empty  { actPackageStatementsNone(); }
  | BEGIN_ { actPackageStatementsBegin($1); } sequence_of_statements exception_part_opt
  ;

end_designator_opt
  : %empty  { actNone($$); }
  | expanded_name
  ;

more_expanded_names
  : %empty  { actListCreate($$); }
  | more_expanded_names ',' expanded_name  { actListAppend($$, $1, $3); }
  ;

more_type_mark_names
  : %empty  { actListCreate($$); }
  | more_type_mark_names ',' type_mark_name  { actListAppend($$, $1, $3); }
  ;

compilation_unit_list
  : pragma_list
  | compilation_unit_list compilation_unit pragma_list
  ;

library_package_body
  : package_body
  ;

context_item_list
  : %empty  { actContextItemList(); }
  | context_item_list with_clause use_clause_list
  ;

use_clause_list
  : pragma_list
  | use_clause_list use_clause pragma_list  { actContextUseClause($2); }
  ;

private_opt
  : %empty  { actPrivateUnit(0); }
  | PRIVATE_  { actPrivateUnit(1); }
  ;

basic_declaration
  : object_declaration
  | type_declaration  { actTypeDeclarationItem(); }
  | subtype_declaration
  | subprogram_declaration  { actUnitItem($1); }
  | package_declaration  { actUnitItem($1); }
  | task_declaration  { actUnitItem($1); }
  | generic_declaration  { actUnitItem($1); }
  | exception_declaration
  | generic_instantiation  { actInstantiationItem($1); }
  | renaming_declaration
  | number_declaration
  | protected_declaration  { actUnitItem($1); }
  | NULL_ semicolon  { actNullDeclaration($1); }
  | error semicolon  { $$ = AdaParseValue{}; yaccRecoveryReset(1, 1); cntStatement(0); }
  ;

object_declaration_head
  : defining_identifier_list ':'  { actObjectHead($$, $1); }
  ;

object_declaration
  : object_declaration_head aliased_opt subtype_indication initialization_opt semicolon  { actObject($1, 0, $2, $3, $4); }
  | object_declaration_head aliased_opt CONSTANT_ subtype_indication initialization_opt semicolon  { actObject($1, 1, $2, $4, $5); }
  | object_declaration_head aliased_opt object_array_definition initialization_opt semicolon  { actObjectArray($1, 0, $2, $3, $4); }
  | object_declaration_head aliased_opt CONSTANT_ object_array_definition initialization_opt semicolon  { actObjectArray($1, 1, $2, $4, $5); }
  ;

number_declaration
  : object_declaration_head aliased_opt CONSTANT_ ASSIGN_ expression semicolon  { actNumber($1, $2, $5); }
  ;

defining_identifier_list
  : identifier { actIdentifiersStart(); } more_identifiers  { actIdentifiers($$, $1, $3); }
  ;

type_declaration
  : full_type_declaration
  | incomplete_type_declaration
  | private_type_declaration
  ;

type_declaration_head
  : TYPE_ identifier  { actTypeHead($2); }
  ;

full_type_declaration
  : type_declaration_head IS_ type_definition semicolon  { actFullType(); }
  | type_declaration_head discriminant_part IS_ type_definition semicolon  { actFullType(); }
  ;

type_definition
  : enumeration_type_definition
  | integer_type_definition
  | modular_type_definition
  | real_type_definition
  | array_type_definition
  | record_type_definition
  | access_type_definition
  | derived_type_definition
  ;

subtype_declaration
  : SUBTYPE_ identifier IS_ { actSubtypeHead($$, $2); } subtype_indication semicolon  { actSubtype($2, $4, $5); }
  ;

subtype_indication
  : subtype_mark constraint_opt  { actSubtypeIndication($$, $1, $2); }
  ;

subtype_mark
  : expanded_name attribute_suffix_opt  { actSubtypeMark($$, $1, $2); }
  ;

constraint
  : range_constraint  { actConstraint($$, $1, 0); }
  | floating_point_constraint  { actConstraint($$, $1, 1); }
  | fixed_point_constraint  { actConstraint($$, $1, 2); }
  | aggregate  { actConstraint($$, $1, 3); }
  ;

derived_type_definition
  : abstract_opt NEW_ subtype_indication { actDerivedType($1, $3); $3.pointer = nullptr; } record_extension_opt
  ;

range_constraint
  : RANGE_ range  { actRangeConstraint($$, $1, $2); }
  ;

range
  : name  { actRangeName($$, $1); }
  | simple_expression DBLDOT simple_expression  { actRangeBounds($$, $1, $3); }
  ;

simple_range
  : simple_expression DBLDOT simple_expression  { actRangeBounds($$, $1, $3); }
  | simple_expression  { actRangeSingle($$, $1); }
  ;

enumeration_type_definition
  : '(' { actEnumerationStart(); } enumeration_literal more_enumeration_literals ')'
  ;

enumeration_literal
  : enumeration_literal_specification
  ;

enumeration_literal_specification
  : identifier  { actEnumerationLiteral($1); }
  | character_literal  { actEnumerationLiteral($1); }
  ;

integer_type_definition
  : range_constraint  { actIntegerType($1); }
  ;

modular_type_definition
  : MOD_ expression  { actModularType($1, $2); }
  ;

real_type_definition
  : floating_point_constraint  { actFloatingType($1); }
  | fixed_point_constraint  { actFixedType($1); }
  ;

floating_point_constraint
  : DIGITS_ simple_expression range_constraint_opt  { actFloatingConstraint($$, $1, $2, $3); }
  ;

fixed_point_constraint
  : DELTA_ simple_expression range_constraint_opt  { actFixedConstraint($$, $1, $2, nullptr, nullptr, $3); }
  | DELTA_ simple_expression DIGITS_ simple_expression range_constraint_opt  { actFixedConstraint($$, $1, $2, &$3, &$4, $5); }
  ;

array_type_definition
  : unconstrained_array_definition
  | constrained_array_definition  { actConstrainedArrayType($1); }
  ;

object_array_definition
  : object_unconstrained_array_definition
  | constrained_array_definition
  ;

unconstrained_array_definition
  : ARRAY_ '(' index_subtype_definition more_index_subtype_definitions ')' OF_ aliased_opt subtype_indication  { actUnconstrainedArrayType($3, $4, $7, $8); }
  ;

object_unconstrained_array_definition
  : ARRAY_ '(' index_subtype_definition more_index_subtype_definitions ')' OF_ aliased_opt subtype_indication  { actUnconstrainedArrayObject($$, $3, $4, $7, $8); }
  ;

constrained_array_definition
  : ARRAY_ index_constraint OF_ aliased_opt subtype_indication  { actConstrainedArray($$, $2, $4, $5); }
  ;

index_subtype_definition
  : name RANGE_ BOX_  { actIndexSubtype($$, $1, $2); }
  ;

index_constraint
  : '(' discrete_range more_discrete_ranges ')'  { actIndexConstraint($$, $2, $3); }
  ;

discrete_range
  : range  { actDiscreteRange($$, $1); }
  | name range_constraint  { actDiscreteRangeName($$, $1, $2); }
  ;

record_type_definition
  : abstract_opt tagged_opt limited_opt RECORD_ { actRecordType($1, $2, $3); } component_list END_ RECORD_
  | abstract_opt tagged_opt limited_opt NULL_ RECORD_  { actRecordType($1, $2, $3); yaccTextDrop($4); }
  ;

component_list
  : pragma_list component_declaration_list component_declaration pragma_list
  | pragma_list component_declaration_list variant_part pragma_list
  | pragma_list NULL_ { actNullComponents(); } semicolon pragma_list  { actNullDeclaration($2); }
  ;

component_declaration_head
  : defining_identifier_list ':'  { actComponentHead($$, $1); }
  ;

component_declaration
  : component_declaration_head aliased_opt component_subtype_definition initialization_opt semicolon  { actComponent($1, $2, $3, $4); }
  ;

component_subtype_definition
  : subtype_indication
  ;

discriminant_part_open
  : '('  { actDiscriminantsOpen(); }
  ;

discriminant_part
  : discriminant_part_open discriminant_specification more_discriminant_specifications ')'  { actDiscriminants($$, 1); }
  | discriminant_part_open BOX_ ')'  { actDiscriminants($$, 0); }
  ;

discriminant_specification_head
  : defining_identifier_list ':'  { actDiscriminantHead($$, $1); }
  ;

discriminant_specification
  : discriminant_specification_head subtype_mark initialization_opt  { actDiscriminant($1, nullptr, $2, $3); }
  | discriminant_specification_head ACCESS_ subtype_mark initialization_opt  { actDiscriminant($1, &$2, $3, $4); }
  ;

variant_part
  : CASE_ {} simple_name IS_ { actVariantPartStart($$, $3); } pragma_list variant more_variants END_ CASE_ {} semicolon  { actVariantPart($5, $3); }
  ;

variant
  : WHEN_ {} discrete_choice more_discrete_choices ARROW_ { actVariantStart($$, $3, $4); $3.pointer = nullptr; $4.pointer = nullptr; } component_list  { actComponentRegionRestore($6); }
  ;

discrete_choice
  : simple_expression  { actChoice($$, $1); }
  | name range_constraint  { actChoiceNameRange($$, $1, $2); }
  | simple_expression DBLDOT simple_expression  { actChoiceRange($$, $1, $3); }
  | OTHERS_  { actOthersChoice($$); }
  ;

access_type_definition
  : ACCESS_ general_access_modifier_opt subtype_indication  { actAccessType($1, $2, $3); }
  | ACCESS_ protected_opt PROCEDURE_ { actAccessSubprogramStart($1, $2, 0); $1.text = nullptr; } formal_part_opt  { actAccessSubprogram(nullptr); }
  | ACCESS_ protected_opt FUNCTION_ { actAccessSubprogramStart($1, $2, 1); $1.text = nullptr; } formal_part_opt RETURN_ subtype_mark  { actAccessSubprogram(&$7); }
  ;

incomplete_type_declaration
  : type_declaration_head semicolon  { actIncompleteType(); }
  | type_declaration_head discriminant_part semicolon  { actIncompleteType(); }
  ;

private_type_declaration
  : type_declaration_head IS_ abstract_opt tagged_opt limited_opt PRIVATE_ semicolon  { actPrivateType(nullptr, $3, $4, $5); }
  | type_declaration_head discriminant_part IS_ abstract_opt tagged_opt limited_opt PRIVATE_ semicolon  { actPrivateType(&$2, $4, $5, $6); }
  ;

renaming_declaration
  : object_declaration_head aliased_opt subtype_mark RENAMES_ name semicolon  { actObjectRenaming($1, $3, $5); }
  | object_declaration_head EXCEPTION_ RENAMES_ dotted_identifier semicolon  { actExceptionRenaming($1, $4); }
  | library_renaming_declaration  { actInstantiationItem($1); }
  ;

exception_declaration
  : object_declaration_head EXCEPTION_ semicolon  { actException($1); }
  ;

representation_clause
  : type_representation_clause
  | address_clause
  ;

type_representation_clause
  : attribute_definition_clause
  | enumeration_representation_clause
  | record_representation_clause
  ;

for_keyword
  : FOR_
  ;

attribute_definition_clause
  : for_keyword attribute_reference USE_ simple_expression semicolon  { actLengthClause($2, $4); }
  ;

enumeration_representation_clause
  : representation_clause_head aggregate semicolon  { actEnumerationClause($1, $2); }
  ;

record_representation_clause
  : representation_clause_head RECORD_ { actRecordClauseName($1); $1.pointer = nullptr; } mod_clause_opt { actReferencesOff(); } component_clause_list END_ RECORD_ semicolon  { actRecordClause(); }
  ;

mod_clause
  : AT_ MOD_ simple_expression semicolon  { actModClause($2, $3); }
  ;

component_clause
  : name { actReferencesOn(); } AT_ simple_expression RANGE_ range semicolon  { actComponentClause($1, $4, $5, $6); }
  ;

address_clause
  : for_keyword simple_name USE_ AT_ simple_expression semicolon  { actAddressClause($2, $5); }
  ;

attribute_suffix_opt
  : %empty  { actNone($$); }
  | tick_ident attribute_designator  { $$ = $2; }
  ;

initialization_opt
  : %empty  { actNone($$); }
  | ASSIGN_ expression  { $$ = $2; }
  ;

more_identifiers
  : %empty  { actIdentifiersCreate($$); }
  | more_identifiers ',' identifier  { actIdentifiersAppend($$, $1, $3); }
  ;

constraint_opt
  : %empty  { actNone($$); }
  | constraint
  ;

more_enumeration_literals
  : %empty  { $$ = AdaParseValue{}; }
  | more_enumeration_literals ',' enumeration_literal
  ;

range_constraint_opt
  : %empty  { actNone($$); }
  | range_constraint
  ;

more_index_subtype_definitions
  : %empty  { actNameListCreate($$); }
  | more_index_subtype_definitions ',' index_subtype_definition  { actNameListAppend($$, $1, $3); }
  ;

more_discrete_ranges
  : %empty  { actPlainListCreate($$); }
  | more_discrete_ranges ',' discrete_range  { actPlainListAppend($$, $1, $3); }
  ;

component_declaration_list
  : %empty  { $$ = AdaParseValue{}; }
  | component_declaration_list component_declaration pragma_list
  ;

more_discriminant_specifications
  : %empty  { $$ = AdaParseValue{}; }
  | more_discriminant_specifications semicolon discriminant_specification  { actStatementCounted(); }
  ;

more_variants
  : %empty  { $$ = AdaParseValue{}; }
  | more_variants variant
  ;

more_discrete_choices
  : %empty  { actChoicesCreate($$); }
  | more_discrete_choices '|' discrete_choice  { actChoicesAppend($$, $1, $3); }
  ;

record_extension_opt
  : %empty  { $$ = AdaParseValue{}; }
  | WITH_ RECORD_ { actExtensionRecord(); } component_list END_ RECORD_
  | WITH_ NULL_ RECORD_  { actExtensionNullRecord($2); }
  | WITH_ limited_opt PRIVATE_  { actExtensionPrivate(); }
  ;

aliased_opt
  : %empty  { actFlag($$, 0); }
  | ALIASED_  { actFlagToken($$, 1, $1); }
  ;

abstract_opt
  : %empty  { actFlag($$, 0); }
  | ABSTRACT_  { actFlagToken($$, 1, $1); }
  ;

tagged_opt
  : %empty  { actFlag($$, 0); }
  | TAGGED_  { actFlagToken($$, 1, $1); }
  ;

general_access_modifier_opt
  : %empty  { actFlag($$, 1); }
  | ALL_  { actFlagToken($$, 2, $1); }
  | CONSTANT_  { actFlag($$, 3); }
  ;

protected_opt
  : %empty  { actFlag($$, 0); }
  | PROTECTED_  { actFlag($$, 1); }
  ;

limited_opt
  : %empty  { actFlag($$, 0); }
  | LIMITED_  { actFlag($$, 1); }
  ;

discriminant_part_opt
  : %empty  { $$ = AdaParseValue{}; }
  | discriminant_part
  ;

representation_clause_head
  : for_keyword simple_name USE_  { actClauseHead($$, $2); }
  ;

mod_clause_opt
  : pragma_list
  | pragma_list mod_clause pragma_list
  ;

component_clause_list
  : %empty  { $$ = AdaParseValue{}; }
  | component_clause_list component_clause pragma_list
  ;

name
  : simple_name  { actNameSimple($$, $1, yaccLookahead()); }
  | character_literal  { actNameCharacter($$, $1); }
  | operator_symbol  { actNameOperator($$, $1); }
  | prefix aggregate  { actNameIndexed($$, $1, $2); }
  | prefix '.' selector_name  { actNameSelected($$, $1, $3); }
  | attribute_reference  { actNameAttribute($$, $1); }
  ;

simple_name
  : identifier
  ;

prefix
  : name  { actPrefix($$, $1); }
  ;

selector_name
  : simple_name  { actSelector($$, $1, identifier); }
  | character_literal  { actSelector($$, $1, character_literal); }
  | operator_symbol  { actSelector($$, $1, string_literal); }
  | ALL_  { actSelector($$, $1, ALL_); }
  ;

attribute_reference
  : prefix tick_ident attribute_designator  { actAttributeReference($$, $1, $3); }
  ;

attribute_designator
  : simple_name  { actAttributeDesignator($$, $1, identifier); }
  | ACCESS_  { actAttributeDesignator($$, $1, ACCESS_); }
  | DIGITS_  { actAttributeDesignator($$, $1, DIGITS_); }
  | DELTA_  { actAttributeDesignator($$, $1, DELTA_); }
  | RANGE_  { actAttributeDesignator($$, $1, RANGE_); }
  ;

paren_open
  : '('  { actParenOpen(); }
  ;

aggregate
  : paren_open component_association more_component_associations ')'  { actAggregate($$, nullptr, $2, $3); }
  | paren_open expression WITH_ component_association more_component_associations ')'  { actAggregate($$, &$2, $4, $5); }
  | paren_open expression WITH_ NULL_ RECORD_ ')'  { actAggregateNullRecord($$, &$2, $4); }
  | paren_open NULL_ RECORD_ ')'  { actAggregateNullRecord($$, nullptr, $2); }
  ;

component_association
  : expression  { actAssociation($$, $1); }
  | discrete_choice more_discrete_choices ARROW_ expression  { actAssociationChoices($$, $1, $2, $4); }
  | simple_expression DBLDOT simple_expression  { actAssociationRange($$, $1, $3); }
  | name range_constraint  { actAssociationNameRange($$, $1, $2); }
  ;

expression
  : and_expression
  | and_then_expression
  | or_expression
  | or_else_expression
  | relation_or_xor_expression
  ;

relation
  : simple_expression  { actRelation($$, $1); }
  | simple_expression relational_operator simple_expression  { actRelationOperator($$, $1, $2, $3); }
  | membership_test
  ;

simple_expression
  : simple_expression_terms
  ;

term
  : term_factors
  ;

factor
  : primary  { actFactor($$, $1); }
  | primary EXP_ primary  { actFactorPower($$, $1, $2, $3); }
  | ABS_ primary  { actFactorAbs($$, $1, $2); }
  | NOT__ primary  { actFactorNot($$, $1, $2); }
  ;

primary
  : numeric_literal  { actPrimaryNumber($$, $1); }
  | NULL_  { actPrimaryNull($$, $1); }
  | allocator  { actPrimaryAllocator($$, $1); }
  | qualified_expression  { actPrimaryQualified($$, $1); }
  | name  { actPrimaryName($$, $1); }
  | aggregate  { actPrimaryAggregate($$, $1); }
  ;

relational_operator
  : EQL_
  | NOTEQL_
  | LT_
  | LTEQ_
  | GT_
  | GTEQL_
  ;

binary_adding_operator
  : PLUS_
  | MINUS_
  | CAT_
  ;

unary_adding_operator
  : PLUS_
  | MINUS_
  ;

multiplying_operator
  : MULT_
  | DEVIDE_
  | MOD_
  | REM_
  ;

qualified_expression
  : prefix '\'' aggregate  { actQualifiedExpression($$, $1, $3); }
  ;

allocator
  : NEW_ subtype_mark  { actAllocator($$, $2, nullptr); }
  | NEW_ subtype_mark aggregate  { actAllocator($$, $2, &$3); }
  | NEW_ subtype_mark '\'' aggregate  { actAllocatorQualified($$, $2, $4); }
  ;

condition
  : expression  { actCondition($$, $1); }
  ;

designator
  : identifier
  | operator_symbol
  ;

operator_symbol
  : string_literal
  ;

name_opt
  : %empty  { actNone($$); }
  | name
  ;

expanded_name
  : designator  { actDottedName($$, $1); }
  | expanded_name '.' designator  { actDottedNameNext($$, $1, $3); }
  ;

type_mark_name
  : designator  { actDottedName($$, $1); }
  | type_mark_name '.' designator  { actDottedNameNext($$, $1, $3); }
  | type_mark_name tick_ident attribute_designator  { $$ = $1; yaccValueDrop($3, YACC_VALUE_ATTRIBUTE_DESIGNATOR); }
  ;

dotted_identifier
  : identifier  { actDottedIdentifier($$, $1); }
  | dotted_identifier '.' identifier  { actDottedIdentifierNext($$, $1, $3); }
  ;

more_component_associations
  : %empty  { actAssociationsNone($$); }
  | more_component_associations ',' component_association  { actAssociationsNext($$, $1, $3); }
  ;

and_expression
  : relation AND_ relation  { actLogical($$, $1, $2, $3, ACT_AND); }
  | and_expression AND_ relation  { actLogical($$, $1, $2, $3, ACT_AND); }
  ;

or_expression
  : relation OR_ relation  { actLogical($$, $1, $2, $3, ACT_OR); }
  | or_expression OR_ relation  { actLogical($$, $1, $2, $3, ACT_OR); }
  ;

relation_or_xor_expression
  : relation  { actExpressionPass($$, $1); }
  | xor_expression
  ;

xor_expression
  : relation XOR_ relation  { actLogical($$, $1, $2, $3, ACT_XOR); }
  | xor_expression XOR_ relation  { actLogical($$, $1, $2, $3, ACT_XOR); }
  ;

and_then_expression
  : relation AND_ THEN_ relation  { actLogical($$, $1, $2, $4, ACT_AND_THEN); }
  | and_then_expression AND_ THEN_ relation  { actLogical($$, $1, $2, $4, ACT_AND_THEN); }
  ;

or_else_expression
  : relation OR_ ELSE_ relation  { actLogical($$, $1, $2, $4, ACT_OR_ELSE); }
  | or_else_expression OR_ ELSE_ relation  { actLogical($$, $1, $2, $4, ACT_OR_ELSE); }
  ;

membership_test
  : simple_expression not_opt IN_ simple_range  { actMembership($$, $1, $2, $4); }
  ;

not_opt
  : %empty  { actNone($$); }
  | NOT__  { actNot($$, $1); }
  ;

simple_expression_terms
  : term  { actSimpleTerm($$, $1); }
  | unary_adding_operator term  { actSimpleUnary($$, $1, $2); }
  | simple_expression_terms binary_adding_operator term  { actSimpleBinary($$, $1, $2, $3); }
  ;

term_factors
  : factor  { actTermFactor($$, $1); }
  | term_factors multiplying_operator factor  { actTermMultiply($$, $1, $2, $3); }
  ;

expression_opt
  : %empty  { actNone($$); }
  | expression
  ;

more_names
  : %empty  { actNameListCreate($$); }
  | more_names ',' name  { actNameListAppend($$, $1, $3); }
  ;

loop_discrete_range
  : simple_range  { actLoopRange($$, $1); }
  | name range_constraint  { actLoopRangeName($$, $1, $2); }
  ;

sequence_of_statements
  : statement_list
  ;

statement
  : label_list simple_statement  { actStatement(); }
  | label_list compound_statement  { actStatement(); }
  | error semicolon  { $$ = AdaParseValue{}; yaccRecoveryReset(1, 0); expExcptnRefUse(); cntStatement(0); }
  ;

simple_statement
  : null_statement
  | assignment_statement
  | exit_statement
  | return_statement
  | goto_statement
  | delay_statement
  | abort_statement
  | raise_statement
  | code_statement
  | requeue_statement
  | name semicolon  { actProcedureCall($1, $2); }
  ;

compound_statement
  : if_statement
  | case_statement
  | loop_statement
  | block_statement
  | accept_statement
  | select_statement
  ;

label
  : L_LBL_ simple_name R_LBL_  { actLabel($$, $2); }
  ;

null_statement
  : NULL_ {} semicolon  { actNullStatement($1, $3); }
  ;

assignment_statement
  : name ASSIGN_ expression semicolon  { actAssignment($1, $3, $4); }
  ;

if_statement
  : IF_ { actIfStart(); } condition THEN_ { actIfThen($1, $3, $4); $3.pointer = nullptr; } sequence_of_statements elsif_part_list else_part_opt END_ IF_ {} semicolon  { actIfEnd($9, $12); }
  ;

case_statement
  : CASE_ { cntCase(); } expression IS_ { actCaseIs($$, $1, $3, $4); $3.pointer = nullptr; } case_statement_alternative_list END_ CASE_ {} semicolon  { actCaseEnd($5, $7, $10); }
  ;

case_statement_alternative
  : WHEN_ { cntCaseAlternative(); } discrete_choice more_discrete_choices ARROW_ { actCaseWhen($1, $3, $4, $5); $3.pointer = nullptr; $4.pointer = nullptr; } sequence_of_statements
  ;

loop_statement
  : statement_identifier_opt { actLoopId($$, $1); } iteration_scheme_opt LOOP_ { actLoopStart($1, $3, $4); $3.pointer = nullptr; } sequence_of_statements END_ LOOP_ {} loop_name_opt semicolon  { actLoopEnd($2, $1, $7, $10, $11); }
  ;

iteration_scheme
  : WHILE_ { actConditionStart(); } condition  { actWhileScheme($$, $1, $3); }
  | FOR_ { actForStart(); } identifier IN_ reverse_opt loop_discrete_range  { actForScheme($$, $1, $3, $5, $6); }
  ;

block_statement
  : statement_identifier_opt declare_part_opt BEGIN_ { actBlockBegin($3); } sequence_of_statements exception_part_opt END_ { actEndRefOn(); } end_designator_opt semicolon  { actBlockEnd($1, $2, $7, $9); }
  ;

exit_statement
  : EXIT_ loop_name_opt semicolon  { actExit($1, $2, $3); }
  | EXIT_ loop_name_opt when_condition semicolon  { actExitWhen($1, $2, $3, $4); }
  ;

return_statement
  : RETURN_ {} expression_opt semicolon  { actReturn($1, $3, $4); }
  ;

goto_statement
  : GOTO_ { actGotoStart(); } dotted_identifier semicolon  { actGoto($1, $3, $4); }
  ;

entry_call_statement
  : pragma_list name semicolon  { actProcedureCall($2, $3); }
  ;

accept_statement
  : ACCEPT_ { actCallMatchOff(); } simple_name { actAcceptName($$, $1, $3); } accept_parameter_profile accept_body_opt semicolon  { actAccept($3, $4, $6, $7); }
  ;

entry_index
  : expression
  ;

requeue_statement
  : REQUEUE_ { actCallMatchOff(); } name with_abort_opt semicolon  { actRequeue($1, $3, $5); }
  ;

delay_statement
  : DELAY_ {} until_opt simple_expression semicolon  { actDelay($1, $4, $5); }
  ;

select_statement
  : selective_accept
  | conditional_entry_call
  | timed_entry_call
  | asynchronous_select
  ;

selective_accept
  : select_start guarded_select_alternative or_alternative_list then_abort_opt select_else_opt END_ SELECT_ {} semicolon  { actSelectEnd($6, $9, 1); }
  ;

guarded_select_alternative
  : select_alternative_with_guard
  ;

select_alternative
  : accept_alternative
  | delay_alternative
  | terminate_alternative
  ;

accept_alternative
  : accept_alternative_body
  ;

delay_alternative
  : delay_alternative_body
  ;

terminate_alternative
  : terminate_alternative_body
  ;

select_start
  : SELECT_  { actSelectStart($1); }
  ;

conditional_entry_call
  : select_start entry_call_statement alternative_statements ELSE_ { actSelectElse($4); } sequence_of_statements END_ SELECT_ {} semicolon  { actSelectEnd($7, $10, 1); }
  ;

timed_entry_call
  : select_start entry_call_statement alternative_statements OR_ { actSelectOr($4); yaccTextDrop($4); } delay_alternative END_ SELECT_ {} semicolon  { actSelectEnd($7, $10, 0); }
  ;

asynchronous_select
  : select_start entry_call_statement alternative_statements THEN_ ABORT { actThenAbort($4, $5); } sequence_of_statements END_ SELECT_ {} semicolon  { actSelectEnd($8, $11, 0); }
  ;

then_abort_opt
  : %empty  { $$ = AdaParseValue{}; }
  | THEN_ ABORT { actThenAbort($1, $2); } sequence_of_statements
  ;

abort_statement
  : ABORT {} name more_names semicolon  { actAbort($1, $3, $4, $5); }
  ;

handler_when
  : WHEN_  { actHandlerWhen(); }
  ;

exception_handler
  : handler_when identifier ':' exception_choice more_exception_choices ARROW_ { actHandler($$, $1, &$2, $4, $5); $2.text = nullptr; $4.pointer = nullptr; $5.pointer = nullptr; } sequence_of_statements  { actRestoreContext($7); }
  | handler_when exception_choice more_exception_choices ARROW_ { actHandler($$, $1, nullptr, $2, $3); $2.pointer = nullptr; $3.pointer = nullptr; } sequence_of_statements  { actRestoreContext($5); }
  ;

exception_choice
  : name  { actExceptionChoice($$, $1); }
  | OTHERS_  { actOthersChoice($$); }
  ;

raise_statement
  : RAISE_ { actRaiseStart(); } name_opt semicolon  { actRaise($1, $3, $4); }
  ;

code_statement
  : qualified_expression_statement
  ;

statement_list
  : pragma_list
  | statement_list statement pragma_list
  ;

label_list
  : %empty  { actLabelsNone(); }
  | label_list label  { actLabelAdd($2); }
  ;

elsif_part_list
  : %empty  { $$ = AdaParseValue{}; }
  | elsif_part_list ELSIF_ { actElsifStart(); } condition THEN_ { actElsifThen($2, $4, $5); $4.pointer = nullptr; } sequence_of_statements
  ;

else_part_opt
  : %empty  { $$ = AdaParseValue{}; }
  | ELSE_ { actElse($1); } sequence_of_statements
  ;

select_else_opt
  : %empty  { $$ = AdaParseValue{}; }
  | ELSE_ { actSelectElse($1); } sequence_of_statements
  ;

case_statement_alternative_list
  : pragma_list case_statement_alternative more_case_statement_alternatives
  ;

more_case_statement_alternatives
  : %empty  { $$ = AdaParseValue{}; }
  | more_case_statement_alternatives case_statement_alternative
  ;

statement_identifier_opt
  : %empty  { actStatementIdNone($$); }
  | simple_name ':'  { $$ = $1; actStatementId($1); }
  ;

iteration_scheme_opt
  : %empty  { actSchemeNone($$); }
  | iteration_scheme
  ;

reverse_opt
  : %empty  { actFlag($$, 0); }
  | REVERSE_  { actFlag($$, 1); }
  ;

declare_part_opt
  : %empty  { actDeclarePartNone($$); }
  | DECLARE_ { actDeclare($$, $1); } declarative_part  { $$ = $2; }
  ;

exception_part_opt
  : %empty  { $$ = AdaParseValue{}; }
  | EXCEPTION_ pragma_list exception_handler_list
  ;

exception_handler_list
  : exception_handler
  | exception_handler_list exception_handler
  ;

loop_name_opt
  : %empty  { actNone($$); }
  | dotted_identifier
  ;

when_condition
  : WHEN_ { actConditionStart(); } condition  { actWhenCondition($$, $3); }
  ;

with_abort_opt
  : WITH_ ABORT
  | %empty  { $$ = AdaParseValue{}; }
  ;

accept_parameter_profile
  : formal_part_opt
  | '(' entry_index ')' { actEntryIndex($2); $2.pointer = nullptr; } formal_part_opt
  ;

accept_body_opt
  : %empty  { actAcceptNoBody($$); }
  | DO_ { actAcceptDo(); } sequence_of_statements exception_part_opt END_ { actAcceptEndStart(); } end_designator_opt  { actAcceptBody($$, $5, $7); }
  ;

or_alternative_list
  : %empty  { $$ = AdaParseValue{}; }
  | or_alternative_list OR_ { actSelectOr($2); } guarded_select_alternative  { yaccTextDrop($2); }
  ;

select_alternative_with_guard
  : select_alternative
  | WHEN_ { actConditionStart(); } condition ARROW_ { actSelectGuard($1, $3, $4); $3.pointer = nullptr; } select_alternative
  ;

accept_alternative_body
  : pragma_list accept_statement alternative_statements
  ;

delay_alternative_body
  : pragma_list delay_statement alternative_statements
  ;

terminate_alternative_body
  : pragma_list TERMINATE_ {} semicolon pragma_list  { actTerminate($2, $4); }
  ;

alternative_statements
  : sequence_of_statements
  ;

until_opt
  : %empty  { actFlag($$, 0); }
  | UNTIL_  { actFlag($$, 1); }
  ;

more_exception_choices
  : %empty  { actChoicesCreate($$); }
  | more_exception_choices '|' exception_choice  { actChoicesAppend($$, $1, $3); }
  ;

qualified_expression_statement
  : qualified_expression semicolon  { actCodeStatement($1, $2); }
  ;

task_declaration
  : task_specification semicolon  { actUnitDeclaration($1); }
  ;

task_specification
  : TASK_ type_opt identifier { actTaskSpecificationStart($$, $3); $3.text = nullptr; } discriminant_part_opt { actTypeDeclEnd(); } task_definition_opt  { actTaskSpecification($$, $4, $7); }
  ;

task_body_head
  : TASK_ BODY_ simple_name  { actTaskBodyHead($$, $3); }
  ;

task_body
  : task_body_head IS_ body_declarative_part BEGIN_ { actBodyBegin($4); } sequence_of_statements exception_part_opt END_ { actEndRefOn(); } end_designator_opt semicolon  { actPackageBody($$, $1, $8, $10); }
  ;

protected_declaration
  : protected_specification semicolon  { actPackageDeclaration(); }
  ;

protected_specification
  : PROTECTED_ type_opt identifier { actProtectedSpecificationStart($$, $3); $3.text = nullptr; } discriminant_part_opt { actTypeDeclEnd(); } IS_ protected_operation_declaration_list protected_private_part_opt END_ { actEndRefOn(); } end_designator_opt  { actPackageSpecification($$, $4, $10, $12); }
  ;

protected_body_head
  : PROTECTED_ BODY_ simple_name  { actProtectedBodyHead($$, $3); }
  ;

protected_body
  : protected_body_head IS_ protected_operation_item_list END_ { actEndRefOn(); } end_designator_opt semicolon  { actPackageSpecification($$, $1, $4, $6); actStatementCounted(); }
  ;

protected_operation_declaration
  : subprogram_declaration  { actLibraryItem($1); }
  | entry_declaration  { actRestoreRegion($1); }
  | pragma
  ;

protected_element_declaration
  : protected_operation_declaration
  | object_declaration
  ;

protected_operation_item
  : subprogram_declaration  { actLibraryItem($1); }
  | subprogram_body  { actLibraryItem($1); }
  | entry_body  { actLibraryItem($1); }
  | pragma
  ;

entry_body
  : ENTRY_ simple_name { actEntryBodyStart($$, $2); } entry_body_formal_part entry_barrier IS_ body_declarative_part BEGIN_ { actBodyBegin($8); } sequence_of_statements exception_part_opt END_ { actSubprogramBodyEndStart(); } end_designator_opt semicolon  { actSubprogramBody($$, $3, $12, $14); yaccTextDrop($2); }
  ;

entry_barrier
  : WHEN_ condition  { actEntryBarrier($2); }
  ;

entry_declaration_head
  : ENTRY_ identifier  { actEntryHead($$, $2); }
  ;

entry_declaration
  : entry_declaration_head formal_part_opt semicolon  { actStatementCounted(); }
  | entry_declaration_head '(' discrete_range ')' formal_part_opt semicolon  { actEntryFamily($3); actStatementCounted(); }
  ;

generic_declaration
  : generic_unit_declaration semicolon  { actStatementCounted(); }
  ;

generic_unit_declaration
  : generic_formal_part subprogram_specification  { actGenericSubprogram($$, $1, $2); }
  | generic_formal_part package_specification  { actGenericPackage($$, $1, $2, 0); }
  | generic_formal_part package_renaming  { actGenericPackage($$, $1, $2, 1); }
  | generic_formal_part procedure_specification RENAMES_ { actCallMatchOff(); } name  { actGenericRenaming($$, $1, $2, $5); }
  | generic_formal_part function_head RENAMES_ { actCallMatchOff(); } name  { actGenericRenaming($$, $1, $2, $5); }
  ;

generic_formal_part
  : GENERIC_ { actGenericFormalPart($$, $1); } generic_formal_parameter_list  { $$ = $2; }
  ;

formal_object_declaration_head
  : defining_identifier_list ':'  { actFormalObjectHead($$, $1); }
  ;

generic_formal_parameter_declaration
  : formal_object_declaration_head formal_object_mode subtype_mark initialization_opt semicolon  { actFormalObject($1, $2, $3, $4); }
  | type_declaration_head IS_ formal_type_definition semicolon  { actFormalType(); }
  | type_declaration_head discriminant_part IS_ formal_type_definition semicolon  { actFormalType(); }
  | private_type_declaration  { actFormalPrivateType(); }
  | type_declaration_head IS_ derived_type_definition semicolon  { actFormalType(); }
  | type_declaration_head discriminant_part IS_ derived_type_definition semicolon  { actFormalType(); }
  | WITH_ { actFormalSubprogramStart(); } subprogram_specification subprogram_default_opt semicolon  { actFormalSubprogram($3); }
  | WITH_ { actFormalPackageStart($$); } package_specification_head NEW_ expanded_name formal_package_actual_part semicolon  { actFormalPackage($2, $5, $6); }
  | use_clause  { actFormalUseClause($1); }
  | error semicolon  { $$ = AdaParseValue{}; yaccRecoveryReset(1, 0); cntStatement(0); }
  | pragma
  ;

formal_type_definition
  : '(' BOX_ ')'  { actFormalTypeDefinition($2, 1, nullptr); }
  | RANGE_ BOX_  { actFormalTypeDefinition($1, 2, nullptr); }
  | MOD_ BOX_  { actFormalTypeDefinition($1, 2, nullptr); }
  | DIGITS_ BOX_  { actFormalTypeDefinition($1, 4, nullptr); }
  | DELTA_ BOX_  { actFormalTypeDefinition($1, 3, nullptr); }
  | DELTA_ BOX_ DIGITS_ BOX_  { actFormalTypeDefinition($1, 3, &$3); }
  | array_type_definition
  | access_type_definition
  ;

generic_instantiation
  : package_specification_head NEW_ expanded_name generic_actual_part_opt semicolon  { actInstantiation($$, $1, $3, $4); }
  | procedure_instantiation_head NEW_ expanded_name generic_actual_part_opt semicolon  { actInstantiation($$, $1, $3, $4); }
  | function_head IS_ NEW_ expanded_name generic_actual_part_opt semicolon  { actInstantiation($$, $1, $4, $5); }
  ;

generic_actual_part
  : '(' generic_association more_generic_associations ')'  { actGenericActualPart($$, $2, $3); }
  ;

generic_association
  : generic_association_item
  ;

generic_formal_parameter_selector
  : simple_name
  | operator_symbol
  ;

explicit_generic_actual_parameter
  : generic_actual_expression
  ;

type_opt
  : %empty  { actTaskTypeFlag(0); }
  | TYPE_  { actTaskTypeFlag(1); }
  ;

task_definition_opt
  : %empty  { actNone($$); }
  | IS_ entry_declaration_list representation_clause_list END_ { actEndRefOn(); } end_designator_opt  { actTaskDefinition($$, $4, $6); }
  ;

entry_declaration_list
  : pragma_list
  | entry_declaration_list entry_declaration { actEntryIndexSpec($2); } pragma_list
  ;

representation_clause_list
  : %empty  { $$ = AdaParseValue{}; }
  | representation_clause_list representation_clause pragma_list
  ;

entry_body_formal_part
  : formal_part_opt
  | '(' iteration_scheme ')' {} formal_part_opt  { yaccValueDrop($2, YACC_VALUE_ITERATION_SCHEME); }
  ;

protected_operation_declaration_list
  : protected_operation_declaration
  | protected_operation_declaration_list protected_operation_declaration
  ;

protected_element_declaration_list
  : %empty  { $$ = AdaParseValue{}; }
  | protected_element_declaration_list protected_element_declaration
  ;

protected_operation_item_list
  : protected_operation_item
  | protected_operation_item_list protected_operation_item
  ;

protected_private_part_opt
  : %empty  { $$ = AdaParseValue{}; }
  | PRIVATE_ { actPrivatePartStart(); } protected_element_declaration_list
  ;

generic_formal_parameter_list
  : %empty  { $$ = AdaParseValue{}; }
  | generic_formal_parameter_list generic_formal_parameter_declaration
  ;

formal_object_mode
  : in_opt
  | IN_ OUT_  { actMode($$, 3); }
  ;

subprogram_default_opt
  : %empty  { actFormalSubprogramDefault(nullptr, 0); }
  | IS_ name  { actFormalSubprogramDefault(&$2, 0); }
  | IS_ BOX_  { actFormalSubprogramDefault(nullptr, 1); }
  ;

procedure_instantiation_head
  : subprogram_specification IS_
  ;

generic_actual_part_opt
  : %empty  { actAssociationsCreate($$); }
  | generic_actual_part
  ;

more_generic_associations
  : %empty  { actAssociationsCreate($$); }
  | more_generic_associations ',' generic_association  { actAssociationAppend($$, $1, $3); }
  ;

generic_association_item
  : explicit_generic_actual_parameter  { actGenericAssociation($$, nullptr, $1); }
  | generic_formal_parameter_selector ARROW_ explicit_generic_actual_parameter  { actGenericAssociation($$, &$1, $3); }
  ;

generic_actual_expression
  : expression
  ;

formal_package_actual_part
  : generic_actual_part
  | '(' BOX_ ')'  { actNone($$); }
  | %empty  { actNone($$); }
  ;

%%

#undef yyparse

int yyparse() { return adaGeneratedParse() == 0 ? 0 : 1; }

int yaccLookahead() {
  if (yychar == YYEMPTY) yychar = adaNextToken();
  return yychar;
}
