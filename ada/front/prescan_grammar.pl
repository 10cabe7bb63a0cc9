#!/usr/bin/perl
# Makes the dependency pre-scan's grammar from the Ada grammar: the same rules
# and tokens (so both parsers accept the same language, with the same automaton),
# the main grammar's actions dropped and the pre-scan's own put in their place.
#
#   prescan_grammar.pl <grammar.y> <prescan_actions.y> <output.y>
#
# prescan_actions.y holds the pre-scan's prologue, then "%%", then one line per
# production that has pre-scan actions, written as in the grammar with the
# pre-scan's code in the action places ("{}" for an action place with nothing to
# do). Every other production passes no value up and frees the texts it drops.
# A line that matches no production of the grammar stops the build, so that a
# change of the grammar cannot silently lose a pre-scan action.
use strict;
use warnings;

die "usage: prescan_grammar.pl grammar.y actions.y output.y\n" unless @ARGV == 3;
my ($grammarPath, $actionsPath, $outputPath) = @ARGV;

sub slurp {
  my ($path) = @_;
  open(my $in, '<', $path) or die "$path: $!\n";
  local $/;
  my $text = <$in>;
  close $in;
  return $text;
}

# The items of a rules section: symbols, ':', '|', ';' and action blocks ({...} with their code).
sub tokens {
  my ($text) = @_;
  my @items;
  my $i = 0;
  my $n = length $text;
  while ($i < $n) {
    my $c = substr($text, $i, 1);
    if ($c =~ /\s/) { $i++; next; }
    if (substr($text, $i, 2) eq '/*') {
      my $end = index($text, '*/', $i + 2);
      die "unterminated comment\n" if $end < 0;
      $i = $end + 2;
      next;
    }
    if (substr($text, $i, 2) eq '//') {
      my $end = index($text, "\n", $i);
      $i = $end < 0 ? $n : $end + 1;
      next;
    }
    if ($c eq '{') {
      my $depth = 0;
      my $start = $i;
      while ($i < $n) {
        my $d = substr($text, $i, 1);
        if ($d eq '"' || $d eq "'") {
          # A C literal inside the code: skip it whole, escapes included.
          $i++;
          while ($i < $n && substr($text, $i, 1) ne $d) { $i += substr($text, $i, 1) eq '\\' ? 2 : 1; }
        } elsif ($d eq '{') {
          $depth++;
        } elsif ($d eq '}') {
          $depth--;
          if ($depth == 0) { $i++; last; }
        }
        $i++;
      }
      push @items, { action => substr($text, $start + 1, $i - $start - 2) };
      next;
    }
    if ($c eq "'") {
      my $end = $i + 1;
      $end++ if substr($text, $end, 1) eq '\\';
      $end = index($text, "'", $end + 1);
      push @items, { symbol => substr($text, $i, $end - $i + 1) };
      $i = $end + 1;
      next;
    }
    if ($c eq ':' || $c eq '|' || $c eq ';') {
      push @items, { punct => $c };
      $i++;
      next;
    }
    if (substr($text, $i) =~ /^(%?[A-Za-z_][A-Za-z0-9_]*)/) {
      push @items, { symbol => $1 };
      $i += length $1;
      next;
    }
    die "unexpected character '$c' in rules\n";
  }
  return @items;
}

# Rules: [lhs, [alternative: [items]]].
sub rules {
  my @items = @_;
  my @rules;
  my $k = 0;
  while ($k < @items) {
    my $lhs = $items[$k]{symbol} // die "rule name expected\n";
    die "':' expected after $lhs\n" unless ($items[$k + 1]{punct} // '') eq ':';
    $k += 2;
    my @alternatives = ([]);
    while (1) {
      die "rule $lhs not ended\n" if $k >= @items;
      my $item = $items[$k++];
      if (defined $item->{punct}) {
        last if $item->{punct} eq ';';
        die "'$item->{punct}' inside $lhs\n" unless $item->{punct} eq '|';
        push @alternatives, [];
        next;
      }
      push @{ $alternatives[-1] }, $item;
    }
    push @rules, [$lhs, \@alternatives];
  }
  return @rules;
}

# An alternative's key: its symbols with "{}" for each action between symbols; the final action
# (if any) is left out. Also gives the action places: mid-rule blocks and the final one.
sub shape {
  my ($lhs, $alternative) = @_;
  my @parts;
  my @items = @$alternative;
  my $final = (@items && defined $items[-1]{action}) ? pop @items : undef;
  my @mid;
  for my $item (@items) {
    if (defined $item->{action}) {
      push @parts, '{}';
      push @mid, $item->{action};
    } else {
      push @parts, $item->{symbol};
    }
  }
  return ("$lhs : " . join(' ', @parts), \@items, \@mid, $final);
}

my $grammar = slurp($grammarPath);
my @sections = split /^%%\s*$/m, $grammar;
die "$grammarPath: no rules section\n" unless @sections >= 2;
my @tokenLines = grep { /^%(token|expect|start)\b/ } split /\n/, $sections[0];
my @grammarRules = rules(tokens($sections[1]));
my %nonterminals = map { $_->[0] => 1 } @grammarRules;

my $table = slurp($actionsPath);
my ($prologue, $entries) = split /^%%\s*$/m, $table, 2;
die "$actionsPath: no '%%' line\n" unless defined $entries;
my %actions;
my %passesText = (identifier => 1, string_literal => 1);
for my $line (split /\n/, $entries) {
  next if $line =~ /^\s*(\/\/.*)?$/;
  my @rules = rules(tokens("$line ;"));
  die "$actionsPath: one production per line: $line\n" unless @rules == 1 && @{ $rules[0][1] } == 1;
  my ($key, undef, $mid, $final) = shape($rules[0][0], $rules[0][1][0]);
  die "$actionsPath: production given twice: $key\n" if $actions{$key};
  $actions{$key} = { mid => $mid, final => defined $final ? $final->{action} : '', used => 0 };
  # A production whose action sets its value's text passes a name up.
  $passesText{ $rules[0][0] } = 1 if defined $final && $final->{action} =~ /\$\$(\.text)? = /;
}

# Values that can hold a text: the two text tokens and the nonterminals that pass a name up.
sub holdsText {
  my ($symbol) = @_;
  return $passesText{$symbol};
}

my $out = "/* Made by prescan_grammar.pl from grammar.y and prescan_actions.y: do not edit. */\n";
$out .= $prologue;
$out .= "$_\n" for @tokenLines;
# What the parser owns when it drops a value in recovery or at an abandoned parse.
$out .= "%destructor { prescanDrop(\$\$); } " . join(' ', sort keys %passesText) . "\n";
$out .= "%%\n\n";
for my $rule (@grammarRules) {
  my ($lhs, $alternatives) = @$rule;
  $out .= "$lhs\n";
  my $first = 1;
  for my $alternative (@$alternatives) {
    my ($key, $items, $mid) = shape($lhs, $alternative);
    my $own = $actions{$key};
    $own->{used} = 1 if $own;
    my @text;
    my @drops;
    my $position = 0;
    my $midIndex = 0;
    for my $item (@$items) {
      $position++;
      if (defined $item->{action}) {
        my $code = $own ? $own->{mid}[$midIndex] : '';
        $midIndex++;
        push @text, "{ $code }";
      } elsif ($item->{symbol} eq '%empty') {
        $position--;
        push @text, '%empty';
      } else {
        push @text, $item->{symbol};
        push @drops, "prescanDrop(\$$position);" if holdsText($item->{symbol});
      }
    }
    my $code = $own ? $own->{final} : '';
    push @text, "{ \$\$ = PrescanValue{}; $code " . join(' ', @drops) . " }";
    $out .= ($first ? '  : ' : '  | ') . join(' ', @text) . "\n";
    $first = 0;
  }
  $out .= "  ;\n\n";
}
$out .= "%%\n";

for my $key (sort keys %actions) {
  die "$actionsPath: no such production in the grammar: $key\n" unless $actions{$key}{used};
}

open(my $output, '>', "$outputPath.tmp") or die "$outputPath: $!\n";
print $output $out;
close $output or die "$outputPath: $!\n";
rename("$outputPath.tmp", $outputPath) or die "$outputPath: $!\n";
