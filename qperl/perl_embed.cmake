# Building against Debian's libperl: Perl's compile and link flags come from ExtUtils::Embed.
#
# q_perl_sources(<target> <sources...>): the sources of a target that include perl.h get Perl's compile
# flags, with its CORE folder as a system include folder (under C++20 its headers warn about their own
# volatile parameters). Other sources of the same target are compiled as usual.
# QORVEX_PERL_LIBRARIES: what a program that embeds Perl links. Of Perl's link flags only the libraries
# are taken: -Wl,-E serves a perl whose library is linked in statically, and our programs export nothing.

find_program(QORVEX_PERL_PROGRAM perl)
if(NOT QORVEX_PERL_PROGRAM)
  message(FATAL_ERROR "perl not found: install Debian's perl and libperl-dev (scripts/install-deps.sh)")
endif()
execute_process(COMMAND ${QORVEX_PERL_PROGRAM} -MExtUtils::Embed -e ccopts
                OUTPUT_VARIABLE perl_ccopts OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE perl_status)
execute_process(COMMAND ${QORVEX_PERL_PROGRAM} -MExtUtils::Embed -e ldopts
                OUTPUT_VARIABLE perl_ldopts OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE perl_ld_status)
if(NOT perl_status EQUAL 0 OR NOT perl_ld_status EQUAL 0)
  message(FATAL_ERROR "perl -MExtUtils::Embed failed: install Debian's libperl-dev (scripts/install-deps.sh)")
endif()

separate_arguments(perl_ccopts UNIX_COMMAND "${perl_ccopts}")
set(QORVEX_PERL_INCLUDE_DIRS "")
set(QORVEX_PERL_COMPILE_OPTIONS "")
foreach(option ${perl_ccopts})
  if(option MATCHES "^-I(.+)$")
    list(APPEND QORVEX_PERL_INCLUDE_DIRS ${CMAKE_MATCH_1})
  elseif(NOT option STREQUAL "-pipe")
    list(APPEND QORVEX_PERL_COMPILE_OPTIONS ${option})
  endif()
endforeach()
find_path(QORVEX_PERL_CORE perl.h PATHS ${QORVEX_PERL_INCLUDE_DIRS} NO_DEFAULT_PATH)
if(NOT QORVEX_PERL_CORE)
  message(FATAL_ERROR "perl.h not found in ${QORVEX_PERL_INCLUDE_DIRS}: install Debian's libperl-dev "
                      "(scripts/install-deps.sh)")
endif()

separate_arguments(perl_ldopts UNIX_COMMAND "${perl_ldopts}")
set(perl_link_dirs "")
set(QORVEX_PERL_LIBRARIES "")
foreach(option ${perl_ldopts})
  if(option MATCHES "^-L(.+)$")
    list(APPEND perl_link_dirs ${CMAKE_MATCH_1})
  elseif(option STREQUAL "-lperl")
    # found below, as a file, so that a missing one fails here and not at the first link
  elseif(option MATCHES "^-l(.+)$" AND NOT option STREQUAL "-lc")
    list(APPEND QORVEX_PERL_LIBRARIES ${option})
  endif()
endforeach()
find_library(QORVEX_LIBPERL NAMES perl PATHS ${perl_link_dirs})
if(NOT QORVEX_LIBPERL)
  message(FATAL_ERROR "libperl.so not found: install Debian's libperl-dev (scripts/install-deps.sh)")
endif()
list(PREPEND QORVEX_PERL_LIBRARIES ${QORVEX_LIBPERL})

function(q_perl_sources target)
  foreach(source ${ARGN})
    set_property(SOURCE ${source} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS
                 ${QORVEX_PERL_COMPILE_OPTIONS} -isystem${QORVEX_PERL_CORE})
    # Perl's definitions (_FILE_OFFSET_BITS ...) differ from a shared precompiled header's, which the
    # compiler would pass by with a warning.
    set_property(SOURCE ${source} TARGET_DIRECTORY ${target} PROPERTY SKIP_PRECOMPILE_HEADERS ON)
  endforeach()
endfunction()
