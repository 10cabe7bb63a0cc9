# ent_draw and visio_draw in a perl of its own on the fixture where main calls f and g.
use strict;
use warnings;
use Test::More;
use File::Temp qw(tempdir);
use Qorvex;

my $dir = tempdir(CLEANUP => 1);
sub slurp { open(my $in, '<:raw', $_[0]) or return ''; local $/; return <$in> }
my ($db, $status) = Qorvex::Api::db_open($ARGV[0]);
is($status, '0', 'the fixture opens');
my ($main) = grep { Qorvex::Api::ent_name($_) eq 'main' } Qorvex::Api::db_ents(42, 'function');

for my $name ('x', 'x.jpeg', 'x.gif') {
  is(Qorvex::Api::ent_draw($main, 'Invocation', "$dir/$name"), 'unsupported file type', "$name: unsupported");
  ok(!-e "$dir/$name", "$name: no file");
}
is(Qorvex::Api::ent_draw($main, 'nosuch', "$dir/n.png"), 'unknown graph', 'an unknown graph');
is(Qorvex::Api::ent_draw($main, 'Callby', "$dir/c.png", 'bogus=1'), 'unknown option: bogus', 'an unknown option');
ok(!-e "$dir/n.png" && !-e "$dir/c.png", 'no file either time');
is(Qorvex::Api::ent_draw($main, 'Invocation', "$dir/x.png", 'Level=2'), undef, 'a PNG drawing');
is(substr(slurp("$dir/x.png"), 0, 8), "\x89PNG\r\n\x1a\n", 'is a PNG');
is(Qorvex::Api::ent_draw($main, 'Invocation', "$dir/x.SVG"), undef, 'an SVG drawing');
like(slurp("$dir/x.SVG"), qr/<svg.*>f<.*<\/svg>/s, 'holds f');
like(slurp("$dir/x.SVG"), qr/>g</, 'and g');
is(Qorvex::Api::ent_draw($main, 'Invocation', "$dir/x.JPG"), undef, 'a JPEG drawing');
is(substr(slurp("$dir/x.JPG"), 0, 2), "\xff\xd8", 'is a JPEG');
is(Qorvex::Api::ent_draw($main, 'Invocation', "$dir/x.vsd"), undef, 'a Visio drawing');
like(slurp("$dir/x.vsd"), qr/>f<.*>g<|>g<.*>f</s, 'holds f and g');
is(Qorvex::Api::visio_draw($main, 'Invocation', "$dir/v.vdx"), undef, 'visio_draw');
like(slurp("$dir/v.vdx"), qr/>f<.*>g<|>g<.*>f</s, 'holds f and g');
is(Qorvex::Api::visio_draw($main, 'nosuch', "$dir/v.png"), 'unknown graph', 'visio_draw of an unknown graph');
ok(!-e "$dir/v.png", 'no file');
Qorvex::Api::db_close(42);
done_testing();
