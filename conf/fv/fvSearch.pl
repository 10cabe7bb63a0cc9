#!/usr/bin/perl -T
# fvSearch.pl: the site's source-text search, run by a web server as a CGI
# script from the form of netSearch.html (fields searchstring, matchcase,
# publishdir), by POST or GET.
#
# It lists the source lines of the published project that hold the search
# string, read from the site's own source pages: the files listed in
# proj.data beside this script, each page html<N>/s<id>.html below it.
# What it trusts is fixed by where it lies, never by the request:
#   - the search string is plain text, found with index(), never a pattern,
#     and never reaches a shell or a program (taint mode stops any that
#     would);
#   - publishdir is not used to find files: the script searches its own
#     folder, the site's nav folder, and builds every path it opens from the
#     numbers in proj.data;
#   - every text it writes back is HTML-escaped.
# Only Perl's core modules are used.
use strict;
use warnings;
use Cwd qw(realpath);
use File::Basename qw(dirname);
use Encode ();

my $max_input = 65536;     # bytes of form data read
my $max_matches = 1000;    # lines listed

sub html_escape {
  my ($text) = @_;
  $text =~ s/&/&amp;/g;
  $text =~ s/</&lt;/g;
  $text =~ s/>/&gt;/g;
  $text =~ s/"/&quot;/g;
  $text =~ s/'/&#39;/g;
  return $text;
}

sub html_unescape {
  my ($text) = @_;
  $text =~ s/&lt;/</g;
  $text =~ s/&gt;/>/g;
  $text =~ s/&quot;/"/g;
  $text =~ s/&#([0-9]{1,7});/$1 < 128 ? chr($1) : "&#$1;"/ge;
  $text =~ s/&nbsp;/ /g;
  $text =~ s/&amp;/&/g;
  return $text;
}

sub form_fields {
  my $input = '';
  my $method = $ENV{REQUEST_METHOD} // 'GET';
  if ($method eq 'POST') {
    my $length = $ENV{CONTENT_LENGTH} // '0';
    $length = ($length =~ /^([0-9]{1,9})$/) ? $1 : 0;
    $length = $max_input if $length > $max_input;
    binmode STDIN;
    read(STDIN, $input, $length) if $length;
  } else {
    $input = substr($ENV{QUERY_STRING} // '', 0, $max_input);
  }
  my %fields;
  for my $pair (split /[&;]/, $input) {
    my ($name, $value) = split /=/, $pair, 2;
    next unless defined $name && length $name;
    $value //= '';
    for ($name, $value) {
      tr/+/ /;
      s/%([0-9A-Fa-f]{2})/chr(hex($1))/ge;
    }
    $fields{$name} = $value unless exists $fields{$name};
  }
  return %fields;
}

# The site's nav folder: the folder of this script, whatever the request says.
sub nav_folder {
  my $here = realpath(dirname(__FILE__));
  return ($here // '') =~ /^(.+)$/ ? $1 : '.';
}

# A name of proj.data, written as the site's script strings are: \\ \' \" \n \r \/ and \uHHHH.
sub js_unescape {
  my ($text) = @_;
  $text =~ s{\\(?:u([0-9a-fA-F]{4})|(.))}{
    defined $1 ? Encode::encode('UTF-8', chr(hex $1)) : $2 eq 'n' ? "\n" : $2 eq 'r' ? "\r" : $2
  }gse;
  return $text;
}

# proj.data: "<file name>=<id>:<folder position>:<sequence>:<page folder>", one file a line.
sub project_files {
  my ($nav) = @_;
  my @files;
  open(my $data, '<', "$nav/proj.data") or return ();
  while (my $line = <$data>) {
    $line =~ s/\r?\n$//;
    my $equals = rindex($line, '=');
    next if $equals <= 0;
    my ($name, $numbers) = (substr($line, 0, $equals), substr($line, $equals + 1));
    next unless $numbers =~ /^([0-9]{1,10}):-?[0-9]+:[0-9]+:[0-9]+$/;
    my $id = $1;
    push @files, { name => js_unescape($name), id => $id, page => "$nav/html" . int($id / 1000) . "/s$id.html" };
  }
  close($data);
  return @files;
}

# The lines of one source page that hold the text: [line number, source text].
sub search_page {
  my ($path, $text, $match_case, $room) = @_;
  my @found;
  open(my $page, '<', $path) or return ();
  my $needle = $match_case ? $text : lc $text;
  while ($room > @found && defined(my $line = <$page>)) {
    next unless $line =~ /<A NAME='([0-9]+)'[^>]*>([^<]*)<\/A>(.*)$/i;
    my ($number, $shown_number, $source) = ($1, $2, $3);
    $source =~ s/<[^>]*>//g;
    $source = html_unescape($source);
    $source =~ s/^  // if length $shown_number;  # the blanks after a line number
    $source =~ s/\s+$//;
    my $haystack = $match_case ? $source : lc $source;
    push @found, [$number, $source] if index($haystack, $needle) >= 0;
  }
  close($page);
  return @found;
}

my %fields = form_fields();
my $text = $fields{searchstring} // '';
my $match_case = exists $fields{matchcase} && length $fields{matchcase};

binmode STDOUT;
print "Content-Type: text/html; charset=utf-8\r\n\r\n";
print "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">\n";
print "<html>\n<head>\n<meta http-equiv='Content-Type' content='text/html; charset=utf-8'>\n";
print "<title>Search results</title>\n<script type='text/javascript' src='root.js'></script>\n</head>\n";
print "<body bgcolor='#ffffe0'>\n";

if ($text eq '') {
  print "<p>Enter a text to search for.</p>\n";
} else {
  my $nav = nav_folder();
  my @files = project_files($nav);
  my @rows;
  my $count = 0;
  for my $file (@files) {
    my @found = search_page($file->{page}, $text, $match_case, $max_matches + 1 - $count);
    $count += @found;
    push @rows, map { [$file, @$_] } @found;
    last if $count > $max_matches;
  }
  my $shown = $count > $max_matches ? $max_matches : $count;
  print "<p>", ($count > $max_matches ? "More than $max_matches" : $count),
        ($count == 1 ? ' line holds' : ' lines hold'), " &quot;", html_escape($text), "&quot;",
        ($count > $max_matches ? "; the first $max_matches:" : '.'), "</p>\n";
  if ($shown) {
    print "<table border='0' cellpadding='1'>\n";
    for my $row (@rows[0 .. $shown - 1]) {
      my ($file, $number, $source) = @$row;
      print "<tr><td><a href='javascript:Xroot.viewSource($file->{id},$number);'>", html_escape($file->{name}),
            "</a></td><td align='right'>$number</td><td><tt>", html_escape($source), "</tt></td></tr>\n";
    }
    print "</table>\n";
  }
}
print "</body>\n</html>\n";
