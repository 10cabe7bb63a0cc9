#!/usr/bin/perl
# Makes a copy of the Ada parser made by bison whose reduce step also reports
# each rule it reduces, by the number bison's report gives it, to
# adaGrammarRuleReduced (defined by the test that links the copy in place of
# the library's parser). The copy's own variables are renamed, so that they do
# not stand beside the library's where the library is shared.
#
#   count_reductions.pl <grammar.cpp> <output.cpp>
use strict;
use warnings;

die "usage: count_reductions.pl grammar.cpp output.cpp\n" unless @ARGV == 2;
my ($inputPath, $outputPath) = @ARGV;
open(my $in, '<', $inputPath) or die "$inputPath: $!\n";
local $/;
my $text = <$in>;
close $in;
# The report numbers the rules from 0 ($accept), the parser from 1.
my $found = $text =~ s/^(\s*)YY_REDUCE_PRINT \(yyn\);$/$1YY_REDUCE_PRINT (yyn);\n$1adaGrammarRuleReduced (yyn - 1);/m;
die "$inputPath: no reduce step found\n" unless $found;
open(my $out, '>', $outputPath) or die "$outputPath: $!\n";
print $out "#define yychar adaCountedChar\n#define yynerrs adaCountedErrors\n",
  "#define adaLookaheadValue adaCountedLookaheadValue\n", "void adaGrammarRuleReduced(int rule);\n", $text;
close $out;
