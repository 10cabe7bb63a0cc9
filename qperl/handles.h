// The handle registry of the script API: every program object whose address
// crosses to Perl is registered with its kind when it is handed out and
// forgotten when it dies. A Perl function reads an address only after the
// registry has confirmed its kind and its life, so that a handle a script
// kept past its object, or made up, never reaches the program as a pointer.
#pragma once

enum ScriptHandleKind {
  SCRIPT_HANDLE_OBJECT = 1,     // an ObjectRef of the object bridge
  SCRIPT_HANDLE_REFERENCE = 2,  // a reference copy a script owns
  SCRIPT_HANDLE_LEXER = 3,      // a lexer handle a script owns
  SCRIPT_HANDLE_LEXEME = 4,     // a lexeme handed to a script, owned by its lexer
  SCRIPT_HANDLE_GRAPH = 5,      // a script's graph or subgraph, owned by its root graph
  SCRIPT_HANDLE_NODE = 6,       // a graph's node, owned by its root graph
  SCRIPT_HANDLE_EDGE = 7,       // a graph's edge, owned by its root graph
  SCRIPT_HANDLE_DEVICE = 8,     // a drawing device lent to a plug-in by its display
  SCRIPT_HANDLE_DEVICE_COLOR = 9,  // a device's cached colour, owned by the device
  SCRIPT_HANDLE_DEVICE_FONT = 10,  // a device's cached font, owned by the device
  SCRIPT_HANDLE_DEVICE_PEN = 11,   // a device's cached pen, owned by the device
  SCRIPT_HANDLE_GV_CONTEXT = 12,   // a graphviz plug-in's call context, alive for one call
  SCRIPT_HANDLE_GV_NODE = 13,      // a node of a graphviz plug-in's graph, owned by the graph
  SCRIPT_HANDLE_GV_EDGE = 14,      // an edge of a graphviz plug-in's graph, owned by the graph
  SCRIPT_HANDLE_GV_OPTIONS = 15,   // a graphviz plug-in display's options, owned by the display
  SCRIPT_HANDLE_ANOMALY_RUN = 16,  // a run of an anomaly plug-in, alive for one call
};

void scriptHandleAdd(const void *address, int kind);  // the object lives from now on
// The same for an object that dies with an owner (a lexeme with its lexer).
void scriptHandleAddOwned(const void *address, int kind, const void *owner);
void scriptHandleDropOwner(const void *owner);  // forgets every handle of that owner
const void *scriptHandleOwner(const void *address);  // null for an unknown handle or one without owner
void scriptHandleRemove(const void *address);         // the object died; an unknown address is a no-op
int scriptHandleIs(const void *address, int kind);    // 1 when a live object of that kind is there
// Forgets every handle of a kind, handing each address to the function (which frees the object).
void scriptHandleDropAll(int kind, void (*free)(const void *address));
int scriptHandleCount(int kind);  // how many live handles of the kind there are
