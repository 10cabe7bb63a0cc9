# The object layer of the Perl interface: what the programs call in the
# interpreter they embed. Qorvex::Script::run runs a script file (mode 0) or
# loads a plug-in script and names its package (mode 1); Qorvex::Ent and
# Qorvex::Db are the objects that entities and the database cross as.
#
# In the embedded interpreter (the programs set $Qorvex::Script::embedded
# before this file loads) an exit ends the call it happens in, not the
# program: it dies with a Qorvex::Script::Exit object that run and the
# programs' runners turn into a status. In a perl of its own, exit keeps its
# meaning.
package Qorvex;

use strict;
use warnings;

our $VERSION = '1.00';

# Outside the programs the functions come from the extension module.
require Qorvex::Api unless defined &Qorvex::Api::db_open;

package Qorvex::Script::Exit;

use overload '""' => sub { "script exited with status ${$_[0]}\n" }, fallback => 1;

sub new {
  my ($class, $status) = @_;
  my $value = int($status // 0);
  return bless \$value, $class;
}

sub status { return ${$_[0]} }

package Qorvex::Script;

our $embedded;
our $data;

if ($embedded) {
  no warnings 'once';
  *CORE::GLOBAL::exit = sub (;$) { die Qorvex::Script::Exit->new(@_ ? $_[0] : 0) };
}

# run(path, mode, data, words...)
sub run {
  my ($path, $mode, $given, @words) = @_;
  die "Qorvex::Script::run: no script given\n" unless defined $path && length $path;
  die "Cannot open $path: $!\n" unless -f $path && -r _;
  return plugin_package($path) if $mode == 1;
  local @ARGV = @words;
  local $data = $given;
  run_file($path);
  if (my $error = $@) {
    return if ref $error && eval { $error->isa('Qorvex::Script::Exit') } && $error->status == 0;
    die $error;
  }
  return;
}

# Loads a plug-in script; the name of the first package it declares.
sub plugin_package {
  my ($path) = @_;
  open(my $in, '<', $path) or die "Cannot open $path: $!\n";
  my $package;
  while (my $line = <$in>) {
    if ($line =~ /^\s*package\s+([A-Za-z_][\w:]*)/) {
      $package = $1;
      last;
    }
  }
  close $in;
  run_file($path);
  die $@ if $@;
  return $package;
}

package main;

# The file is compiled in package main, out of reach of run's lexical variables. A relative name is
# taken from the current folder, never searched for along @INC.
sub Qorvex::Script::run_file {
  my $file = $_[0] =~ m{^/} ? $_[0] : "./$_[0]";
  $@ = '';
  do $file;
}

package Qorvex::Ent;

# An entity as its id.
sub new {
  my ($class, $id) = @_;
  my $value = int($id // 0);
  return bless \$value, $class;
}

sub id { return ${$_[0]} }

# One method per entity function of Qorvex::Api, its name without "ent_", the id first; the results
# are the function's own.
for my $name (qw(comments ents extname filerefs freetext hasref kind language library longname metric
                 metrics name overloads parameters parent ref refs relname simplename type uniquename)) {
  my $function = "Qorvex::Api::ent_$name";
  no strict 'refs';
  *{"Qorvex::Ent::$name"} = sub { my $self = shift; &$function($$self, @_) };
}

package Qorvex::Ref;

# A reference handle; the copy behind it is freed when the object goes.
sub new {
  my ($class, $handle) = @_;
  my $value = $handle;
  return bless \$value, $class;
}

sub id { return ${$_[0]} }

for my $name (qw(column ent file kind line scope)) {
  my $function = "Qorvex::Api::ref_$name";
  no strict 'refs';
  *{"Qorvex::Ref::$name"} = sub { &$function(${$_[0]}) };
}

sub DESTROY {
  my ($self) = @_;
  Qorvex::Api::ref_destroy($$self) if defined &Qorvex::Api::ref_destroy;
}

package Qorvex::Lexer;

# A lexer handle; the lexer is destroyed when the object goes (lexemes kept as objects hold it).
sub new {
  my ($class, $handle) = @_;
  my $value = $handle;
  return bless \$value, $class;
}

sub id { return ${$_[0]} }

# A lexeme handle as an object, or undef (and 0 from lexer_first) as it is.
sub wrap { return $_[0] ? Qorvex::Lexeme->new($_[0]) : $_[0] }

sub first { return Qorvex::Lexer::wrap(Qorvex::Api::lexer_first(${$_[0]})) }
sub lexeme { my $self = shift; return Qorvex::Lexer::wrap(Qorvex::Api::lexer_lexeme($$self, @_)) }
sub lexemes { my $self = shift; return map { Qorvex::Lexer::wrap($_) } Qorvex::Api::lexer_lexemes($$self, @_) }
sub lines { return Qorvex::Api::lexer_lines(${$_[0]}) }

sub DESTROY {
  my ($self) = @_;
  Qorvex::Api::lexer_destroy($$self) if defined &Qorvex::Api::lexer_destroy;
}

package Qorvex::Lexeme;

# A lexeme handle that holds its lexer while the object lives, so a script may drop the lexer first.
sub new {
  my ($class, $handle) = @_;
  Qorvex::Api::lexeme_new($handle);
  my $value = $handle;
  return bless \$value, $class;
}

sub id { return ${$_[0]} }

for my $name (qw(columnbegin columnend entity inactive linebegin lineend text token)) {
  my $function = "Qorvex::Api::lexeme_$name";
  no strict 'refs';
  *{"Qorvex::Lexeme::$name"} = sub { &$function(${$_[0]}) };
}

sub next { return Qorvex::Lexer::wrap(Qorvex::Api::lexeme_next(${$_[0]})) }
sub previous { return Qorvex::Lexer::wrap(Qorvex::Api::lexeme_previous(${$_[0]})) }

sub ref {
  my $handle = Qorvex::Api::lexeme_ref(${$_[0]});
  return defined $handle ? Qorvex::Ref->new($handle) : undef;
}

sub DESTROY {
  my ($self) = @_;
  Qorvex::Api::lexeme_destroy($$self) if defined &Qorvex::Api::lexeme_destroy;
}

package Qorvex::Visio;

# Quits a Visio instance that this process drew into; nothing without the script API's visio_quit.
sub quit {
  Qorvex::Api::visio_quit() if defined &Qorvex::Api::visio_quit;
  return;
}

package Qorvex::Db;

# The open database, which the programs hand over as a blessed integer.

1;
