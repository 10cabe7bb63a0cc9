# The host functions in a perl of its own: no GUI host and no script context.
use strict;
use warnings;
use Test::More;
use Qorvex;

is(Qorvex::Api::gui_active(), 0, 'no GUI host');
for my $name (qw(column line entity file filename selection word open_files)) {
  no strict 'refs';
  my @answer = &{"Qorvex::Api::gui_$name"}();
  is_deeply(\@answer, [undef], "gui_$name answers undef");
}
is_deeply([Qorvex::Api::gui_do_command('a', 'b', 'c')], [undef], 'do_command: undef before its count check');
is_deeply([Qorvex::Api::gui_progress_bar(50, 1, 'x', 'y')], [undef], 'progress_bar: undef for any arguments');
for my $name (qw(flush script disable_cancel)) {
  no strict 'refs';
  is_deeply([&{"Qorvex::Api::gui_$name"}()], [undef], "gui_$name answers undef");
}
is_deeply([Qorvex::Api::gui_yield()], [], 'gui_yield: the empty list');
is(Qorvex::Api::gui_db(), undef, 'gui_db before db_open');
my ($db, $status) = Qorvex::Api::db_open($ARGV[0]);
is($status, '0', 'the fixture opens');
is(Qorvex::Api::gui_db(), 42, 'gui_db after db_open');
Qorvex::Api::db_close(42);
done_testing();
