# The utility functions in a perl of its own.
use strict;
use warnings;
use Test::More;
use Qorvex;

is_deeply([Qorvex::Api::doc_header(42)], [], 'a fresh header list');
is_deeply([Qorvex::Api::doc_tags(42, 'a', 'b')], [], 'storing answers the previous tags');
is_deeply([Qorvex::Api::doc_tags(42)], ['a', 'b'], 'the stored tags');
is_deeply([Qorvex::Api::doc_footer(42)], [], 'the lists are apart');
is(Qorvex::Api::util_checksum('abc'), '900150983CD24FB0D6963F7D28E17F72', 'the MD5 digest');
is(Qorvex::Api::util_checksum('abc', 8), '90015098', 'cut to 8 digits');
is(Qorvex::Api::util_checksum('abc', 40), '900150983CD24FB0D6963F7D28E17F72', 'all digits above 32');
is(Qorvex::Api::version(), '337', 'the build number');
ok(!eval { Qorvex::Api::version(1); 1 }, 'version takes no argument');
like($@, qr/^Usage: Qorvex::Api::version/, 'with its usage text');
is_deeply([Qorvex::Api::visio_quit()], [], 'visio_quit without a drawing');
done_testing();
