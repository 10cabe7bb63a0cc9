/* The dependency pre-scan's actions on the Ada grammar (prescan_grammar.pl puts them into the
   rules of grammar.y): program units are pushed where they begin and popped where they end,
   context clauses give the with list of the next unit, "separate (P)" the parent of the next one.
   A name's value is its text, dotted names joined with '.'. */

%code top {
#include <cstring>

#include "ada/front/prescan_lexer.h"
#include "ada/front/prescan_parse.h"
#include "ada/front/prescan_units.h"
}

%code {
namespace {
void yyadaerror(const char *message) {
  adalexError(std::strcmp(message, "syntax error") == 0 ? "syntax error" : "yacc stack overflow");
}
}  // namespace

// The main parser's stack bound: a 501st entry is an overflow.
#define YYINITDEPTH 501
#define YYMAXDEPTH 501
}

%define api.prefix {yyada}
%define api.value.type {PrescanValue}

%%

// Names
simple_name : identifier { $$.text = $1.text; $1.text = nullptr; }
designator : identifier { $$.text = $1.text; $1.text = nullptr; }
designator : operator_symbol { $$.text = $1.text; $1.text = nullptr; }
operator_symbol : string_literal { $$.text = $1.text; $1.text = nullptr; }
expanded_name : designator { $$.text = $1.text; $1.text = nullptr; }
expanded_name : expanded_name '.' designator { $$.text = prescanJoin($1.text, $3.text); $1.text = $3.text = nullptr; }

// Context clauses
context_item_list : %empty { prescanContextStart(); }
context_clause : context_item_list { adadeclUnitFlush(); }
with_clause : WITH_ { prescanWithStart(); } expanded_name more_expanded_names semicolon { prescanWithEnd($3.text); $3.text = nullptr; }
more_expanded_names : more_expanded_names ',' expanded_name { prescanMoreName($3.text); $3.text = nullptr; }

// Subprograms
function_head : FUNCTION_ expanded_name { $$.text = $2.text; $2.text = nullptr; $$.kind = ADADECL_FUNCTION; }
procedure_specification : PROCEDURE_ {} expanded_name {} formal_part_opt { $$.text = $3.text; $3.text = nullptr; $$.kind = ADADECL_PROCEDURE; }
function_specification : function_head {} formal_part_opt RETURN_ subtype_mark { $$ = $1; $1.text = nullptr; }
subprogram_specification : procedure_specification { $$ = $1; $1.text = nullptr; }
subprogram_specification : function_specification { $$ = $1; $1.text = nullptr; }
subprogram_declaration : subprogram_specification semicolon { prescanUnit($1, 1, nullptr); adadeclUnitEnd(); }
subprogram_declaration : subprogram_specification IS_ ABSTRACT_ semicolon { prescanUnit($1, 1, nullptr); adadeclUnitEnd(); }
subprogram_body : subprogram_specification IS_ { prescanUnit($1, 0, nullptr); } body_declarative_part BEGIN_ {} sequence_of_statements exception_part_opt END_ {} end_designator_opt semicolon { adadeclUnitEnd(); }
subprogram_renaming : subprogram_specification RENAMES_ {} name { prescanUnit($1, 1, nullptr); adadeclUnitEnd(); }

// Packages
package_head : PACKAGE_ expanded_name { $$.text = $2.text; $2.text = nullptr; $$.kind = ADADECL_PACKAGE; }
package_specification_head : package_head IS_ { prescanPackageHead($1); }
package_declaration : package_specification semicolon { adadeclUnitEnd(); }
package_body_head : PACKAGE_ BODY_ expanded_name { $3.kind = ADADECL_PACKAGE; prescanUnit($3, 0, nullptr); }
package_body : package_body_head IS_ body_declarative_part package_body_statements_opt END_ {} end_designator_opt semicolon { adadeclUnitEnd(); }
package_renaming : package_head RENAMES_ {} expanded_name { prescanUnit($1, 1, $4.text); $4.text = nullptr; adadeclUnitEnd(); }

// Stubs and subunits
body_stub : subprogram_specification IS_ SEPARATE_ semicolon { prescanUnit($1, 1, nullptr); }
body : body_stub { adadeclUnitEnd(); }
subunit : SEPARATE_ '(' expanded_name ')' { prescanParentSet($3.text); $3.text = nullptr; } proper_body {}

// Tasks and protected units
task_specification : TASK_ type_opt identifier {} discriminant_part_opt { $3.kind = ADADECL_TASK; prescanUnit($3, 1, nullptr); } task_definition_opt {}
task_declaration : task_specification semicolon { adadeclUnitEnd(); }
task_body_head : TASK_ BODY_ simple_name { $3.kind = ADADECL_TASK; prescanUnit($3, 0, nullptr); }
task_body : task_body_head IS_ body_declarative_part BEGIN_ {} sequence_of_statements exception_part_opt END_ {} end_designator_opt semicolon { adadeclUnitEnd(); }
protected_specification : PROTECTED_ type_opt identifier {} discriminant_part_opt { $3.kind = ADADECL_PROTECTED; prescanUnit($3, 1, nullptr); } IS_ protected_operation_declaration_list protected_private_part_opt END_ {} end_designator_opt { adadeclUnitEnd(); }
protected_body_head : PROTECTED_ BODY_ simple_name { $3.kind = ADADECL_PROTECTED; prescanUnit($3, 0, nullptr); }
protected_body : protected_body_head IS_ protected_operation_item_list END_ {} end_designator_opt semicolon { adadeclUnitEnd(); }

// Generic units: kind 1 in a generic unit declaration's value means its unit is still open.
generic_declaration : generic_unit_declaration semicolon { if ($1.kind) adadeclUnitEnd(); }
generic_unit_declaration : generic_formal_part subprogram_specification { prescanUnit($2, 1, nullptr); $$.kind = 1; }
generic_unit_declaration : generic_formal_part package_specification { $$.kind = 1; }
generic_unit_declaration : generic_formal_part procedure_specification RENAMES_ {} name { prescanUnit($2, 1, nullptr); $$.kind = 1; }
generic_unit_declaration : generic_formal_part function_head RENAMES_ {} name { prescanUnit($2, 1, nullptr); $$.kind = 1; }
generic_formal_parameter_declaration : WITH_ { prescanFormalPackageStart(); } package_specification_head NEW_ expanded_name formal_package_actual_part semicolon {}
generic_instantiation : package_specification_head NEW_ expanded_name generic_actual_part_opt semicolon { adadeclUnitEnd(); }
generic_instantiation : procedure_instantiation_head NEW_ expanded_name generic_actual_part_opt semicolon { adadeclUnitEnd(); }
generic_instantiation : function_head IS_ NEW_ expanded_name generic_actual_part_opt semicolon { prescanUnit($1, 0, nullptr); adadeclUnitEnd(); }
procedure_instantiation_head : subprogram_specification IS_ { prescanUnit($1, 0, nullptr); }

// Handlers
exception_handler : handler_when identifier ':' exception_choice more_exception_choices ARROW_ { adadeclExceptDepend(); } sequence_of_statements {}
