// The language-defined attributes as the analyser knows them, for Ada 83 and Ada 95 alike, with
// the implementation attributes ast_entry, bit, machine_size, null_parameter and type_class: 63
// used without arguments, 25 with one, 11 with two. "first", "last", "length" and "range" count one
// argument although it may be left out.
#include "ada/resolve/adaatt.h"

const AdaattName adaatt_Names[] = {
    {"access", 0}, {"address", 0}, {"aft", 0}, {"ast_entry", 0}, {"alignment", 0}, {"base", 0}, {"bit", 0},
    {"bit_order", 0}, {"body_version", 0}, {"callable", 0}, {"caller", 0}, {"class", 0}, {"component_size", 0},
    {"constrained", 0}, {"count", 0}, {"definite", 0}, {"delta", 0}, {"denorm", 0}, {"digits", 0},
    {"external_tag", 0}, {"emax", 0}, {"epsilon", 0}, {"first_bit", 0}, {"fore", 0}, {"identity", 0},
    {"large", 0}, {"last_bit", 0}, {"machine_emax", 0}, {"machine_emin", 0}, {"machine_mantissa", 0},
    {"machine_overflows", 0}, {"machine_radix", 0}, {"machine_rounds", 0}, {"machine_size", 0},
    {"max_size_in_storage_elements", 0}, {"mantissa", 0}, {"model_emin", 0}, {"model_epsilon", 0},
    {"model_mantissa", 0}, {"model_small", 0}, {"modulus", 0}, {"null_parameter", 0}, {"partition_id", 0},
    {"position", 0}, {"safe_emax", 0}, {"safe_first", 0}, {"safe_large", 0}, {"safe_last", 0},
    {"safe_small", 0}, {"scale", 0}, {"signed_zeros", 0}, {"size", 0}, {"small", 0}, {"storage_pool", 0},
    {"storage_size", 0}, {"tag", 0}, {"terminated", 0}, {"type_class", 0}, {"unchecked_access", 0},
    {"valid", 0}, {"version", 0}, {"wide_width", 0}, {"width", 0},
    {"ceiling", 1}, {"exponent", 1}, {"first", 1}, {"fixed_value", 1}, {"floor", 1}, {"fraction", 1},
    {"image", 1}, {"input", 1}, {"integer_value", 1}, {"last", 1}, {"length", 1}, {"machine", 1},
    {"model", 1}, {"pos", 1}, {"pred", 1}, {"range", 1}, {"round", 1}, {"rounding", 1}, {"succ", 1},
    {"truncation", 1}, {"unbiased_rounding", 1}, {"val", 1}, {"value", 1}, {"wide_image", 1},
    {"wide_value", 1},
    {"adjacent", 2}, {"compose", 2}, {"copy_sign", 2}, {"leading_part", 2}, {"max", 2}, {"min", 2},
    {"output", 2}, {"read", 2}, {"remainder", 2}, {"scaling", 2}, {"write", 2},
};

const int32_t adaatt_NameCount = static_cast<int32_t>(sizeof(adaatt_Names) / sizeof(adaatt_Names[0]));
