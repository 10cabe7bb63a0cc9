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
    # Each standard a project may choose, as -std=gnu++NN gives it: the macros it defines otherwise than
    # the default, and the default's macros it does not define.
    set(gnu_cpp_std_text "")
    gnu_macro_settings("${gnu_cpp_macros}" "" default_lines)
    string(REPLACE "\n" ";" default_lines "${default_lines}")
    set(default_names "${default_lines}")
    list(TRANSFORM default_names REPLACE "^:([A-Za-z_0-9]*).*$" "\\1")
    foreach(standard 11 14 17 20)
      execute_process(COMMAND ${QORVEX_SYSTEM_CXX} -std=gnu++${standard} -dM -E -x c++ /dev/null
                      OUTPUT_VARIABLE std_macros RESULT_VARIABLE std_status ERROR_QUIET)
      if(NOT std_status EQUAL 0)
        continue()
      endif()
      gnu_macro_settings("${std_macros}" "" std_lines)
      string(REPLACE "\n" ";" std_lines "${std_lines}")
      set(std_names "${std_lines}")
      list(TRANSFORM std_names REPLACE "^:([A-Za-z_0-9]*).*$" "\\1")
      foreach(line IN LISTS std_lines)
        if(NOT line STREQUAL "" AND NOT line IN_LIST default_lines)
          string(APPEND gnu_cpp_std_text "CppStdMacro:C++${standard}${line}\n")
        endif()
      endforeach()
      foreach(name IN LISTS default_names)
        if(NOT name STREQUAL "" AND NOT name IN_LIST std_names)
          string(APPEND gnu_cpp_std_text "CppStdUndef:C++${standard}:${name}\n")
        endif()
      endforeach()
    endforeach()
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
${gnu_cpp_macro_text}# The standards a project may choose instead (c++ -std=gnu++NN): the macros each
# defines otherwise than the default, and those it does not define.
${gnu_cpp_std_text}")
  endif()

  # __has_attribute, __has_builtin, __has_c_attribute and __has_cpp_attribute: the compiler's answers to
  # the questions that the headers of its include folders ask (glibc asks through __glibc_has_attribute and
  # __glibc_has_builtin, libstdc++ through _GLIBCXX_HAS_BUILTIN), found by grep and put to the compiler in
  # one file; the answers 1 are kept as "Has:" lines (C) or "CppHas:" lines (C++), and every other
  # question answers 0 in the analyser.
  find_program(QORVEX_GREP NAMES grep)
  function(gnu_has_answers compiler language dirs key out)
    set(text "")
    if(QORVEX_GREP)
      execute_process(COMMAND ${QORVEX_GREP} -rhoE
                              "(__(glibc_)?has_(c_|cpp_)?(attribute|builtin)|_GLIBCXX_HAS_BUILTIN) *\\( *[A-Za-z_][A-Za-z_0-9:]* *\\)"
                              ${dirs}
                      OUTPUT_VARIABLE questions ERROR_QUIET)
      string(REPLACE " " "" questions "${questions}")
      string(REPLACE "__glibc_has_" "__has_" questions "${questions}")
      string(REPLACE "_GLIBCXX_HAS_BUILTIN" "__has_builtin" questions "${questions}")
      string(REPLACE "\n" ";" questions "${questions}")
      list(FILTER questions EXCLUDE REGEX "^$")
      list(REMOVE_DUPLICATES questions)
      list(SORT questions)
      set(probe_text "")
      foreach(question IN LISTS questions)
        string(REGEX MATCH "^[a-z_]+" operator "${question}")
        string(APPEND probe_text "#ifdef ${operator}\n#if ${question}\nHAS \"${question}\"\n#endif\n#endif\n")
      endforeach()
      set(probe ${CMAKE_BINARY_DIR}/CMakeFiles/gnu_${key}.txt)
      file(WRITE ${probe} "${probe_text}")
      execute_process(COMMAND ${compiler} -E -P -x ${language} ${probe}
                      OUTPUT_VARIABLE answers ERROR_QUIET)
      string(REGEX MATCHALL "HAS \"[^\"]+\"" answers "${answers}")
      foreach(answer IN LISTS answers)
        string(REGEX REPLACE "^HAS \"(.*)\"$" "${key}:\\1" answer "${answer}")
        string(APPEND text "${answer}\n")
      endforeach()
    endif()
    set(${out} "${text}" PARENT_SCOPE)
  endfunction()
  gnu_has_answers(${QORVEX_SYSTEM_CC} c "${gnu_dirs}" Has gnu_has_text)
  if(NOT gnu_cpp_text STREQUAL "")
    gnu_has_answers(${QORVEX_SYSTEM_CXX} c++ "${gnu_cpp_dirs};${gnu_dirs}" CppHas gnu_cpp_has_text)
    string(APPEND gnu_cpp_text "# The questions of __has_attribute and its kin that the C++ library's and the
# system's headers ask and the C++ compiler answers 1, for C++ units in place of the Has lines.
${gnu_cpp_has_text}")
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
