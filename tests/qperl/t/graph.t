# The graph functions in a perl of its own: graphs rendered into files, their
# generated names (the counters start with this process), attributes and
# defaults, and handles that die with their graph.
use strict;
use warnings;
use Test::More;
use File::Temp qw(tempdir);
use Qorvex;

my $dir = tempdir(CLEANUP => 1);
sub slurp { open(my $in, '<:raw', $_[0]) or return ''; local $/; return <$in> }
sub api { no strict 'refs'; my $name = shift; return &{"Qorvex::Api::graph_$name"}(@_) }

is(api('new', ''), undef, 'an empty file name and no host graph: undef');
is(api('new'), undef, 'no file and no host graph: undef');

# Generated names: three unnamed nodes, the third in a second graph; subgraphs likewise.
my $g = api('new', "$dir/g.dot");
my $h = api('new', "$dir/h.dot");
api('node', $g) for 1 .. 2;
api('node', $h);
my $cluster = api('subgraph', $g);
my $named = api('subgraph', $g, 's');
my $relabelled = api('subgraph', $g, 't', 'T label');
my $a = api('node', $g, 'a');
is(api('node', $g, 'a'), $a, 'a node of the same name is the same node');
my $b = api('node', $g, 'b');
api('edge', $g, $a, $b);
api('attr', $a, 'node', 'color', 'red');    # no node default declared "color": nothing
api('default', $g, 'graph', 'bgcolor', 'white');
api('attr', $g, 'GRAPH', 'bgcolor', 'red');  # a graph attribute on the graph handle
api($_, 0, 'node', 'x', 'y') for qw(attr default);
is(api('node', 0), undef, 'graph_node of 0');
is(api('subgraph', 0), undef, 'graph_subgraph of 0');
is(api('edge', 0, $a, $b), 0, 'graph_edge of 0');
api($_, 0) for qw(render destroy);
api('render', $g);
api('render', $h);
my $dot = slurp("$dir/g.dot");
like($dot, qr/"\@S1"/, 'the first unnamed node');
like($dot, qr/"\@S2"/, 'the second unnamed node');
like(slurp("$dir/h.dot"), qr/"\@S3"/, 'the third, in another graph');
like($dot, qr/subgraph "cluster\@S1"\s*\{[^}]*label=""/s, 'an unnamed subgraph is a cluster with an empty label');
like($dot, qr/subgraph s\s*\{[^}]*label=s\b/s, 'a named one is labelled with its name');
like($dot, qr/subgraph t\s*\{[^}]*label="T label"/s, 'a third argument replaces the label');
unlike($dot, qr/\ba\s*\[[^\]]*\bcolor=red/, 'an attribute no default declared is not set');
like($dot, qr/bgcolor=red/, 'a graph attribute on the graph handle');

my $k = api('new', "$dir/k.dot");
api('default', $k, 'node', 'color', 'black');
my ($ka, $kb) = (api('node', $k, 'a'), api('node', $k, 'b'));
api('attr', $ka, 'node', 'color', 'red');
api('render', $k);
my $kdot = slurp("$dir/k.dot");
like($kdot, qr/node \[[^\]]*color=black/, 'the node default');
like($kdot, qr/\ba\s*\[[^\]]*color=red/, 'the node set red');
unlike($kdot, qr/\bb\s*\[[^\]]*color=red/, 'the other node keeps the default');
ok(!eval { api('default', $k, 'foo', 'a', 'b'); 1 }, 'an unknown default kind dies');
like($@, qr/^unknown graph default kind 'foo'/, 'with its message');

# Handles die with their graph; a subgraph goes with its parent only.
api('destroy', $named);
api('render', $g);
like(slurp("$dir/g.dot"), qr/subgraph s\b/, 'destroying a subgraph handle leaves it in its parent');
ok(!eval { api('edge', $g, $a, $ka); 1 }, 'an edge between nodes of two graphs dies');
like($@, qr/^Qorvex::Api::graph_edge: nodes of another graph/, 'saying so');
api('destroy', $_) for $g, $g, $h, $k;
ok(!eval { api('attr', $a, 'node', 'color', 'red'); 1 }, 'a node of a destroyed graph dies');
like($@, qr/^Qorvex::Api::graph_attr: invalid node handle/, 'with the registry\'s message');
ok(!eval { api('render', $g); 1 }, 'so does the graph itself');

# Output languages by extension.
for my $name ('p', 'p.png', 'p.svg') {
  my $p = api('new', "$dir/$name");
  api('node', $p, 'alpha');
  api('node', $p, 'beta');
  api('render', $p);
  api('destroy', $p);
}
is(substr(slurp("$dir/p"), 0, 8), "\x89PNG\r\n\x1a\n", 'no extension: PNG');
is(substr(slurp("$dir/p.png"), 0, 8), "\x89PNG\r\n\x1a\n", '.png: PNG');
like(slurp("$dir/p.svg"), qr/<svg.*>alpha<.*>beta<.*<\/svg>/s, '.svg: an SVG with both names');
done_testing();
