# The database functions in a perl of its own, on the C++ fixture database named after "::".
use strict;
use warnings;
use Test::More;
use Qorvex;

my $path = $ARGV[0];
my ($db, $status) = Qorvex::Api::db_open($path);
is($db, 42, 'the database handle');
is($status, '0', 'opened');
is_deeply([Qorvex::Api::db_language($db)], ['C'], 'its language');
my %name = map { Qorvex::Api::ent_name($_) => $_ } Qorvex::Api::db_ents($db, 'c function');
is_deeply([sort keys %name], [qw(f g main)], 'its functions');
is_deeply([sort map { Qorvex::Api::ent_name($_) } Qorvex::Api::ent_ents($name{main}, 'call')], [qw(f g)],
          'what main calls, once each');
my @refs = Qorvex::Api::ent_refs($name{main}, 'call');
is_deeply([map { Qorvex::Api::ref_line($_) } @refs], [4, 5, 6], 'the call lines in file order');
Qorvex::Api::ref_destroy(@refs);
ok(!eval { Qorvex::Api::ref_line($refs[0]); 1 }, 'a destroyed handle dies');
like($@, qr/^Qorvex::Api::ref_line: invalid reference handle/, 'with the function named');
is(Qorvex::Ent->new($name{f})->name, 'f', 'the object layer');
Qorvex::Api::db_close($db);
ok(!defined Qorvex::Api::db_name($db), 'closed');
is((Qorvex::Api::db_open($path))[1], '0', 'opened again');
Qorvex::Api::db_close($db);
done_testing();
