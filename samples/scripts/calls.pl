# Prints each function of a database with the functions it calls:
#   qperl calls.pl project.qdc
use strict;
use warnings;
use Qorvex;

my $file = shift @ARGV or die "usage: calls.pl database\n";
my ($db, $status) = Qorvex::Api::db_open($file);
die "calls.pl: cannot open $file: $status\n" if $status;
my @functions = sort { Qorvex::Api::ent_name($a) cmp Qorvex::Api::ent_name($b) }
    grep { defined } Qorvex::Api::db_ents($db, 'function ~unknown ~unresolved');
for my $function (@functions) {
  my @called = grep { defined } Qorvex::Api::ent_ents($function, 'call', 'function');
  print Qorvex::Api::ent_name($function), ': ',
      join(', ', sort map { Qorvex::Api::ent_name($_) } @called), "\n";
}
Qorvex::Api::db_close($db);
