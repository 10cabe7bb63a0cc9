# Writes the compiler configuration "GNU C" into the build tree's compilers
# folder, read from the system's C compiler: its predefined macros (cc -dM -E)
# and its include folders (cc -E -v), with the words that let the C library's
# headers and C99 sources through the C keyword table. The system's C++
# compiler, when there is one, gives the C++ side the same way (c++ -xc++):
# its macros and its own include folders, for C++ units only. Without a C
# compiler no file is written, and new projects default to "Microsoft Visual C++".
find_program(QORVEX_SYSTEM_CC NAMES cc gcc)
find_program(QORVEX_SYSTEM_CXX NAMES c++ g++)
set(gnu_c_cfg ${CMAKE_BINARY_DIR}/conf/qorvex/compilers/gnu_c.cfg)
file(REMOVE ${gnu_c_cfg})
if(QORVEX_SYSTEM_CC)
  execute_process(COMMAND ${QORVEX_SYSTEM_CC} -dM -E -x c /dev/null
                  OUTPUT_VARIABLE gnu_macros RESULT_VARIABLE macros_status ERROR_QUIET)
  execute_process(COMMAND ${QORVEX_SYSTEM_CC} -E -v -x c /dev/null
                  OUTPUT_QUIET ERROR_VARIABLE gnu_search RESULT_VARIABLE search_status)
  execute_process(COMMAND ${QORVEX_SYSTEM_CC} -dumpfullversion
                  OUTPUT_VARIABLE gnu_version OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()

# The folders between the "<...>" line and "End of search list." of "-E -v", one per line, each behind a blank.
function(gnu_search_folders search out)
  string(REGEX MATCH "#include <\\.\\.\\.> search starts here:\n(.*)End of search list\\." _ "${search}")
  string(REGEX REPLACE "\n *" ";" dirs "${CMAKE_MATCH_1}")
  list(TRANSFORM dirs STRIP)
  list(FILTER dirs EXCLUDE REGEX "^$")
  set(${out} "${dirs}" PARENT_SCOPE)
endfunction()

# The lines "key:NAME(params)=value" of "-dM -E"'s "#define NAME(params) value", sorted; an empty value stays empty.
function(gnu_macro_settings macros key out)
  string(REPLACE ";" "\\;" macros "${macros}")
  string(REPLACE "\n" ";" lines "${macros}")
  list(SORT lines)
  set(text "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^#define ([A-Za-z_][A-Za-z_0-9]*(\\([^)]*\\))?) ?(.*)$")
      string(APPEND text "${key}:${CMAKE_MATCH_1}=${CMAKE_MATCH_3}\n")
    endif()
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(gnu_cpp_text "")
if(QORVEX_SYSTEM_CXX)
  execute_process(COMMAND ${QORVEX_SYSTEM_CXX} -dM -E -x c++ /dev/null
                  OUTPUT_VARIABLE gnu_cpp_macros RESULT_VARIABLE cpp_macros_status ERROR_QUIET)
  execute_process(COMMAND ${QORVEX_SYSTEM_CXX} -E -v -x c++ /dev/null
                  OUTPUT_QUIET ERROR_VARIABLE gnu_cpp_search RESULT_VARIABLE cpp_search_status)
endif()

if(QORVEX_SYSTEM_CC AND macros_status EQUAL 0 AND search_status EQUAL 0)
  gnu_search_folders("${gnu_search}" gnu_dirs)
  set(gnu_include "${gnu_dirs}")  # one setting text, ';'-separated
  gnu_macro_settings("${gnu_macros}" Macro gnu_macro_text)

  if(QORVEX_SYSTEM_CXX AND cpp_macros_status EQUAL 0 AND cpp_search_status EQUAL 0)
    # The C++ library's folders: those of the C++ compiler's list the C compiler does not search.
    gnu_search_folders("${gnu_cpp_search}" gnu_cpp_dirs)
    list(REMOVE_ITEM gnu_cpp_dirs ${gnu_dirs})
    string(REPLACE ";" "\nCppInclude:" gnu_cpp_include "${gnu_cpp_dirs}")
    gnu_macro_settings("${gnu_cpp_macros}" CppMacro gnu_cpp_macro_text)
    set(gnu_cpp_text "# The C++ side, read for C++ units only, from the system's C++ compiler
# ${QORVEX_SYSTEM_CXX}. Its own include folders (c++ -xc++ -E -v), searched
# before those above.
CppInclude:${gnu_cpp_include}
# Words of C++11 to C++20 that the C++ keyword table does not know. Skipped:
# specifiers that say nothing about names or types;
CppIgnore:constexpr
CppIgnore:consteval
CppIgnore:constinit
CppIgnore:thread_local
# exception specifications, with their condition;
CppIgnore:noexcept
CppIgnore:noexcept(
# alignment specifiers and compile-time assertions, whole.
CppIgnore:alignas(
CppIgnore:static_assert(
# The character types of C++11 and C++20.
CppType:char8_t
CppType:char16_t
CppType:char32_t
# The C++ compiler's predefined macros (c++ -xc++ -dM -E), in place of the C
# compiler's: __cplusplus is the compiler's default standard.
${gnu_cpp_macro_text}")
  endif()

  # __has_attribute, __has_builtin and __has_c_attribute: the compiler's answers to the questions that
  # the headers of its include folders ask (glibc asks through __glibc_has_attribute and
  # __glibc_has_builtin), found by grep and put to the compiler in one file; the answers 1 are kept as
  # "Has:" lines, and every other question answers 0 in the analyser.
  set(gnu_has_text "")
  find_program(QORVEX_GREP NAMES grep)
  if(QORVEX_GREP)
    execute_process(COMMAND ${QORVEX_GREP} -rhoE
                            "__(glibc_)?has_(c_)?(attribute|builtin) *\\( *[A-Za-z_][A-Za-z_0-9:]* *\\)" ${gnu_dirs}
                    OUTPUT_VARIABLE gnu_questions ERROR_QUIET)
    string(REPLACE " " "" gnu_questions "${gnu_questions}")
    string(REPLACE "__glibc_has_" "__has_" gnu_questions "${gnu_questions}")
    string(REPLACE "\n" ";" gnu_questions "${gnu_questions}")
    list(FILTER gnu_questions EXCLUDE REGEX "^$")
    list(REMOVE_DUPLICATES gnu_questions)
    list(SORT gnu_questions)
    set(probe_text "")
    foreach(question IN LISTS gnu_questions)
      string(REGEX MATCH "^[a-z_]+" operator "${question}")
      string(APPEND probe_text "#ifdef ${operator}\n#if ${question}\nHAS \"${question}\"\n#endif\n#endif\n")
    endforeach()
    set(probe ${CMAKE_BINARY_DIR}/CMakeFiles/gnu_c_has.c)
    file(WRITE ${probe} "${probe_text}")
    execute_process(COMMAND ${QORVEX_SYSTEM_CC} -E -P -x c ${probe}
                    OUTPUT_VARIABLE gnu_answers ERROR_QUIET)
    string(REGEX MATCHALL "HAS \"[^\"]+\"" gnu_answers "${gnu_answers}")
    foreach(answer IN LISTS gnu_answers)
      string(REGEX REPLACE "^HAS \"(.*)\"$" "Has:\\1" answer "${answer}")
      string(APPEND gnu_has_text "${answer}\n")
    endforeach()
  endif()

  file(WRITE ${gnu_c_cfg} "# GNU C: the system compiler ${QORVEX_SYSTEM_CC} (version ${gnu_version}) as it was
# when this analyser was built. Projects that name no compiler are analysed
# with it, so the system headers are found and their GNU branches taken.
Compiler:GNU C
# The compiler's own include folders (cc -E -v), searched as system folders.
Include:${gnu_include}
# Words of GNU C and C99 that the C keyword table does not know. Skipped:
# attributes with their argument list, which say nothing about names or types;
Ignore:__attribute__(
Ignore:__attribute(
# the extension marker in front of declarations and expressions;
Ignore:__extension__
# pointer qualifiers (C99 restrict and its GNU spellings);
Ignore:restrict
Ignore:__restrict
Ignore:__restrict__
# the inline specifier (C99) and its GNU spellings;
Ignore:inline
Ignore:__inline
Ignore:__inline__
# GNU spellings of qualifiers and signedness the keywords already express;
Ignore:__const
Ignore:__const__
Ignore:__volatile
Ignore:__volatile__
Ignore:__signed
Ignore:__signed__
# storage and function specifiers of C11 and GNU that name no type;
Ignore:_Noreturn
Ignore:__thread
Ignore:_Thread_local
Ignore:_Atomic
Ignore:_Alignas(
# compile-time assertions, whole (C11 and the C library's static_assert);
Ignore:_Static_assert(
# complex types: the real type before them remains.
Ignore:_Complex
Ignore:__complex__
Ignore:_Imaginary
# The type of an expression (GNU's __typeof__), read as a type by the parser.
Extension:__typeof__
# Built-in type names of C99 and GNU C that the headers use as types.
Type:_Bool
Type:__int128
Type:__int128_t
Type:__uint128_t
Type:__builtin_va_list
Type:_Float16
Type:_Float32
Type:_Float64
Type:_Float128
Type:_Float32x
Type:_Float64x
Type:_Float128x
Type:__float128
Type:__float80
Type:__ibm128
Type:__bf16
Type:_Decimal32
Type:_Decimal64
Type:_Decimal128
# The compiler's predefined macros (cc -dM -E), so the sources and headers take
# the branches this compiler takes (C units only when the C++ side below gives its own).
${gnu_macro_text}# The questions of __has_attribute, __has_builtin and __has_c_attribute that
# the headers ask and the compiler answers 1; any other answers 0.
${gnu_has_text}${gnu_cpp_text}")
  message(STATUS "Compiler configuration GNU C: ${gnu_c_cfg}")
else()
  message(STATUS "Compiler configuration GNU C: no system C compiler, not written")
endif()
