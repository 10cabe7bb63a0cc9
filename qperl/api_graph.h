// The graph functions of Qorvex::Api (graph_*): graphs that scripts build
// and graphviz lays out, rendered into a file or onto the host's graph; and
// the drawing functions ent_draw and visio_draw, which draw an entity's
// graph of the graph list into a file.
#pragma once

struct interpreter;  // Perl's PerlInterpreter
struct cv;           // Perl's CV

void xs_ent_draw(interpreter *perl, cv *function);
void xs_graph_attr(interpreter *perl, cv *function);
void xs_graph_default(interpreter *perl, cv *function);
void xs_graph_destroy(interpreter *perl, cv *function);
void xs_graph_edge(interpreter *perl, cv *function);
void xs_graph_new(interpreter *perl, cv *function);
void xs_graph_node(interpreter *perl, cv *function);
void xs_graph_render(interpreter *perl, cv *function);
void xs_graph_subgraph(interpreter *perl, cv *function);
void xs_visio_draw(interpreter *perl, cv *function);
