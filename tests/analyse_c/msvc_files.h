// Visual C++ files for tests, written by the tests into temporary folders:
// a Visual C++ 6 project of two configurations with a file of its own
// definitions and one excluded from a configuration, a Visual C++ 7 project,
// and a workspace naming hello.dsp beside it and two/two.dsp.
#pragma once

// The Debug and Release settings differ on purpose. Release gives its /I directory without quotes
// and Debug with them, and the CFG line names Debug as the default. The RSC line and res.rc are
// there to be passed over. Tests compare whole lists, so any option or file added here changes
// their expected values.
inline constexpr const char *kDsp =
    "# Microsoft Developer Studio Project File - Name=\"hello\" - Package Owner=<4>\n"
    "!MESSAGE\n"
    "CFG=hello - Win32 Debug\n"
    "!IF  \"$(CFG)\" == \"hello - Win32 Release\"\n"
    "# ADD CPP /nologo /W3 /I ..\\rel /D \"NDEBUG\"\n"
    "!ELSEIF  \"$(CFG)\" == \"hello - Win32 Debug\"\n"
    "# ADD CPP /nologo /I \"..\\inc\" /D \"WIN32\" /D \"_DEBUG\" /FI \"pre.h\" /Fo\"Debug/\"\n"
    "# ADD RSC /l 0x409 /d \"_DEBUG\"\n"
    "!ENDIF \n"
    "# Begin Target\n"
    "# Name \"hello - Win32 Release\"\n"
    "# Name \"hello - Win32 Debug\"\n"
    "# Begin Source File\n"
    "SOURCE=.\\hello.c\n"
    "# End Source File\n"
    "# Begin Source File\n"
    "SOURCE=\".\\sub\\debugonly.c\"\n"
    "!IF  \"$(CFG)\" == \"hello - Win32 Release\"\n"
    "# PROP Exclude_From_Build 1\n"
    "!ELSEIF  \"$(CFG)\" == \"hello - Win32 Debug\"\n"
    "# ADD CPP /D \"ONLY_HERE\"\n"
    "!ENDIF \n"
    "# End Source File\n"
    "# Begin Source File\n"
    "SOURCE=.\\res.rc\n"
    "# End Source File\n"
    "# End Target\n";

// Holds things a reader must not be taken in by: a "<Files>" inside a comment, a DOCTYPE, a CDATA
// section, and definitions on the linker's tool. $(ProjectDir) is followed directly by "..", so
// its expansion has to end in a separator. hello.c is excluded from Release, and deep.cpp sits two
// filters down.
inline constexpr const char *kVcproj =
    "<?xml version=\"1.0\" encoding=\"Windows-1252\"?>\n"
    "<!DOCTYPE nothing>\n"
    "<!-- <Files> in a comment -->\n"
    "<VisualStudioProject ProjectType=\"Visual C++\" Version=\"7.10\" Name=\"hello\">\n"
    " <Platforms><Platform Name=\"Win32\"/></Platforms>\n"
    " <Configurations>\n"
    "  <Configuration Name=\"Debug|Win32\" OutputDirectory=\"Debug\">\n"
    "   <Tool Name=\"VCCLCompilerTool\" PreprocessorDefinitions=\"WIN32,_DEBUG\"\n"
    "         AdditionalIncludeDirectories=\"&quot;$(ProjectDir)..\\inc&quot;\"/>\n"
    "   <Tool Name=\"VCLinkerTool\" PreprocessorDefinitions=\"LINKER\"/>\n"
    "  </Configuration>\n"
    "  <Configuration Name=\"Release|Win32\">\n"
    "   <Tool Name=\"VCCLCompilerTool\" PreprocessorDefinitions=\"&quot;NDEBUG&quot;\"/>\n"
    "  </Configuration>\n"
    " </Configurations>\n"
    " <Files>\n"
    "  <Filter Name=\"Source Files\">\n"
    "   <File RelativePath=\".\\hello.c\">\n"
    "    <FileConfiguration Name=\"Release|Win32\" ExcludedFromBuild=\"TRUE\"/>\n"
    "   </File>\n"
    "   <Filter Name=\"Nested\"><File RelativePath=\"sub\\deep.cpp\"/></Filter>\n"
    "  </Filter>\n"
    "  <File RelativePath=\"top.h\"><![CDATA[ text ]]></File>\n"
    " </Files>\n"
    "</VisualStudioProject>\n";

// One path is quoted and the other is not. Both are relative, so the workspace must be written
// into the folder that holds hello.dsp.
inline constexpr const char *kTwoProjectDsw =
    "Project: \"hello\"=.\\hello.dsp - Package Owner=<4>\n"
    "Project: \"two\"=\"two\\two.dsp\" - Package Owner=<4>\n";
